// Draw calls of every screen in its heaviest moment (the states the scene benchmark times), on
// the offscreen GL renderer: exact, unlike a timing. Each state is drawn for a second of frames
// from its first, and its busiest frame must stay at or under twelve calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/director.h"
#include "engine/headless.h"
#include "engine/platform/offscreen.h"
#include "tools/scene_states/scene_states.h"

using namespace engine;

namespace {

constexpr uint32_t kMaxDrawCalls = 12;
constexpr int kFrames = 60;

std::string resDir() {
  const char* r = std::getenv("SALON_RES_DIR");
  return r ? r : std::string(SALON_SOURCE_DIR) + "/res";
}

TEST(DrawCalls, EveryScreensHeaviestMomentAtMostTwelve) {
  std::string why;
  auto screen = Offscreen::create(768, 1024, &why);
  if (!screen) GTEST_SKIP() << "no GL: " << why;
  std::printf("%-40s %6s %6s\n", "screen", "first", "most");
  for (const salon::SceneState& s : salon::sceneStates()) {
    SCOPED_TRACE(s.name);
    Headless app(Headless::Options{resDir(), {}, 1});
    screen->attach(app.director());
    auto next = s.reach(app, nullptr);
    uint32_t first = 0, most = 0;
    for (int i = 0; i < kFrames; ++i) {
      if (i > 0) next();
      screen->draw(app.director());
      uint32_t calls = screen->renderer().stats().drawCalls;
      if (i == 0) first = calls;
      most = std::max(most, calls);
    }
    std::printf("%-40s %6u %6u\n", s.name.c_str(), first, most);
    EXPECT_LE(most, kMaxDrawCalls) << s.name << ": its busiest frame makes " << most << " draw calls";
  }
}

}  // namespace
