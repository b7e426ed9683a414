// The desktop game: a real window with GL and sound, or a headless run of the autoplay demo.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "activity/autoplay.h"
#include "app/app_delegate.h"
#include "bridge/desktop_host.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/store.h"
#include "engine/platform/demo_scene.h"
#include "engine/platform/desktop.h"

namespace {

struct GameFlags {
  bool demo = false;
  bool headless = false;
  bool ads = false;
  bool engineDemo = false;
  std::string resDir;
};

const char* kUsage =
    "usage: salon [flags]\n"
    "  --demo              the autoplay player plays, as a child would\n"
    "  --headless          no window, no GL, no sound: run as fast as possible (with --demo)\n"
    "  --ads               simulate the host's ads (banner, interstitial, rewarded video)\n"
    "  --engine-demo       the engine's own demo scene instead of the game (needs no assets)\n"
    "  --res-dir DIR       where the game's images and sounds are (default: res/ beside the sources)\n";

std::filesystem::path defaultResDir() {
  if (const char* r = std::getenv("SALON_RES_DIR"); r && *r) return r;
#ifdef SALON_SOURCE_DIR
  return std::filesystem::path(SALON_SOURCE_DIR) / "res";
#else
  return "res";
#endif
}

// The autoplay player, driven once per frame from a timer that outlives scene changes.
void startAutoplay(engine::Director& d, salon::Autoplay& player) {
  d.scheduler().schedule(nullptr, "autoplay", [&player](float dt) { player.tick(dt); }, 0, engine::kRepeatForever, 0);
}

// A child cannot pass the parental gate in front of a link out (the rating prompt of a later
// launch, say): the demo turns it away, as a child would, and closes a stand-in ad as soon as
// its cross shows. Both hold the game, timers and all, so this runs from the frame gate, around
// the host's own.
void turnAwayParentalGates(engine::Director& d, salon::DesktopHost& host) {
  auto hostGate = d.frameGate();
  d.setFrameGate([&d, &host, hostGate](float dt) {
    bool held = hostGate && hostGate(dt);
    if (!held) return false;
    std::optional<engine::Vec2> tap;
    if (host.modal() == salon::DesktopHost::Modal::ParentalGate) {
      tap = host.gateCancelButton();
    } else if (host.modal() == salon::DesktopHost::Modal::Interstitial) {
      engine::Rect close = host.closeButtonBox();
      if (close.size.width > 0) tap = engine::Vec2(close.midX(), close.midY());
    }
    if (tap) {
      d.eventDispatcher().touchDown(0, *tap);
      d.eventDispatcher().touchUp(0, *tap);
    }
    return held;
  });
}

int runHeadless(const engine::DesktopOptions& o, const GameFlags& g) {
  engine::Director d;
  d.resources().setRoot(g.resDir);
  engine::RecordingAudio audio;
  d.setAudio(&audio);
  engine::Store store(o.dataDir.empty() ? engine::Store::defaultDir("salon") : std::filesystem::path(o.dataDir));
  d.setStore(&store);
  if (!store.path().empty()) engine::log::info("progress is saved in " + store.path().string());
  if (o.seed) d.random().seed(*o.seed);
  d.setFrameSize({768, 1024});
  salon::DesktopHost::Options ho;
  ho.ads = g.ads;
  ho.seed = o.seed;
  salon::DesktopHost host(ho);
  host.install(d);

  int status = 0;
  bool failed = false;
  salon::Autoplay player({[](const std::string& line) { std::printf("%s\n", line.c_str()); std::fflush(stdout); },
                          [&](const std::string& reason) {
                            std::fprintf(stderr, "salon: demo failed: %s\n", reason.c_str());
                            failed = true;
                          }},
                         o.seed.value_or(1));
  salon::AppDelegate app;
  app.applicationDidFinishLaunching();
  if (g.demo) {
    startAutoplay(d, player);
    turnAwayParentalGates(d, host);
  }

  // The clock advances in real 1/60 s frames, so timings match a real run; only the wall clock
  // is skipped. A run ends when the game ends, the player fails, or nothing happens for a while.
  const double frame = 1.0 / 60.0;
  double limit = o.screenshotAt > 0 ? o.screenshotAt : 3600.0;
  engine::Scene* last = nullptr;
  double idle = 0;
  int doneBefore = 0;
  for (double t = 0; t < limit && !d.hasEnded() && !failed; t += frame) {
    d.mainLoop(float(frame));
    if (!g.demo) continue;
    if (d.runningScene() != last || player.activitiesCompleted() != doneBefore) {
      last = d.runningScene();
      doneBefore = player.activitiesCompleted();
      idle = 0;
    } else if ((idle += frame) > 400.0) {
      // Longer than the player gives any one activity: something is stuck outside an activity.
      std::fprintf(stderr, "salon: demo failed: nothing changed for %.0f s on %s\n", idle,
                   salon::Autoplay::screenName(d.runningScene()).c_str());
      failed = true;
    }
    if (player.finished()) break;  // all eight played
  }
  host.uninstall();
  if (failed) status = 1;
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  GameFlags g;
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--demo") g.demo = true;
    else if (a == "--headless") g.headless = true;
    else if (a == "--ads") g.ads = true;
    else if (a == "--engine-demo") g.engineDemo = true;
    else if (a.rfind("--res-dir=", 0) == 0) g.resDir = a.substr(10);
    else if (a == "--res-dir") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "salon: --res-dir needs a folder\n%s", kUsage);
        return 2;
      }
      g.resDir = argv[++i];
    } else rest.push_back(argv[i]);
  }
  if (g.headless && !g.demo) {
    // Nothing would play: an hour of game time would pass in silence.
    std::fprintf(stderr, "salon: --headless plays only with --demo (nothing else could drive the game)\n%s", kUsage);
    return 2;
  }
  engine::DesktopOptions o;
  std::string error;
  std::vector<std::string> unknown;
  if (!engine::parseDesktopFlags(int(rest.size()), rest.data(), o, error, unknown)) {
    std::fprintf(stderr, "salon: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (o.help) {
    std::printf("%s", kUsage);
    std::printf("%s", engine::desktopUsage());
    return 0;
  }
  if (!unknown.empty()) {
    std::fprintf(stderr, "salon: unknown flag %s\n%s", unknown.front().c_str(), kUsage);
    return 2;
  }
  if (g.resDir.empty()) g.resDir = defaultResDir().string();
  if (!std::filesystem::is_directory(g.resDir))
    engine::log::warn("no resource folder at " + g.resDir + "; images and sounds will be stand-ins");
  if (g.headless) return runHeadless(o, g);

  salon::DesktopHost::Options ho;
  ho.ads = g.ads;
  ho.seed = o.seed;
  salon::DesktopHost host(ho);
  salon::AppDelegate app;
  std::optional<salon::Autoplay> player;
  o.resourceDir = g.resDir;
  o.bars = {salon::kScreenBars.r / 255.0f, salon::kScreenBars.g / 255.0f, salon::kScreenBars.b / 255.0f, 1};
  o.appName = "salon";
  o.title = "Salon";
  o.onBackground = [&] { app.applicationDidEnterBackground(); };
  o.onForeground = [&] { app.applicationWillEnterForeground(); };
  if (g.engineDemo)
    return engine::runDesktop(o, [](engine::Director& d) {
      d.setDesignResolution({768, 1024}, engine::FitPolicy::ShowAll);
      d.runWithScene(engine::makeDemoScene());
    });
  return engine::runDesktop(o, [&](engine::Director& d) {
    host.install(d);
    app.applicationDidFinishLaunching();
    if (g.demo) {
      player.emplace(salon::Autoplay::Report{[](const std::string& line) { std::printf("%s\n", line.c_str()); },
                                             [](const std::string& r) { std::fprintf(stderr, "salon: %s\n", r.c_str()); }},
                     o.seed.value_or(1));
      startAutoplay(d, *player);
      turnAwayParentalGates(d, host);
    }
  });
}
