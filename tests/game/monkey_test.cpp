// The monkey itself: a run replays exactly from its trace, a trace survives its text form, and
// each oracle speaks up when the game breaks the way it watches for.
#include "tools/monkey/monkey.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/director.h"
#include "engine/node.h"

namespace salon::monkey {
namespace {

TEST(Monkey, ARunReplaysExactlyFromItsTrace) {
  Options o;
  o.seed = 5;
  RunResult first;
  Stats a;
  run(o, 4000, first, &a);
  ASSERT_TRUE(first.ok) << first.failure;
  // Through the text form, as --replay reads it.
  std::vector<Step> parsed;
  for (const Step& s : first.trace) {
    auto p = parseStep(format(s));
    ASSERT_TRUE(p) << format(s);
    EXPECT_EQ(format(*p), format(s));
    parsed.push_back(*p);
  }
  RunResult again;
  Stats b;
  replay(o, parsed, again, &b);
  ASSERT_TRUE(again.ok) << again.failure;
  EXPECT_EQ(a.inputEvents, b.inputEvents);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.bursts, b.bursts);
  EXPECT_EQ(a.sceneChanges, b.sceneChanges);
  EXPECT_EQ(a.maxNodes, b.maxNodes);
  EXPECT_EQ(a.screensSeen, b.screensSeen);
  EXPECT_GT(a.bursts, 0u);
}

TEST(Monkey, EachOracleSpeaksUp) {
  struct Case {
    const char* name;
    std::function<void()> sabotage;
    uint32_t frames;
    const char* says;
  };
  std::vector<std::unique_ptr<engine::Node>> kept;
  const Case cases[] = {
      {"input left off on a screen that never turns it on",
       [] {
         auto& d = engine::Director::instance();
         d.replaceScene(std::make_unique<engine::Scene>());
         d.eventDispatcher().setEnabled(false);
       },
       700, "input dispatch has been off"},
      {"scenes piling up",
       [] {
         // One popup now and another over it two frames later (one frame opens only one).
         auto& d = engine::Director::instance();
         d.pushScene(std::make_unique<engine::Scene>());
         d.runOnMainThread([&d] { d.runOnMainThread([&d] { d.pushScene(std::make_unique<engine::Scene>()); }); });
       },
       2, "the scene stack holds 3"},
      {"nodes leaking",
       [&kept] {
         for (int i = 0; i < 7000; ++i) kept.push_back(std::make_unique<engine::Node>());
       },
       1, "nodes alive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game(Options{});
    ASSERT_FALSE(game.apply({.kind = Step::Kind::Frame, .frames = 10}));
    c.sabotage();
    auto failure = game.apply({.kind = Step::Kind::Frame, .frames = c.frames});
    ASSERT_TRUE(failure) << "input off at most " << game.stats().maxInputOffSeconds << " s on " << game.screen();
    EXPECT_NE(failure->find(c.says), std::string::npos) << *failure;
    kept.clear();
  }
}

}  // namespace
}  // namespace salon::monkey
