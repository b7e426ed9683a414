#include "activities/view1_hand_cleaning.h"
#include "activities/view2_hand_spa.h"
#include "activities/view3_manicure.h"
#include "activities/view4_hand_nail_art.h"
#include "engine/draw_node.h"
#include "activity/autoplay.h"
#include "app/helpers.h"
#include "game_fixture.h"

namespace salon::testing {
namespace {

struct AutoplayRun : GameFixture {
  std::vector<std::string> lines;
  std::string failure;
  std::unique_ptr<Autoplay> player;
  void SetUp() override {
    GameFixture::SetUp();
    player = std::make_unique<Autoplay>(Autoplay::Report{[this](const std::string& l) { lines.push_back(l); },
                                                         [this](const std::string& r) { failure = r; }},
                                        3);
  }
  void frame() {
    app->step();
    player->tick(engine::Headless::kFrame);
  }
};

TEST_F(AutoplayRun, FinishesHandCleaningWithEveryStepInOrder) {
  std::vector<int> steps{1};
  double t = 0;
  auto* scene = screenAs<View1_HandCleaning>();
  ASSERT_NE(scene, nullptr);
  while (t < 120 && !scene->isFinished() && failure.empty()) {
    frame();
    t += engine::Headless::kFrame;
    if (scene->currentStep() != steps.back()) steps.push_back(scene->currentStep());
  }
  EXPECT_TRUE(failure.empty()) << failure;
  EXPECT_TRUE(scene->isFinished()) << "stuck at step " << scene->currentStep() << " after " << t << " s";
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_LT(t, 120);
  EXPECT_TRUE(isInvitingTap(scene->nextControl())) << "the lit Next breathes";
  // Every item of every step was treated.
  for (auto* f : scene->foam()) EXPECT_EQ(f->opacity(), 0);
  for (auto* c : scene->creams()) EXPECT_EQ(c->opacity(), 0);  // faded with the red spots
  for (auto* s : scene->soapBlobs()) EXPECT_EQ(s->opacity(), 255);
  frame();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "scene View1_HandCleaning");
  EXPECT_EQ(lines.back().rfind("completed 1 View1_HandCleaning ", 0), 0u) << lines.back();
  // Then it taps Next like a child.
  for (int i = 0; i < 200; ++i) frame();
  EXPECT_EQ(LEVELNO, 2);
}

// Plays one activity from its skin-tone popup to its lit Next, recording the steps it went through.
struct ActivityRun {
  const char* name;
  std::function<std::unique_ptr<engine::Scene>()> make;
  int steps;
  int next;
};

TEST_F(AutoplayRun, FinishesTheSpaAndTheManicureStepByStep) {
  const ActivityRun runs[] = {
      {"hand spa", [] { return View2_HandSpa::scene(); }, 6, 3},
      {"manicure", [] { return View3_Manicure::scene(); }, 6, 4},
  };
  for (const ActivityRun& r : runs) {
    SCOPED_TRACE(r.name);
    app.reset();
    start(r.make, 5);
    lines.clear();
    failure.clear();
    player = std::make_unique<Autoplay>(Autoplay::Report{[this](const std::string& l) { lines.push_back(l); },
                                                         [this](const std::string& f) { failure = f; }},
                                        5);
    auto* a = activity();
    ASSERT_NE(a, nullptr);
    std::vector<int> steps{1};
    double t = 0;
    while (t < 200 && !a->isFinished() && failure.empty()) {
      frame();
      t += engine::Headless::kFrame;
      if (a->currentStep() != steps.back()) steps.push_back(a->currentStep());
    }
    EXPECT_TRUE(failure.empty()) << failure;
    ASSERT_TRUE(a->isFinished()) << "stuck at step " << a->currentStep() << " after " << t << " s";
    EXPECT_TRUE(isInvitingTap(a->nextControl()));
    std::vector<int> expected;
    for (int k = 1; k <= r.steps; ++k) expected.push_back(k);
    EXPECT_EQ(steps, expected);
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_EQ(LEVELNO, r.next) << "it taps Next";
  }
}

TEST_F(AutoplayRun, DressesTheHandAndDesignsEveryNail) {
  app.reset();
  start([] { return View4_HandNailArt::scene(); }, 5);
  player = std::make_unique<Autoplay>(Autoplay::Report{[this](const std::string& l) { lines.push_back(l); },
                                                       [this](const std::string& f) { failure = f; }},
                                      5);
  auto* s = screenAs<View4_HandNailArt>();
  ASSERT_NE(s, nullptr);
  double t = 0;
  while (t < 200 && !s->isFinished() && failure.empty()) {
    frame();
    t += engine::Headless::kFrame;
  }
  EXPECT_TRUE(failure.empty()) << failure;
  ASSERT_TRUE(s->isFinished()) << "after " << t << " s";
  EXPECT_TRUE(isInvitingTap(s->nextControl()));
  EXPECT_EQ(s->ring()->opacity(), 255);
  EXPECT_EQ(s->bracelet()->opacity(), 255);
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NE(s->zoom(k).paste, nullptr);
    EXPECT_GE(s->zoom(k).paint->segmentCount(), 40u);
    EXPECT_EQ(s->zoom(k).overlay->opacity(), 255);
  }
  for (int i = 0; i < 300; ++i) frame();
  EXPECT_EQ(LEVELNO, 5) << "it taps Next";
}

TEST_F(AutoplayRun, ReportsAnActivityThatDoesNotFinish) {
  player->setActivityLimit(2.0);
  // Nothing can be done while every tool is dimmed.
  for (int i = 0; i < 60 * 3 && failure.empty(); ++i) {
    if (!isPopupOpen) activity()->panelTool(activity()->litTool() ? activity()->litTool() : 1)->setOpacity(150);
    frame();
  }
  EXPECT_NE(failure.find("activity 1 View1_HandCleaning"), std::string::npos) << failure;
  EXPECT_NE(failure.find("step 1"), std::string::npos) << failure;
}

}  // namespace
}  // namespace salon::testing
