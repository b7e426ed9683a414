// What keeping still parts as one picture (DrawCache) and clipping upright scroll views with a
// scissor box save, side by side in one run: real game states drawn offscreen at 768x1024 with
// each lever off and on, rounds interleaved so that other load on the machine falls on all alike.
//   LP_NUM_THREADS=2 SDL_VIDEODRIVER=offscreen taskset -c 12,13 build-bench/cache_bench [frames]
// Each state is drawn frozen (redrawn without stepping, as the levers were first measured) and,
// where it can run on, live (a game step before every frame). A frame is timed from the step to
// the finished draw (glFinish). Prints per state and setting the median and 90th percentile frame,
// the draw calls of the last frame, how often the kept picture was put back, and the median
// frame that takes the picture (a full frame and a copy of the screen).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "activities/view1_hand_cleaning.h"
#include "app/activity_table.h"
#include "app/app_delegate.h"
#include "app/shared_state.h"
#include "engine/draw_cache.h"
#include "engine/headless.h"
#include "engine/platform/offscreen.h"
#include "engine/sprite.h"
#include "menus/exit_popup_ad_view.h"
#include "menus/navigation.h"

using namespace engine;

namespace {

std::string resDir() {
  const char* r = std::getenv("SALON_RES_DIR");
  return r ? r : std::string(SALON_SOURCE_DIR) + "/res";
}

struct Game {
  Headless app{Headless::Options{resDir(), {}, 1}};
  std::unique_ptr<Offscreen> screen = Offscreen::create(768, 1024);
  Game() {
    salon::resetSharedState();
    if (screen) screen->attach(app.director());
  }
};

// Closes the skin-tone popup the way a child does: a tone, then Done.
void chooseTone(Headless& app) {
  auto* a = static_cast<salon::ActivityScene*>(app.director().runningScene()->children().front());
  auto centre = [](Node* n) { return n->parent()->convertToWorldSpace(n->position()); };
  app.tap(centre(a->skinPopup().skin(1)));
  app.tap(centre(a->skinPopup().doneButton()));
  app.step();
}

struct State {
  const char* name;
  std::function<std::unique_ptr<Scene>()> make;
  double warmup;
  std::function<void(Game&)> prepare;
  bool live;  // can run on for the whole measurement without leaving
};

struct Setting {
  const char* name;
  bool cache, scissor;
};
constexpr Setting kSettings[] = {
    {"neither", false, false},
    {"scissor", false, true},
    {"cache", true, false},
    {"both", true, true},
};

struct Samples {
  std::vector<double> ms, capture;  // every frame; frames that took the picture
  uint32_t calls = 0;
  int reused = 0, frames = 0;
};

double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(double(v.size()) * q))];
}

void run(const State& st, bool live, int perRound, int rounds) {
  Game g;
  if (!g.screen) {
    std::printf("%s: no GL\n", st.name);
    return;
  }
  salon::AppDelegate().applicationDidFinishLaunching(st.make);
  g.app.advance(st.warmup);
  if (st.prepare) st.prepare(g);
  Samples s[std::size(kSettings)];
  for (int round = 0; round < rounds; ++round) {
    for (size_t k = 0; k < std::size(kSettings); ++k) {
      DrawCache::setEnabled(kSettings[k].cache);
      g.screen->renderer().setRectClipsAsScissor(kSettings[k].scissor);
      // Untimed: the part is seen still, as in play.
      for (int i = 0; i < 2; ++i) {
        if (live) g.app.step();
        g.screen->draw(g.app.director());
      }
      g.screen->renderer().finish();
      if (kSettings[k].cache) {
        // The frame that takes the picture: a full one and the copy of the screen.
        DrawCache::dropPictures();
        auto t0 = std::chrono::steady_clock::now();
        if (live) g.app.step();
        g.screen->draw(g.app.director());
        g.screen->renderer().finish();
        if (DrawCache::lastUse() == DrawCache::Use::Captured)
          s[k].capture.push_back(
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      }
      for (int i = 0; i < perRound; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        if (live) g.app.step();
        g.screen->draw(g.app.director());
        g.screen->renderer().finish();
        s[k].ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        s[k].calls = g.screen->renderer().stats().drawCalls;
        s[k].reused += DrawCache::lastUse() == DrawCache::Use::Reused;
        ++s[k].frames;
      }
    }
  }
  DrawCache::setEnabled(true);
  double base = quantile(s[0].ms, 0.5);
  for (size_t k = 0; k < std::size(kSettings); ++k) {
    double med = quantile(s[k].ms, 0.5), p90 = quantile(s[k].ms, 0.9);
    char taking[48] = "";
    if (!s[k].capture.empty())
      std::snprintf(taking, sizeof taking, "  taking it %6.2f ms", quantile(s[k].capture, 0.5));
    std::printf("%-40s %-8s median %6.2f ms (%.2f)  p90 %6.2f ms  draw calls %2u  picture reused %3d%%%s\n",
                (std::string(st.name) + (live ? ", live" : ", frozen")).c_str(), kSettings[k].name, med,
                base > 0 ? med / base : 0.0, p90, s[k].calls, s[k].frames ? 100 * s[k].reused / s[k].frames : 0,
                taking);
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 280;
  const int rounds = 7;
  int perRound = std::max(1, frames / rounds);
  const State states[] = {
      {"hand cleaning, skin-tone popup", [] { return salon::View1_HandCleaning::scene(); }, 1.0, nullptr, true},
      {"exit popup", [] { return salon::Exit_PopUp_Ad_View::scene(); }, 1.0, nullptr, true},
      {"selection", [] { return salon::makeSelectionScreen(); }, 2.0, nullptr, true},
      // It fills its bar and leaves: only frozen.
      {"loading", [] { return salon::makeLoadingScreen(); }, 1.0, nullptr, false},
      {"hand cleaning, playing, foam up", [] { return salon::View1_HandCleaning::scene(); }, 1.0,
       [](Game& g) {
         chooseTone(g.app);
         g.app.advance(1.0);
         auto* s = static_cast<salon::View1_HandCleaning*>(g.app.director().runningScene()->children().front());
         for (auto* f : s->foam()) f->setOpacity(255);
       },
       true},
  };
  std::printf("%d frames per state and setting, in %d interleaved rounds; (x) = median against neither\n",
              perRound * rounds, rounds);
  for (const State& st : states) {
    run(st, false, perRound, rounds);
    if (st.live) run(st, true, perRound, rounds);
  }
  // Every activity, live: how often its picture is put back under the skin-tone popup and then
  // in play with nothing touched, and the frames with both levers against neither.
  for (int n = 1; n <= 8; ++n) {
    std::string popup = "activity " + std::to_string(n) + ", skin-tone popup";
    std::string play = "activity " + std::to_string(n) + ", playing";
    State under{popup.c_str(), [n] { return salon::makeActivityScene(n); }, 1.0, nullptr, true};
    State playing{play.c_str(), [n] { return salon::makeActivityScene(n); }, 1.0,
                  [](Game& g) {
                    chooseTone(g.app);
                    g.app.advance(1.0);
                  },
                  true};
    run(under, true, std::max(1, perRound / 4), rounds);
    run(playing, true, std::max(1, perRound / 4), rounds);
  }
  return 0;
}
