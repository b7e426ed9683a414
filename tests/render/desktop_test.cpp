// The desktop platform: its flags, a screenshot run, and input from SDL events to the one finger.
#include "engine/platform/desktop.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/platform/demo_scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "render_fixture.h"

using namespace engine;

namespace {

TEST(DesktopFlags, ParsesWhatThePlatformKnowsAndPassesTheRestOn) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::function<void(const DesktopOptions&, const std::vector<std::string>&)> check;
  } cases[] = {
      {{},
       true,
       [](auto& o, auto& u) {
         EXPECT_EQ(o.width, 0);
         EXPECT_FALSE(o.fullscreen);
         EXPECT_TRUE(u.empty());
         EXPECT_EQ(o.appName, "game") << "named after the program";
       }},
      {{"--window", "600x800"},
       true,
       [](auto& o, auto&) {
         EXPECT_EQ(o.width, 600);
         EXPECT_EQ(o.height, 800);
       }},
      {{"--window=300x400"}, true, [](auto& o, auto&) { EXPECT_EQ(o.height, 400); }},
      {{"--fullscreen", "--mute"}, true, [](auto& o, auto&) { EXPECT_TRUE(o.fullscreen && o.mute); }},
      {{"--data-dir", "/tmp/x", "--seed", "42"},
       true,
       [](auto& o, auto&) {
         EXPECT_EQ(o.dataDir, "/tmp/x");
         EXPECT_EQ(o.seed.value_or(0), 42u);
       }},
      {{"--screenshot", "a.png", "--at", "2.5"},
       true,
       [](auto& o, auto&) {
         EXPECT_EQ(o.screenshotPath, "a.png");
         EXPECT_DOUBLE_EQ(o.screenshotAt, 2.5);
       }},
      {{"--demo", "--help", "--ads"},
       true,
       [](auto& o, auto& u) {
         EXPECT_TRUE(o.help);
         EXPECT_EQ(u, (std::vector<std::string>{"--demo", "--ads"}));
       }},
      {{"--fit", "exact"}, true, [](auto& o, auto&) { EXPECT_EQ(o.fit, FitPolicy::ExactFit); }},
      {{"--fit=show-all"}, true, [](auto& o, auto&) { EXPECT_EQ(o.fit, FitPolicy::ShowAll); }},
      {{}, true, [](auto& o, auto&) { EXPECT_FALSE(o.fit.has_value()) << "the game's own choice"; }},
      {{"--fit", "stretch"}, false, nullptr},
      {{"--fit"}, false, nullptr},
      {{"--window", "wide"}, false, nullptr},
      {{"--window", "10x10"}, false, nullptr},
      {{"--window"}, false, nullptr},
      {{"--seed", "-3"}, false, nullptr},
      {{"--seed", "12abc"}, false, nullptr},
      {{"--at", "soon"}, false, nullptr},
      {{"--at", "-1"}, false, nullptr},
  };
  for (const Case& c : cases) {
    std::vector<std::string> store = c.args;
    store.insert(store.begin(), "/usr/games/game");
    std::vector<char*> argv;
    for (auto& s : store) argv.push_back(s.data());
    DesktopOptions o;
    std::string error;
    std::vector<std::string> unknown;
    bool ok = parseDesktopFlags(int(argv.size()), argv.data(), o, error, unknown);
    std::string line;
    for (auto& a : c.args) line += a + " ";
    EXPECT_EQ(ok, c.ok) << line << error;
    if (!ok) {
      EXPECT_FALSE(error.empty()) << line;
    }
    if (ok && c.check) c.check(o, unknown);
  }
}

TEST(DesktopRun, ScreenshotWritesTheFrameAtTheGivenTime) {
  render_test::useOffscreenGL();
  std::string path = SALON_BINARY_DIR "/desktop_screenshot.png";
  std::filesystem::remove(path);
  DesktopOptions o;
  o.screenshotPath = path;
  o.screenshotAt = 1.0;
  o.mute = true;
  o.width = 384;
  o.height = 512;
  o.dataDir = SALON_BINARY_DIR "/desktop-test-data";
  double seenTime = -1;
  int status = runDesktop(o, [&](Director& d) {
    d.setDesignResolution({768, 1024}, FitPolicy::ExactFit);
    d.runWithScene(makeDemoScene());
    d.scheduler().schedule(
        nullptr, "clock", [&](float) { seenTime = d.totalTime(); }, 0, kRepeatForever, 0);
  });
  if (status != 0 && !std::filesystem::exists(path)) GTEST_SKIP() << "no GL for a screenshot";
  EXPECT_EQ(status, 0);
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(decodeImageFile(path, w, h, rgba));
  EXPECT_EQ(w, 384);
  EXPECT_EQ(h, 512);
  EXPECT_NEAR(seenTime, 1.0 - 1.0 / 60, 1e-3) << "60 fixed steps of game time";
}

TEST(DesktopRun, AScreenshotOfAWideWindowShowsTheWholeDesignBetweenBars) {
  render_test::useOffscreenGL();
  std::string path = SALON_BINARY_DIR "/desktop_screenshot_wide.png";
  std::filesystem::remove(path);
  DesktopOptions o;
  o.screenshotPath = path;
  o.mute = true;
  o.width = 600;
  o.height = 300;
  o.bars = {1, 0, 1, 1};
  o.dataDir = SALON_BINARY_DIR "/desktop-test-data";
  int status = runDesktop(o, [&](Director& d) {
    d.setDesignResolution({768, 1024}, FitPolicy::ShowAll);
    auto scene = std::make_unique<Scene>();
    auto bg = std::make_unique<Sprite>(render_test::solid(768, 1024, {0, 255, 0, 255}));
    bg->setPosition({384, 512});
    scene->add(std::move(bg));
    d.runWithScene(std::move(scene));
  });
  if (status != 0 && !std::filesystem::exists(path)) GTEST_SKIP() << "no GL for a screenshot";
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(decodeImageFile(path, w, h, rgba));
  ASSERT_EQ(w, 600);
  ASSERT_EQ(h, 300);
  // 768 x 1024 shown 225 x 300, from column 187 to 411.
  auto px = [&](int x, int y) {
    const uint8_t* p = &rgba[(size_t(y) * 600 + size_t(x)) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  using C = std::array<int, 3>;
  for (int y : {0, 150, 299}) {
    EXPECT_EQ(px(0, y), (C{255, 0, 255})) << y;
    EXPECT_EQ(px(186, y), (C{255, 0, 255})) << y;
    EXPECT_EQ(px(187, y), (C{0, 255, 0})) << y;
    EXPECT_EQ(px(411, y), (C{0, 255, 0})) << y;
    EXPECT_EQ(px(412, y), (C{255, 0, 255})) << y;
    EXPECT_EQ(px(599, y), (C{255, 0, 255})) << y;
  }
}

TEST(DesktopRun, TheFrameLoopPacesItselfWhereTheSwapDoesNotWait) {
  // The offscreen driver reports vsync and returns from every swap at once: left to itself the
  // loop ran thousands of frames a second and the GL driver queued them all.
  render_test::useOffscreenGL();
  DesktopOptions o;
  o.mute = true;
  o.width = 192;
  o.height = 256;
  o.dataDir = SALON_BINARY_DIR "/desktop-pacing-data";
  DesktopApp app;
  std::string error;
  if (!app.start(
          o,
          [](Director& d) {
            d.setDesignResolution({768, 1024}, FitPolicy::ExactFit);
            d.runWithScene(std::make_unique<Scene>());
          },
          error))
    GTEST_SKIP() << error;
  auto t0 = std::chrono::steady_clock::now();
  int frames = 0;
  while (std::chrono::steady_clock::now() - t0 < std::chrono::milliseconds(500)) {
    ASSERT_TRUE(app.frame());
    ++frames;
  }
  EXPECT_LE(frames, 40) << "about 60 a second";
  EXPECT_GE(frames, 5);
}

class DesktopInput : public ::testing::Test {
 protected:
  void SetUp() override {
    render_test::useOffscreenGL();
    DesktopOptions o;
    o.mute = true;
    o.width = 384;  // half the design size: window pixels map to design points times two
    o.height = 512;
    o.dataDir = SALON_BINARY_DIR "/desktop-test-data";
    std::string error;
    if (!app.start(
            o,
            [](Director& d) {
              d.setDesignResolution({768, 1024}, FitPolicy::ExactFit);
              d.runWithScene(std::make_unique<Scene>());
            },
            error))
      GTEST_SKIP() << error;
    Director& d = app.director();
    TouchListener l;
    l.onBegan = [this](Touch& t) {
      lastDown = t.location;
      log.push_back("down " + pt(t.location));
      return true;
    };
    l.onMoved = [this](Touch& t) { log.push_back("move " + pt(t.location)); };
    l.onEnded = [this](Touch& t) { log.push_back("up " + pt(t.location)); };
    d.eventDispatcher().addTouchListener(l, d.runningScene());
    KeyListener k;
    k.onPressed = [this](KeyCode c) { log.push_back(isBackKey(c) ? "back" : "key"); };
    d.eventDispatcher().addKeyListener(k, d.runningScene());
    app.frame();
    log.clear();
  }
  static std::string pt(Vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
    }
    SDL_PushEvent(&e);
  }
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  void key(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
  }
  DesktopApp app;
  std::vector<std::string> log;
  Vec2 lastDown{-1, -1};
};

TEST_F(DesktopInput, MouseAndTouchAreOneFingerInDesignPoints) {
  mouse(SDL_MOUSEBUTTONDOWN, 192, 256);
  mouse(SDL_MOUSEMOTION, 100, 50);
  finger(SDL_FINGERDOWN, 7, 0.9f, 0.9f);  // a second finger while the mouse is down: ignored
  mouse(SDL_MOUSEBUTTONUP, 0, 512);
  app.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"down 384,512", "move 200,924", "up 0,0"}));
  log.clear();
  finger(SDL_FINGERUP, 7, 0.9f, 0.9f);
  finger(SDL_FINGERDOWN, 8, 0.25f, 0.75f);
  finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);  // second finger: ignored
  finger(SDL_FINGERMOTION, 9, 0.6f, 0.6f);
  finger(SDL_FINGERUP, 8, 0.5f, 0.25f);
  app.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"down 192,256", "up 384,768"}));
}

TEST_F(DesktopInput, ResizingKeepsTheDesignStretchedOverTheWindow) {
  SDL_Window* w = SDL_GL_GetCurrentWindow();
  ASSERT_NE(w, nullptr);
  SDL_SetWindowSize(w, 600, 500);  // any shape: exact fit stretches
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.windowID = SDL_GetWindowID(w);
  SDL_PushEvent(&e);
  app.frame();
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(w, &dw, &dh);
  if (dw != 600) GTEST_SKIP() << "this video driver does not resize windows";
  EXPECT_EQ(app.director().frameSize(), Size(600, 500));
  mouse(SDL_MOUSEBUTTONDOWN, 300, 250);
  mouse(SDL_MOUSEBUTTONUP, 600, 0);
  app.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"down 384,512", "up 768,1024"}));
}

// A control at the Next's place, the design centred in windows of three shapes (and stretched
// with --fit exact): a tap on it reaches it, a tap on a bar reaches nothing.
TEST_F(DesktopInput, ShowAllMapsTapsThroughTheBarsOntoTheDesign) {
  SDL_Window* w = SDL_GL_GetCurrentWindow();
  ASSERT_NE(w, nullptr);
  Director& d = app.director();
  Node control;
  control.setContentSize({120, 120});
  control.setAnchorPoint({0.5f, 0.5f});
  control.setPosition({708, 764});
  struct Case {
    const char* shape;
    int w, h;
    FitPolicy fit;
    SDL_Point onControl;
    std::vector<SDL_Point> onBars;
  } cases[] = {
      // 768 x 1024 at half size, 128-pixel bars above and below.
      {"tall", 384, 768, FitPolicy::ShowAll, {354, 258}, {{192, 60}, {10, 767}, {383, 640}}},
      // Shown 450 x 600 from column 75.
      {"square", 600, 600, FitPolicy::ShowAll, {490, 152}, {{30, 300}, {74, 10}, {525, 300}, {599, 599}}},
      // Shown 375 x 500 from column 312.
      {"wide", 1000, 500, FitPolicy::ShowAll, {658, 127}, {{100, 250}, {311, 0}, {687, 250}, {999, 499}}},
      {"wide, stretched", 1000, 500, FitPolicy::ExactFit, {922, 127}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    d.setFitPolicy(c.fit);
    SDL_SetWindowSize(w, c.w, c.h);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.windowID = SDL_GetWindowID(w);
    SDL_PushEvent(&e);
    app.frame();
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    if (dw != c.w) GTEST_SKIP() << "this video driver does not resize windows";
    log.clear();
    mouse(SDL_MOUSEBUTTONDOWN, c.onControl.x, c.onControl.y);
    mouse(SDL_MOUSEBUTTONUP, c.onControl.x, c.onControl.y);
    app.frame();
    ASSERT_EQ(log.size(), 2u);
    Vec2 at = lastDown;
    EXPECT_TRUE(control.boundingBox().containsPoint(at)) << at.x << "," << at.y;
    EXPECT_NEAR(at.x, 708, 3);
    EXPECT_NEAR(at.y, 764, 3);
    // The finger, in window fractions, lands there too.
    log.clear();
    finger(SDL_FINGERDOWN, 3, float(c.onControl.x) / float(c.w), float(c.onControl.y) / float(c.h));
    finger(SDL_FINGERUP, 3, float(c.onControl.x) / float(c.w), float(c.onControl.y) / float(c.h));
    app.frame();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(control.boundingBox().containsPoint(lastDown));
    for (SDL_Point p : c.onBars) {
      log.clear();
      mouse(SDL_MOUSEBUTTONDOWN, p.x, p.y);
      mouse(SDL_MOUSEMOTION, c.onControl.x, c.onControl.y);
      mouse(SDL_MOUSEBUTTONUP, c.onControl.x, c.onControl.y);
      finger(SDL_FINGERDOWN, 4, float(p.x) / float(c.w), float(p.y) / float(c.h));
      finger(SDL_FINGERUP, 4, float(p.x) / float(c.w), float(p.y) / float(c.h));
      app.frame();
      EXPECT_TRUE(log.empty()) << p.x << "," << p.y << ": " << (log.empty() ? "" : log.front());
    }
  }
}

TEST_F(DesktopInput, BackKeysAndBackground) {
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK, SDLK_a}) key(k);
  app.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"back", "back", "back", "key"}));

  Director& d = app.director();
  SDL_Event e{};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&e);
  app.frame();
  EXPECT_FALSE(d.isAnimating());
  uint64_t frames = d.frameCount();
  app.frame();
  EXPECT_EQ(d.frameCount(), frames) << "no frames while in the background";
  e.type = SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&e);
  app.frame();
  EXPECT_TRUE(d.isAnimating());
  app.frame();
  EXPECT_GT(d.frameCount(), frames);

  e = {};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_FALSE(app.frame()) << "closing the window ends the loop";
}

}  // namespace
