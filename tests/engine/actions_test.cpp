/*
 * Runs actions on nodes in a headless app and reads the nodes back after a set stretch of
 * simulated time. The fixture hands a scene to the director and keeps a pointer to it as the root
 * under which the tests hang their nodes; advance or step then moves the clock. Values read midway
 * are checked loosely, while end values get tight bounds. The easing curves are tested apart, as
 * plain functions without an app.
 */
#include <gtest/gtest.h>

#include "engine/action.h"
#include "engine/headless.h"
#include "engine/sprite.h"

using namespace engine;

namespace {

struct Fixture : ::testing::Test {
  Headless app;
  Node* root = nullptr;
  void SetUp() override {
    auto scene = std::make_unique<Scene>();
    // Taken before the move below empties the unique_ptr; from then on root only borrows the
    // scene.
    root = scene.get();
    app.director().runWithScene(std::move(scene));
  }
  Node* addNode() { return root->add(std::make_unique<Node>()); }
};

TEST(Ease, KnownValues) {
  // Only curves of one argument fit this pointer; elasticOut takes a second one and is checked on
  // its own below.
  struct Case { const char* name; float (*fn)(float); float t, expected; };
  auto elastic03 = [](float t) { return ease::elasticOut(t, 0.3f); };
  (void)elastic03;
  const Case cases[] = {
      {"backOut 0", ease::backOut, 0.0f, 0.0f},
      {"backOut 1", ease::backOut, 1.0f, 1.0f},
      // Overshoots past the target before settling.
      {"backOut 0.5", ease::backOut, 0.5f, 1.0876975f},
      {"bounceInOut 0", ease::bounceInOut, 0.0f, 0.0f},
      {"bounceInOut 0.5", ease::bounceInOut, 0.5f, 0.5f},
      {"bounceInOut 1", ease::bounceInOut, 1.0f, 1.0f},
      {"bounceInOut 0.25", ease::bounceInOut, 0.25f, 0.1171875f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.fn(c.t), c.expected, 1e-5) << c.name;
  EXPECT_FLOAT_EQ(ease::elasticOut(0, 0.3f), 0);
  // The formula below would give 1 + 2^-10 * 0.5 here, about 1.0005, so the end must come back as
  // a plain 1.
  EXPECT_FLOAT_EQ(ease::elasticOut(1, 0.3f), 1);
  // 2^-10t * sin((t - p/4) * 2pi / p) + 1 at t = 0.5, p = 0.3
  EXPECT_NEAR(ease::elasticOut(0.5f, 0.3f), 1.0 + std::pow(2.0, -5.0) * std::sin((0.5 - 0.075) * 2 * M_PI / 0.3), 1e-5);
}

TEST_F(Fixture, MoveToReachesTargetAndHandsOverLeftoverTime) {
  Node* n = addNode();
  n->setPosition(0, 0);
  bool called = false;
  n->runAction(act::seq(act::moveTo(0.5f, {100, 50}), act::call([&] { called = true; })));
  app.advance(0.25);
  EXPECT_NEAR(n->positionX(), 50, 0.5);
  // The two quarters add up to exactly the length of the move, so the callback gets no extra time
  // to run in.
  app.advance(0.25);
  EXPECT_NEAR(n->positionX(), 100, 1e-3);
  EXPECT_NEAR(n->positionY(), 50, 1e-3);
  // The callback runs in the frame the move ends.
  EXPECT_TRUE(called);
}

TEST_F(Fixture, TwoConcurrentMovesOnOneNodeAddUp) {
  Node* n = addNode();
  n->setPosition(0, 0);
  // Each move has to add its own increments: writing start plus offset would let the later one
  // wipe out the other's axis.
  n->runAction(act::moveBy(1.0f, {100, 0}));
  n->runAction(act::moveBy(1.0f, {0, 40}));
  app.advance(0.5);
  EXPECT_NEAR(n->positionX(), 50, 1);
  EXPECT_NEAR(n->positionY(), 20, 1);
  app.advance(0.6);
  EXPECT_NEAR(n->positionX(), 100, 1e-3);
  EXPECT_NEAR(n->positionY(), 40, 1e-3);
}

TEST_F(Fixture, MoveToOverlappingAnotherMoveKeepsBothContributions) {
  // A move towards a point while a second move nudges the node: the end point shifts by the nudge.
  Node* n = addNode();
  // The offset (100, 0) has to be fixed at the start; aiming at the target anew in each frame
  // would pull y back to 0.
  n->runAction(act::moveTo(1.0f, {100, 0}));
  n->runAction(act::seq(act::delay(0.5f), act::moveBy(0.25f, {0, 30})));
  app.advance(1.1);
  EXPECT_NEAR(n->positionX(), 100, 1e-3);
  EXPECT_NEAR(n->positionY(), 30, 1e-3);
}

TEST_F(Fixture, RepeatCounts) {
  Node* n = addNode();
  int ticks = 0;
  auto tick = [&] { return act::seq(act::delay(0.1f), act::call([&] { ++ticks; })); };
  // The full unsigned count keeps going for as long as the node lives.
  n->runAction(act::repeat(tick(), 4294967295u));
  app.advance(10.0);
  // 10 s hold 100 rounds of 0.1 s; the 1 allows for a last round that ends on the edge of a frame.
  EXPECT_NEAR(ticks, 100, 1);
  EXPECT_EQ(n->numberOfRunningActions(), 1u);

  // Count 0 only waits for what comes before it and leaves the node alone.
  Node* m = addNode();
  m->setScale(0.5f);
  bool after = false;
  // The callback is due at 0.3 s, between the checks at 0.2 and 0.4. A single run of the scaling
  // would push it to 0.45 and fail the second check.
  m->runAction(act::seq(act::delay(0.3f), act::repeat(act::scaleTo(0.15f, 2.0f), 0), act::call([&] { after = true; })));
  app.advance(0.2);
  EXPECT_FALSE(after);
  app.advance(0.2);
  EXPECT_TRUE(after);
  EXPECT_FLOAT_EQ(m->scaleX(), 0.5f);
  EXPECT_EQ(m->numberOfRunningActions(), 0u);
}

TEST_F(Fixture, RepeatOfInstantActionDoesNotHangAFrame) {
  Node* n = addNode();
  int calls = 0;
  // A round takes no time, so a loop that runs until the frame's time is used up would never end.
  n->runAction(act::repeat(act::call([&] { ++calls; }), 4294967295u));
  app.step();
  EXPECT_LE(calls, 2);
}

TEST_F(Fixture, RotateByIsRelativeAndContinues) {
  Node* n = addNode();
  n->setRotation(10);
  n->runAction(act::rotateBy(0.5f, 20));
  app.advance(0.6);
  EXPECT_NEAR(n->rotation(), 30, 1e-3);
  n->runAction(act::rotateBy(0.5f, 20));
  app.advance(0.6);
  EXPECT_NEAR(n->rotation(), 50, 1e-3);
  // RotateTo takes the short way round.
  n->setRotation(350);
  // From 350 to 10 is +20, not -340. Halfway the angle is near 360, which also shows that it is
  // not wrapped back to 0.
  n->runAction(act::rotateTo(0.5f, 10));
  app.advance(0.25);
  EXPECT_GT(n->rotation(), 350);
}

TEST_F(Fixture, ScaleFadeAndPlace) {
  Node* n = addNode();
  n->setOpacity(255);
  n->runAction(act::fadeTo(1.0f, 0));
  n->runAction(act::scaleTo(1.0f, 2.0f, -1.0f));
  // Runs beside the fade and the scaling; none of the three may hold up or undo another.
  n->runAction(act::seq(act::delay(0.5f), act::place({7, 8})));
  app.advance(1.0);
  EXPECT_EQ(n->opacity(), 0);
  EXPECT_FLOAT_EQ(n->scaleX(), 2.0f);
  EXPECT_FLOAT_EQ(n->scaleY(), -1.0f);
  EXPECT_EQ(n->position(), Vec2(7, 8));
}

TEST_F(Fixture, EasedMoveEndsExactlyAtTarget) {
  Node* n = addNode();
  n->setPosition(315, 1881);
  n->runAction(act::elasticOut(act::moveTo(1.0f, {315, 700}), 0.3f));
  app.advance(0.5);
  // The curve is at about 1.0156 here, so y is about 1881 - 1181 * 1.0156 = 681.5, already past
  // the target.
  EXPECT_NE(n->positionY(), 700);
  app.advance(0.6);
  EXPECT_NEAR(n->positionY(), 700, 1e-3);
}

TEST_F(Fixture, StopAllActionsFromInsideACallbackStopsTheRest) {
  Node* n = addNode();
  bool second = false;
  // Both calls are instant, so the second would follow in the same frame unless the sequence
  // notices that it was stopped.
  n->runAction(act::seq(act::call([&] { n->stopAllActions(); }), act::call([&] { second = true; })));
  app.step();
  app.step();
  EXPECT_FALSE(second);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(Fixture, ActionsOnANodeOutsideTheRunningSceneWaitUntilItEnters) {
  auto loose = std::make_unique<Node>();
  Node* n = loose.get();
  n->runAction(act::moveTo(0.5f, {50, 0}));
  app.advance(1.0);
  // Time spent outside the scene does not count: a full second leaves the 0.5 s move at its start.
  EXPECT_EQ(n->positionX(), 0);
  root->addChild(std::move(loose));
  app.advance(1.0);
  EXPECT_NEAR(n->positionX(), 50, 1e-3);
}

TEST_F(Fixture, RemovingTheNodeFromItsOwnCallbackIsSafe) {
  Node* n = addNode();
  // The callback removes the node whose sequence is still running, so the move after it must not
  // be started on n.
  n->runAction(act::seq(act::delay(0.1f), act::call([n] { n->removeFromParent(); }), act::moveBy(1, {1, 1})));
  app.advance(0.5);
  EXPECT_EQ(root->childCount(), 0u);
}

TEST_F(Fixture, AnimateCyclesFrames) {
  auto* s = root->add(std::make_unique<Sprite>("a.png"));
  s->runAction(act::repeat(act::animate({"a.png", "b.png", "c.png"}, 0.16f), 4294967295u));
  app.step();
  EXPECT_EQ(s->file(), "a.png");
  // The extra 0.01 keeps the readings clear of the frame changes at 0.16, 0.32 and 0.48 s.
  app.advance(0.17);
  EXPECT_EQ(s->file(), "b.png");
  app.advance(0.16);
  EXPECT_EQ(s->file(), "c.png");
  app.advance(0.16);
  EXPECT_EQ(s->file(), "a.png");
}

}  // namespace
