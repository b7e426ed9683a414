// The game in a browser. The page's query string takes the place of the desktop's flags:
//   ?demo           the autoplay player plays, printing the same "scene" and "completed" lines
//   ?fit=exact      stretch over the whole window instead of showing the whole design with bars
//   ?speed=N        N game frames per animation frame (tests play the demo faster)
//   ?seed=N         seed the game's random source
//   ?bench=SCREEN   time frames of one screen (hand_cleaning, hand_spa, manicure, selection, splash)
#include <GLES2/gl2.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/view1_hand_cleaning.h"
#include "activities/view2_hand_spa.h"
#include "activities/view3_manicure.h"
#include "activity/autoplay.h"
#include "app/app_delegate.h"
#include "bridge/desktop_host.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/platform/gl_renderer.h"
#include "engine/platform/web/web_app.h"
#include "menus/navigation.h"

EM_JS(int, salon_all_files_here, (), { return Module.salon && Module.salon.loader.allHere() ? 1 : 0; });

// For the grown-up holding the tablet, on the page itself: the console is not where they look.
EM_JS(void, salon_show_message, (const char* text), {
  var p = document.createElement("p");
  p.textContent = UTF8ToString(text);
  p.style.cssText = "position:absolute;inset:40% 10% auto;color:#fff;font:20px sans-serif;text-align:center";
  document.body.appendChild(p);
});

namespace {

struct WebGame {
  engine::WebApp app;
  // The children's host: no ads; a link out waits behind the parental gate and is only named.
  salon::DesktopHost host;
  salon::AppDelegate delegate;
  std::optional<salon::Autoplay> player;
  bool announcedEnd = false;
};

// A child cannot pass the parental gate in front of a link out: the demo turns it away, as the
// desktop's does.
void turnAwayParentalGates(engine::Director& d, salon::DesktopHost& host) {
  auto hostGate = d.frameGate();
  d.setFrameGate([&d, &host, hostGate](float dt) {
    bool held = hostGate && hostGate(dt);
    if (held && host.modal() == salon::DesktopHost::Modal::ParentalGate) {
      engine::Vec2 tap = host.gateCancelButton();
      d.eventDispatcher().touchDown(0, tap);
      d.eventDispatcher().touchUp(0, tap);
    }
    return held;
  });
}

void startDemo(WebGame& g, engine::Director& d, uint64_t seed) {
  g.player.emplace(salon::Autoplay::Report{
                       [](const std::string& line) { std::printf("%s\n", line.c_str()); },
                       [](const std::string& r) { std::fprintf(stderr, "salon: demo failed: %s\n", r.c_str()); }},
                   seed);
  d.scheduler().schedule(
      nullptr, "autoplay",
      [&g](float dt) {
        g.player->tick(dt);
        if (g.player->finished() && !g.announcedEnd) {
          g.announcedEnd = true;
          std::printf("demo finished\n");
        }
      },
      0, engine::kRepeatForever, 0);
  turnAwayParentalGates(d, g.host);
}

// ---- frame timing of one screen, as bench/game_bench.cpp does it on the desktop --------------

struct Bench {
  std::string name;
  std::function<std::unique_ptr<engine::Scene>()> make;
  int warmupFrames = 60;  // game time before the measured frames, as on the desktop
  enum class Phase { WaitFiles, Warmup, Measure, Done } phase = Phase::WaitFiles;
  std::vector<double> ms;
  unsigned drawCalls = 0;
};

// The screens and states bench/game_bench.cpp times: the activities with the skin-tone popup
// open after a second, the selection after two, the splash after three.
bool benchScene(const std::string& name, Bench& b) {
  b.name = name;
  if (name == "hand_cleaning") {
    b.make = [] { return salon::View1_HandCleaning::scene(); };
  } else if (name == "hand_spa") {
    b.make = [] { return salon::View2_HandSpa::scene(); };
  } else if (name == "manicure") {
    b.make = [] { return salon::View3_Manicure::scene(); };
  } else if (name == "selection") {
    b.make = [] { return salon::makeSelectionScreen(); };
    b.warmupFrames = 120;
  } else if (name == "splash") {
    b.make = [] { return salon::makeSplashScreen(); };
    b.warmupFrames = 180;
  } else {
    return false;
  }
  return true;
}

// Each measured frame is a game step, its drawing and a wait for the GPU, in its own animation
// frame, so the browser composites between them as it does in play. The wait is a one-pixel
// read: WebGL's finish() returns without waiting in Chromium, a read cannot.
void benchFrame(WebGame& g, Bench& b) {
  engine::Director& d = g.app.director();
  switch (b.phase) {
    case Bench::Phase::WaitFiles:
      if (!salon_all_files_here()) return;
      d.replaceScene(b.make());
      b.phase = Bench::Phase::Warmup;
      return;
    case Bench::Phase::Warmup:
      for (int i = 0; i < b.warmupFrames; ++i) g.app.step(1.0f / 60);
      b.phase = Bench::Phase::Measure;
      return;
    case Bench::Phase::Measure: {
      double t0 = emscripten_get_now();
      g.app.step(1.0f / 60);
      g.app.draw();
      unsigned char pixel[4];
      glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
      b.ms.push_back(emscripten_get_now() - t0);
      b.drawCalls = g.app.renderer().stats().drawCalls;
      if (b.ms.size() < 300) return;
      std::vector<double> s = b.ms;
      std::sort(s.begin(), s.end());
      std::printf("bench %s frame median %.2f ms p90 %.2f ms draw calls %u\n", b.name.c_str(), s[s.size() / 2],
                  s[s.size() * 9 / 10], b.drawCalls);
      b.phase = Bench::Phase::Done;
      return;
    }
    case Bench::Phase::Done:
      return;
  }
}

uint64_t parseCount(const std::string& s, uint64_t fallback, uint64_t lo, uint64_t hi) {
  char* end = nullptr;
  unsigned long long v = std::strtoull(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0') return fallback;
  return std::clamp<uint64_t>(v, lo, hi);
}

}  // namespace

int main() {
  auto* g = new WebGame();  // lives as long as the page
  engine::WebOptions o;
  o.bars = salon::kScreenBars;
  o.exactFit = engine::urlParam("fit") == "exact";
  o.stepsPerFrame = int(parseCount(engine::urlParam("speed"), 1, 1, 16));
  if (engine::urlHasParam("seed")) o.seed = parseCount(engine::urlParam("seed"), 1, 0, UINT64_MAX);
  o.onBackground = [g] { g->delegate.applicationDidEnterBackground(); };
  o.onForeground = [g] { g->delegate.applicationWillEnterForeground(); };

  std::string benchName = engine::urlParam("bench");
  std::unique_ptr<Bench> bench;
  if (!benchName.empty()) {
    bench = std::make_unique<Bench>();
    if (!benchScene(benchName, *bench)) {
      engine::log::warn("no screen \"" + benchName + "\" to time; playing instead");
      bench.reset();
    }
  }
  bool demo = engine::urlHasParam("demo");
  uint64_t seed = o.seed.value_or(1);
  if (bench) {
    Bench* b = bench.release();
    o.stepsPerFrame = 1;
    o.afterFrame = [g, b](double) { benchFrame(*g, *b); };
  }

  std::string error;
  bool ok = g->app.start(
      o,
      [g, demo, seed, benching = bool(o.afterFrame)](engine::Director& d) {
        g->host.install(d);
        if (benching) {
          // A plain scene until every file is here; then the screen to time.
          g->delegate.applicationDidFinishLaunching([] { return std::make_unique<engine::Scene>(); });
          return;
        }
        g->delegate.applicationDidFinishLaunching();
        if (demo) startDemo(*g, d, seed);
      },
      error);
  if (!ok) {
    std::fprintf(stderr, "salon: %s\n", error.c_str());
    salon_show_message(("The game cannot start here: " + error + ".").c_str());
    return 1;
  }
  return 0;
}
