#include <gtest/gtest.h>

#include "engine/action.h"
#include "engine/headless.h"
#include "engine/node.h"

using namespace engine;

namespace {

struct SchedulerTest : ::testing::Test {
  Headless app;
  Node* root = nullptr;
  void SetUp() override {
    auto scene = std::make_unique<Scene>();
    root = scene.get();
    app.director().runWithScene(std::move(scene));
  }
};

TEST_F(SchedulerTest, IntervalCountsAtSixtyFps) {
  struct Case { float interval; double seconds; int expected; };
  const Case cases[] = {{0.6f, 60.0, 100}, {0.05f, 1.0, 20}, {0.1f, 6.1, 61}, {0.5f, 1.0, 2}, {1.0f, 10.0, 10}};
  for (const auto& c : cases) {
    Node* n = root->add(std::make_unique<Node>());
    int ticks = 0;
    n->schedule("tick", [&](float) { ++ticks; }, c.interval);
    app.advance(c.seconds);
    EXPECT_EQ(ticks, c.expected) << "interval " << c.interval << " over " << c.seconds << " s";
    n->removeFromParent();
  }
}

TEST_F(SchedulerTest, SwitchingToFastTicksKeepsTheCountGoing) {
  // Slow ticks until a check one second in switches to fast ticks, once.
  Node* n = root->add(std::make_unique<Node>());
  int count = 0;
  int switches = 0;
  std::function<void(float)> tick = [&](float) {
    ++count;
    if (count >= 100) {
      n->unschedule("tick");
      n->unschedule("check");
    }
  };
  n->schedule("tick", tick, 0.6f);
  n->schedule("check", [&](float) {
    ++switches;
    n->unschedule("check");
    n->unschedule("tick");
    n->schedule("tick", tick, 0.05f);
  }, 1.0f);
  app.advance(1.0);
  EXPECT_EQ(count, 1);  // one slow tick at 0.6 s
  EXPECT_EQ(switches, 1);
  app.advance(99 * 0.05);
  EXPECT_EQ(count, 100);
  app.advance(5);
  EXPECT_EQ(count, 100);
  EXPECT_EQ(switches, 1);
}

TEST_F(SchedulerTest, RepeatDelayAndOnce) {
  Node* n = root->add(std::make_unique<Node>());
  std::vector<double> at;
  n->schedule("r", [&](float) { at.push_back(app.director().totalTime()); }, 0.5f, 2, 1.0f);
  app.advance(5);
  // Delay first, then `repeat` more runs at the interval.
  ASSERT_EQ(at.size(), 3u);
  EXPECT_NEAR(at[0], 1.0, 0.02);
  EXPECT_NEAR(at[1], 1.5, 0.02);
  EXPECT_NEAR(at[2], 2.0, 0.02);

  int once = 0;
  n->scheduleOnce("o", [&](float) { ++once; }, 0);
  EXPECT_EQ(once, 0);  // never inside the call that scheduled it
  app.step();
  EXPECT_EQ(once, 1);
  app.advance(1);
  EXPECT_EQ(once, 1);
}

TEST_F(SchedulerTest, UnscheduleFromInsideItsOwnCallback) {
  Node* n = root->add(std::make_unique<Node>());
  int ticks = 0;
  n->schedule("t", [&](float) { if (++ticks == 2) n->unschedule("t"); }, 0.1f);
  app.advance(2);
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(n->isScheduled("t"));
}

TEST_F(SchedulerTest, PushedOverSceneNeitherUpdatesNorActsUntilPopped) {
  Node* n = root->add(std::make_unique<Node>());
  int ticks = 0;
  n->schedule("t", [&](float) { ++ticks; }, 0.1f);
  n->runAction(act::moveBy(1.0f, {100, 0}));
  app.advance(0.5);
  app.director().pushScene(std::make_unique<Scene>());
  app.step();  // the push lands between frames
  int before = ticks;
  float x = n->positionX();
  app.advance(2);
  EXPECT_EQ(ticks, before);
  EXPECT_EQ(n->positionX(), x);
  app.director().popScene();
  app.advance(0.5);
  EXPECT_GT(ticks, before);
  EXPECT_NEAR(n->positionX(), 100, 1e-3);
}

}  // namespace
