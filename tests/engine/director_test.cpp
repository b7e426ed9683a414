/*
 * Drives the director through a headless app: changing scenes, mapping window points to the
 * design, and running work queued by another thread. Scene changes and queued work are only
 * requested by the calls and take effect in a frame, so the tests step the app before they look at
 * the result. Progress of a scene is read from a counter that its timers raise, which stands still
 * while the scene is paused. The mapping tests need no scene and no frame.
 */
#include <gtest/gtest.h>

#include "engine/action.h"
#include "engine/headless.h"
#include "engine/sprite.h"

using namespace engine;

namespace {

// A scene whose nodes all point back at it, like a game screen with delayed callbacks.
struct Screen : Scene {
  // Points at a counter in the test, so it can still be read after the scene is gone.
  int* built;
  explicit Screen(int* b) : built(b) {
    ++*built;
    for (int i = 0; i < 20; ++i) {
      auto* s = add(std::make_unique<Sprite>("x.png"));
      s->runAction(act::forever(act::seq(act::moveBy(0.1f, {1, 0}), act::moveBy(0.1f, {-1, 0}))));
      // The callback writes through this, so a timer that outlived the scene would write into
      // freed memory. Each of the 20 sprites has one timer, which gives the count checked below.
      s->schedule("t", [this](float) { value += 1; }, 0.05f);
    }
  }
  int value = 0;
};

TEST(Director, ReplacingTheSceneFromItsOwnCallbackIsSafe) {
  Headless app;
  int built = 0;
  app.director().runWithScene(std::make_unique<Screen>(&built));
  Scene* first = app.director().runningScene();
  auto* n = first->add(std::make_unique<Node>());
  n->runAction(act::seq(act::delay(0.2f), act::call([&] {
    app.director().replaceScene(std::make_unique<Screen>(&built));
    // Still the old scene until the frame ends: touching it here is fine.
    EXPECT_EQ(app.director().runningScene(), first);
    n->setPosition(1, 1);
  }), act::moveBy(0.5f, {10, 0})));
  // Covers the 0.2 s delay and the swap, and leaves time in which the rest of the sequence would
  // have run had it survived.
  app.advance(1.0);
  EXPECT_EQ(built, 2);
  // first is only compared here, never followed, since its scene is gone. The new scene was built
  // while the old one lived, so their addresses differ.
  EXPECT_NE(app.director().runningScene(), first);
  EXPECT_EQ(app.director().sceneStackSize(), 1u);
  // The old scene's actions and timers went with it.
  app.advance(1.0);
  EXPECT_GT(static_cast<Screen*>(app.director().runningScene())->value, 0);
  // 40 would mean that the old scene had left its timers behind.
  EXPECT_EQ(app.director().scheduler().timerCount(), 20u);
}

TEST(Director, PushPopAndEnd) {
  Headless app;
  int built = 0;
  app.director().runWithScene(std::make_unique<Screen>(&built));
  auto* under = static_cast<Screen*>(app.director().runningScene());
  app.director().pushScene(std::make_unique<Scene>());
  app.step();
  // Read after the step that makes the push take effect; before it the lower scene may still
  // count.
  int v = under->value;
  app.advance(1);
  EXPECT_EQ(under->value, v);
  app.director().popScene();
  app.step();
  EXPECT_EQ(app.director().runningScene(), under);
  app.advance(1);
  EXPECT_GT(under->value, v);
  // The frame loop can be stopped and restarted (app in the background).
  app.director().stopAnimation();
  // Read again, because the scene has been running since the last reading.
  v = under->value;
  app.advance(1);
  EXPECT_EQ(under->value, v);
  app.director().startAnimation();
  app.advance(1);
  EXPECT_GT(under->value, v);
  app.director().end();
  EXPECT_TRUE(app.director().hasEnded());
}

TEST(Director, TwoPushesInOneFrameOpenOnePopup) {
  Headless app;
  app.director().runWithScene(std::make_unique<Scene>());
  Scene* under = app.director().runningScene();
  auto first = std::make_unique<Scene>();
  Scene* popup = first.get();
  app.director().pushScene(std::move(first));
  // Dropped, because a push is already waiting in this frame; the stack ends up with 2 scenes
  // instead of 3.
  app.director().pushScene(std::make_unique<Scene>());
  app.step();
  EXPECT_EQ(app.director().sceneStackSize(), 2u);
  EXPECT_EQ(app.director().runningScene(), popup);
  // A push after a pop in one frame is a new popup in the old one's place.
  app.director().popScene();
  app.director().pushScene(std::make_unique<Scene>());
  app.step();
  EXPECT_EQ(app.director().sceneStackSize(), 2u);
  app.director().popScene();
  app.step();
  EXPECT_EQ(app.director().runningScene(), under);
}

TEST(Director, WindowSizeIsTheDesignSizeWithExactFit) {
  Headless app;
  auto& d = app.director();
  d.setFrameSize({1080, 2340});
  d.setDesignResolution({768, 1024}, FitPolicy::ExactFit);
  EXPECT_EQ(d.winSize(), Size(768, 1024));
  EXPECT_FLOAT_EQ(d.scaleX(), 1080.0f / 768);
  // Window y runs down from the top and design y runs up, so y = 0 becomes 1024. The x is 540 /
  // (1080 / 768) = 384.
  Vec2 p = d.convertToGL({540, 0});
  EXPECT_NEAR(p.x, 384, 1e-3);
  EXPECT_NEAR(p.y, 1024, 1e-3);
}

TEST(Director, ShowAllCentresTheWholeDesignAndMapsPointsThroughTheBars) {
  Headless app;
  auto& d = app.director();
  d.setDesignResolution({768, 1024}, FitPolicy::ShowAll);
  // The smaller of the two scales wins. For 1000x500 that is 500 / 1024, so the box is 768 * 500 /
  // 1024 = 375 wide and starts at (1000 - 375) / 2 = 312.5, cut to 312. For 601x601 the width
  // 450.75 is rounded to 451.
  struct Case {
    Size frame;
    Rect box;  // pixels from the bottom-left
  } cases[] = {
      {{768, 1024}, {0, 0, 768, 1024}},
      {{1000, 500}, {312, 0, 375, 500}},     // bars left and right
      {{1080, 2340}, {0, 450, 1080, 1440}},  // a phone: bars above and below
      {{601, 601}, {75, 0, 451, 601}},       // odd sizes round to whole pixels
  };
  for (const Case& c : cases) {
    d.setFrameSize(c.frame);
    SCOPED_TRACE(std::to_string(int(c.frame.width)) + "x" + std::to_string(int(c.frame.height)));
    EXPECT_EQ(d.viewportInFrame(), c.box);
    EXPECT_EQ(d.winSize(), Size(768, 1024));
    // Rounding the box to whole pixels moves the two scales slightly apart: at 601x601 they are
    // 451 / 768 and 601 / 1024, a ratio of about 1.0006.
    EXPECT_NEAR(d.scaleX() / d.scaleY(), 1, 0.002) << "true proportions, to the pixel";
    // The box's top-left and bottom-right window pixels are the design's corners.
    float top = c.frame.height - c.box.maxY();
    Vec2 tl = d.convertToGL({c.box.minX(), top});
    Vec2 br = d.convertToGL({c.box.maxX(), top + c.box.size.height});
    EXPECT_NEAR(tl.x, 0, 1e-3);
    EXPECT_NEAR(tl.y, 1024, 1e-3);
    EXPECT_NEAR(br.x, 768, 1e-3);
    EXPECT_NEAR(br.y, 0, 1e-3);
    EXPECT_TRUE(d.isOnDesign({c.box.minX(), top}));
    // The right and bottom edges are exclusive: the last pixel is one short of them, and maxX
    // itself is already off the design.
    EXPECT_TRUE(d.isOnDesign({c.box.maxX() - 1, top + c.box.size.height - 1}));
    if (c.box.minX() > 0) {
      EXPECT_FALSE(d.isOnDesign({c.box.minX() - 1, c.frame.height / 2}));
    }
    if (top > 0) {
      EXPECT_FALSE(d.isOnDesign({c.frame.width / 2, top - 1}));
    }
    EXPECT_FALSE(d.isOnDesign({c.box.maxX(), top}));
  }
  d.setFitPolicy(FitPolicy::ExactFit);
  d.setFrameSize({1000, 500});
  EXPECT_EQ(d.viewportInFrame(), Rect(0, 0, 1000, 500));
  EXPECT_TRUE(d.isOnDesign({0, 0}));
  // With an empty design there is no scale to work out, so the whole frame is used.
  EXPECT_EQ(fitViewport({1000, 500}, {0, 0}, FitPolicy::ShowAll), Rect(0, 0, 1000, 500)) << "no design yet";
}

TEST(Director, MainThreadQueueRunsAtTheNextFrame) {
  Headless app;
  app.director().runWithScene(std::make_unique<Scene>());
  int ran = 0;
  std::thread t([&] { app.director().runOnMainThread([&] { ++ran; }); });
  // Once the thread has been joined the work is surely queued, so the 0 below shows that it waits
  // for a frame. It also means ran is never touched by two threads at once.
  t.join();
  EXPECT_EQ(ran, 0);
  app.step();
  EXPECT_EQ(ran, 1);
}

}  // namespace
