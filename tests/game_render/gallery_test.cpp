// Screenshots of the game as it plays, drawn offscreen with the real renderer: steps of each
// activity, into the build's gallery folder. They are looked at, not compared.
#include <gtest/gtest.h>

#include <filesystem>

#include "activities/view1_hand_cleaning.h"
#include "activities/view2_hand_spa.h"
#include "activities/view3_manicure.h"
#include "activities/view4_hand_nail_art.h"
#include "activities/view5_leg_cleaning.h"
#include "activities/view6_leg_waxing.h"
#include "activities/view7_pedicure.h"
#include "activities/view8_leg_nail_art.h"
#include "engine/draw_node.h"
#include "activity/autoplay.h"
#include "engine/platform/offscreen.h"
#include "../game/game_fixture.h"

namespace salon::testing {
namespace {

namespace fs = std::filesystem;

struct Gallery : GameFixture {
  std::unique_ptr<engine::Offscreen> screen_;
  fs::path dir = fs::path(SALON_BINARY_DIR) / "gallery";
  void SetUp() override {
    std::string why;
    screen_ = engine::Offscreen::create(768, 1024, &why);
    if (!screen_) GTEST_SKIP() << "no GL: " << why;
    GameFixture::SetUp();
    screen_->attach(app->director());
    fs::create_directories(dir);
  }
  void shot(const std::string& name) {
    screen_->draw(app->director());
    EXPECT_TRUE(screen_->writePng((dir / (name + ".png")).string()));
  }
};

TEST_F(Gallery, HandCleaningStepByStep) {
  Autoplay player({nullptr, nullptr}, 5);
  auto* scene = screenAs<View1_HandCleaning>();
  ASSERT_NE(scene, nullptr);
  app->advance(0.9);
  shot("hand_cleaning_0_skin_popup");
  tapNode(scene->skinPopup().skin(3));
  app->advance(0.7);
  shot("hand_cleaning_0b_skin_chosen");
  int step = 0;
  bool held = false;
  for (double t = 0; t < 150 && !scene->isFinished(); t += engine::Headless::kFrame) {
    app->step();
    player.tick(engine::Headless::kFrame);
    if (isPopupOpen) continue;
    // Mid-step with the tool in hand, once per step.
    if (scene->activeToolNumber() != 0 && scene->currentStep() != step && !held) {
      held = true;
    }
    if (held && scene->autoplayTargets().size() < (scene->currentStep() == 2 ? 5u : 10u)) {
      step = scene->currentStep();
      held = false;
      shot("hand_cleaning_" + std::to_string(step) + "_step");
    }
  }
  EXPECT_TRUE(scene->isFinished());
  shot("hand_cleaning_6_next_lit");
  app->advance(0.6);  // the top of a breath
  shot("hand_cleaning_6b_next_breathing");
  // Sample a few pixels: the background is drawn, not left black.
  auto px = screen_->pixelAt(app->director(), {20, 1000});
  EXPECT_GT(int(px.r) + px.g + px.b, 60);
}

// The autoplay plays the activity; a shot under two seconds into every step (tool in hand, work under
// way) and one as each step ends, then the lit Next.
void playAndShoot(Gallery& g, const std::string& name, std::function<std::unique_ptr<engine::Scene>()> make) {
  g.app.reset();
  g.start(std::move(make), 5);
  g.screen_->attach(g.app->director());
  Autoplay player({nullptr, nullptr}, 5);
  ActivityScene* a = g.activity();
  ASSERT_NE(a, nullptr);
  g.app->advance(0.9);
  g.shot(name + "_0_skin_popup");
  int step = 0, shotInStep = 0;
  double since = 0;
  for (double t = 0; t < 200 && !a->isFinished(); t += engine::Headless::kFrame) {
    g.app->step();
    player.tick(engine::Headless::kFrame);
    if (isPopupOpen) continue;
    if (a->currentStep() != step) {
      if (step) g.shot(name + "_" + std::to_string(step) + "b_done");
      step = a->currentStep();
      since = 0;
      shotInStep = 0;
    }
    since += engine::Headless::kFrame;
    if (shotInStep == 0 && since > 1.8) {
      shotInStep = 1;
      g.shot(name + "_" + std::to_string(step) + "a_during");
    }
  }
  EXPECT_TRUE(a->isFinished()) << name;
  g.app->advance(0.5);
  g.shot(name + "_" + std::to_string(step + 1) + "_next_lit");
}

TEST_F(Gallery, HandSpaAndManicureStepByStep) {
  playAndShoot(*this, "hand_spa", [] { return View2_HandSpa::scene(); });
  playAndShoot(*this, "manicure", [] { return View3_Manicure::scene(); });
}

TEST_F(Gallery, HandNailArtHandViewZoomStagesAndTheFinishedHand) {
  app.reset();
  start([] { return View4_HandNailArt::scene(); }, 5);
  screen_->attach(app->director());
  Autoplay player({nullptr, nullptr}, 5);
  auto* s = screenAs<View4_HandNailArt>();
  ASSERT_NE(s, nullptr);
  app->advance(0.9);
  shot("nail_art_0_skin_popup");
  // Shots of the first finger's zoom view as it goes, then of the hand.
  std::vector<std::pair<std::string, std::function<bool()>>> moments = {
      {"nail_art_1_ring_and_bracelet", [&] { return s->bracelet()->opacity() == 255 && !s->zoomOpen(); }},
      {"nail_art_2_zoom_shape", [&] { return s->zoomOpen() && s->zoom(1).stageNext->opacity() == 255; }},
      {"nail_art_3_zoom_painting", [&] { return s->zoomOpen() && s->zoom(1).paint->segmentCount() >= 30; }},
      {"nail_art_4_zoom_overlay", [&] { return s->zoomOpen() && s->zoom(1).overlay->opacity() == 255; }},
      {"nail_art_5_zoom_decorated", [&] { return s->zoomOpen() && s->currentFinger() == 1 && s->zoom(1).deco5->positionX() < 1000; }},
      {"nail_art_6_first_nail_pasted", [&] { return s->zoom(1).paste != nullptr && !s->zoomOpen(); }},
  };
  size_t next = 0;
  for (double t = 0; t < 200 && !s->isFinished(); t += engine::Headless::kFrame) {
    app->step();
    player.tick(engine::Headless::kFrame);
    if (next < moments.size() && moments[next].second()) {
      app->advance(0.6);
      shot(moments[next].first);
      ++next;
    }
  }
  EXPECT_TRUE(s->isFinished());
  EXPECT_EQ(next, moments.size());
  app->advance(0.5);
  shot("nail_art_7_finished_hand");
}

TEST_F(Gallery, LegActivitiesStepByStep) {
  playAndShoot(*this, "leg_cleaning", [] { return View5_LegCleaning::scene(); });
  playAndShoot(*this, "leg_waxing", [] { return View6_LegWaxing::scene(); });
  playAndShoot(*this, "pedicure", [] { return View7_Pedicure::scene(); });
}

TEST_F(Gallery, LegNailArtCategoryByCategory) {
  app.reset();
  start([] { return View8_LegNailArt::scene(); }, 5);
  screen_->attach(app->director());
  Autoplay player({nullptr, nullptr}, 5);
  auto* s = screenAs<View8_LegNailArt>();
  ASSERT_NE(s, nullptr);
  app->advance(0.9);
  shot("leg_nail_art_0_skin_popup");
  int shots = 0;
  for (double t = 0; t < 120 && !s->isFinished(); t += engine::Headless::kFrame) {
    app->step();
    player.tick(engine::Headless::kFrame);
    int used = 0;
    for (int c = 1; c <= 6; ++c) used += s->used(c);
    if (used > shots) {
      shots = used;
      app->advance(0.6);
      shot("leg_nail_art_" + std::to_string(used) + "_category");
    }
  }
  EXPECT_TRUE(s->isFinished());
}

}  // namespace
}  // namespace salon::testing
