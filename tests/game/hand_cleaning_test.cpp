#include <cmath>

#include "activities/view1_hand_cleaning.h"
#include "activity/autoplay.h"
#include "activity/park.h"
#include "engine/particles.h"
#include "engine/progress_timer.h"
#include "game_fixture.h"
#include "menus/setting_panel.h"

namespace salon::testing {
namespace {

using engine::Vec2;

struct HandCleaning : GameFixture {
  View1_HandCleaning* scene() const { return screenAs<View1_HandCleaning>(); }

  // Picks up the lit tool and puts the finger where its probe lands on `target`.
  void pickUpAndAim(int tool, Vec2 target) {
    ASSERT_EQ(scene()->litTool(), tool);
    down(scene()->slot(tool));
    app->step();
    ASSERT_EQ(scene()->activeToolNumber(), tool);
    move(target - scene()->config().tools[size_t(tool - 1)].probeOffset);
  }
  void putDown() {
    up(scene()->touchPosition());
    wait(0.5);
  }
  int countOpacity(const std::vector<engine::Sprite*>& v, int o) const {
    int n = 0;
    for (auto* s : v) n += s->opacity() == o;
    return n;
  }
  // Plays the steps before `step` the quick way, through the real rules.
  void finishStepsBefore(int step) {
    chooseSkin();
    const auto& L = scene()->layout();
    if (step > 1) {
      for (Vec2 r : L.redSpots) {
        pickUpAndAim(1, r);
        putDown();
      }
      wait(1.0);
    }
    if (step > 2) {
      for (Vec2 p : L.spots) {
        pickUpAndAim(2, p);
        wait(1.5);
        putDown();
      }
      wait(1.0);
    }
    if (step > 3) {
      pickUpAndAim(3, L.foam[0]);
      for (Vec2 f : L.foam) move(f - scene()->config().tools[2].probeOffset);
      wait(0.2);
      putDown();
      wait(1.5);
    }
    if (step > 4) {
      pickUpAndAim(4, L.foam[0]);
      for (int pass = 0; pass < 60 && countOpacity(scene()->foam(), 0) < 30; ++pass)
        for (Vec2 f : L.foam) move(f - scene()->config().tools[3].probeOffset);
      wait(0.2);
      putDown();
      wait(1.5);
    }
    ASSERT_EQ(scene()->currentStep(), step);
    ASSERT_EQ(scene()->litTool(), step);
  }
};

TEST_F(HandCleaning, BuildsInOrderWithThePopupOpen) {
  auto* s = scene();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(isPopupOpen);
  EXPECT_EQ(s->currentStep(), 1);
  EXPECT_EQ(s->nextControl()->opacity(), 0);
  EXPECT_EQ(s->nextControl()->position(), Vec2(708, 764));
  EXPECT_EQ(s->exitControl()->position(), Vec2(708, 864));
  EXPECT_EQ(s->settingPanel()->levelButton()->position(), Vec2(708, 964));
  EXPECT_EQ(s->workArea()->file(), "V1_Hand1.png");
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(s->panelTool(k)->opacity(), 150);
    EXPECT_EQ(s->panelTool(k)->scaleX(), 0);
  }
  // Page 1 grows in 0.3 s after the build, behind the popup.
  wait(0.9);
  for (int k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(s->panelTool(k)->scaleX(), 1) << k;
  for (int k = 4; k <= 5; ++k) EXPECT_EQ(s->panelTool(k)->scaleX(), 0) << k;
  EXPECT_EQ(s->foam().size(), 30u);
  EXPECT_EQ(countOpacity(s->foam(), 0), 30);
}

TEST_F(HandCleaning, SkinTonePopup) {
  wait(0.5);
  auto& popup = scene()->skinPopup();
  // Done before any skin does nothing.
  tapNode(popup.doneButton());
  EXPECT_TRUE(isPopupOpen);
  tapNode(popup.skin(3));
  EXPECT_EQ(WhichHand, 3);
  EXPECT_EQ(scene()->workArea()->file(), "V1_Hand3.png");
  tapNode(popup.skin(1));
  EXPECT_EQ(scene()->workArea()->file(), "V1_Hand1.png");
  // A drag inside the popup moves no tool.
  down(scene()->slot(1));
  move({400, 400});
  up({400, 400});
  EXPECT_EQ(scene()->activeToolNumber(), 0);
  tapNode(popup.doneButton());
  EXPECT_FALSE(isPopupOpen);
  EXPECT_EQ(WhichHand, 1);
  EXPECT_EQ(popup.layer()->position(), kParked);
  EXPECT_EQ(scene()->litTool(), 1);
}

TEST_F(HandCleaning, FirstHintSlidesFromSlotOneToTheFirstRedSpot) {
  chooseSkin();
  auto* hand = scene()->handIndication().sprite();
  EXPECT_EQ(hand->opacity(), 255);
  EXPECT_NEAR(hand->positionX(), 145.33f, 15);  // one frame into the slide
  wait(1.0);
  EXPECT_NEAR(hand->positionX(), 327.5f, 0.5f);
  EXPECT_NEAR(hand->positionY(), 588, 0.5f);
  wait(0.25);  // the wait, then the jump back
  EXPECT_NEAR(hand->positionX(), 145.33f, 0.5f);
  EXPECT_NEAR(hand->positionY(), 88, 0.5f);
  wait(0.2 + 1.0);
  EXPECT_NEAR(hand->positionX(), 327.5f, 0.5f);
}

TEST_F(HandCleaning, TouchesThatHitNothingChangeNothing) {
  chooseSkin();
  const Vec2 nothing[] = {scene()->slot(2), {384, 40}, {374, 427}};
  for (Vec2 p : nothing) {
    down(p);
    move(p + Vec2(30, 30));
    up(p + Vec2(30, 30));
    wait(0.3);
    EXPECT_EQ(scene()->activeToolNumber(), 0);
    EXPECT_EQ(scene()->litTool(), 1);
  }
}

TEST_F(HandCleaning, MoreAppsWorksOverThePopupButTheExitControlDoesNot) {
  wait(0.5);
  int taps = plays("button.mp3");
  tapNode(scene()->exitControl());
  EXPECT_EQ(plays("button.mp3"), taps);
  EXPECT_EQ(app->director().sceneStackSize(), 1u);
}

TEST_F(HandCleaning, LiftingMidStepReturnsTheToolAndTheStepContinues) {
  chooseSkin();
  const auto& L = scene()->layout();
  pickUpAndAim(1, L.redSpots[0]);
  EXPECT_EQ(scene()->creams()[0]->opacity(), 255);
  EXPECT_EQ(scene()->handIndication().sprite()->opacity(), 0);
  int backs = plays("tool_back_to_place.mp3");
  up(scene()->touchPosition());
  EXPECT_EQ(plays("tool_back_to_place.mp3"), backs + 1);
  wait(0.1);
  EXPECT_EQ(scene()->activeToolNumber(), 1);  // still gliding home
  wait(0.15);
  EXPECT_EQ(scene()->activeToolNumber(), 0);
  EXPECT_EQ(scene()->useTool(1)->position(), kParked);
  EXPECT_FLOAT_EQ(scene()->panelTool(1)->scaleX(), 1);
  // The hint now points at the first spot still untreated.
  EXPECT_EQ(*scene()->hintTarget(), L.redSpots[1]);
  wait(0.1);
  pickUpAndAim(1, L.redSpots[1]);
  EXPECT_EQ(scene()->creams()[1]->opacity(), 255);
  EXPECT_EQ(scene()->currentStep(), 1);
}

TEST_F(HandCleaning, OneMoveOverTwoRedSpotsCoversBoth) {
  chooseSkin();
  // Put two spots on top of each other so one probe position lies in both boxes.
  scene()->redSpots()[1]->setPosition(scene()->redSpots()[0]->position());
  int bursts = plays("ParticleSound.mp3");
  pickUpAndAim(1, scene()->layout().redSpots[0]);
  EXPECT_EQ(scene()->creams()[0]->opacity(), 255);
  EXPECT_EQ(scene()->creams()[1]->opacity(), 255);
  EXPECT_EQ(plays("ParticleSound.mp3"), bursts + 2);
  wait(0.3);
  EXPECT_EQ(scene()->creams()[0]->file(), "V1_Cream2.png");
}

TEST_F(HandCleaning, SpotCreamCompletesAndLightsTheSoap) {
  finishStepsBefore(2);
  for (auto* r : scene()->redSpots()) EXPECT_EQ(r->opacity(), 0);
  EXPECT_EQ(scene()->panelTool(1)->opacity(), 150);
  EXPECT_EQ(scene()->handIndication().sprite()->opacity(), 255);
}

TEST_F(HandCleaning, SoapTakesOnePickUpPerPatch) {
  finishStepsBefore(2);
  const auto& L = scene()->layout();
  pickUpAndAim(2, L.spots[0]);
  // The soap sits by the patch while the drop falls, then goes home by itself.
  EXPECT_EQ(scene()->useTool(2)->position(), L.spots[0] + Vec2(90, -110));
  wait(0.15);
  EXPECT_EQ(plays("Drop.mp3"), 1);
  EXPECT_EQ(scene()->soapBlobs()[0]->opacity(), 255);
  wait(0.35);
  EXPECT_EQ(scene()->soapBlobs()[0]->file(), "V1_HandSoap2.png");
  wait(0.5);
  EXPECT_EQ(plays("tool_back_to_place.mp3"), 1 + 6);  // the six spot-cream returns, then this one
  wait(0.3);
  EXPECT_EQ(scene()->activeToolNumber(), 0);
  EXPECT_EQ(scene()->currentStep(), 2);
}

TEST_F(HandCleaning, ScrubTwentyPointsThenLiftLeavesTwoThirdsOfTheBar) {
  finishStepsBefore(3);
  const auto& L = scene()->layout();
  pickUpAndAim(3, L.foam[0]);
  // Raise exactly 20 points: aim only where the probe's box takes no more than are left to raise.
  float half = scene()->probe()->contentSize().width * 1.2f / 2;
  auto inBox = [&](Vec2 c, Vec2 f) { return std::abs(f.x - c.x) <= half && std::abs(f.y - c.y) <= half; };
  for (size_t i = 0; i < 30; ++i) {
    int raisedNow = countOpacity(scene()->foam(), 255), adds = 0;
    for (size_t j = 0; j < 30; ++j) adds += scene()->foam()[j]->opacity() == 0 && inBox(L.foam[i], L.foam[j]);
    if (adds > 0 && raisedNow + adds <= 20) move(L.foam[i] - scene()->config().tools[2].probeOffset);
  }
  int raised = countOpacity(scene()->foam(), 255);
  ASSERT_EQ(raised, 20);
  EXPECT_NEAR(scene()->progressBar().percentage(), 66.8f, 1e-3);
  putDown();
  EXPECT_TRUE(scene()->progressBar().visible());
  EXPECT_EQ(countOpacity(scene()->foam(), 255), raised);
  // The hint points at the first foam point still at opacity 0.
  size_t first = 0;
  while (scene()->foam()[first]->opacity() != 0) ++first;
  EXPECT_EQ(*scene()->hintTarget(), L.foam[first]);
  // The rubbing sound starts at most once per 0.64 s.
  EXPECT_EQ(plays("WaterBubble.mp3"), 1);
}

TEST_F(HandCleaning, ScrubCompletionOpensPageTwo) {
  finishStepsBefore(4);
  EXPECT_FALSE(scene()->progressBar().visible());
  EXPECT_EQ(scene()->progressBar().percentage(), 0);
  for (auto* d : scene()->dirt()) EXPECT_EQ(d->position(), kParked);
  EXPECT_EQ(scene()->soapFilm()->position(), kParked);
  EXPECT_EQ(scene()->panelTool(1)->scaleX(), 0);
  EXPECT_FLOAT_EQ(scene()->panelTool(4)->scaleX(), 1);
}

TEST_F(HandCleaning, TowelWipesInStepsOfFiveAndClearsTheLastFive) {
  finishStepsBefore(4);
  auto* f = scene()->foam()[0];
  f->setOpacity(5);
  pickUpAndAim(4, scene()->layout().foam[0]);
  EXPECT_EQ(f->opacity(), 0);
  // Full points nearby lost 5 each and fed the bar 0.065 each.
  int lowered = countOpacity(scene()->foam(), 250);
  EXPECT_GT(lowered, 1);  // the towel covers several at once
  EXPECT_NEAR(scene()->progressBar().percentage(), lowered * 0.065f, 1e-4);
}

TEST_F(HandCleaning, PinkCreamRunsTheClockThenLightsNext) {
  finishStepsBefore(5);
  pickUpAndAim(5, scene()->layout().spots[0]);
  for (Vec2 p : scene()->layout().spots) move(p - scene()->config().tools[4].probeOffset);
  for (auto* p : scene()->pinkCreams()) EXPECT_GT(p->opacity(), 0);
  EXPECT_EQ(scene()->litTool(), 0);
  EXPECT_EQ(scene()->clock().clock()->position(), Vec2(644, 476));
  uint32_t clockId = scene()->clock().effectId();
  EXPECT_TRUE(app->audio().isLooping(clockId));
  wait(1.0);
  // No tool can be picked up during the wait.
  down(scene()->slot(5));
  app->step();
  EXPECT_EQ(scene()->activeToolNumber(), 0);
  up(scene()->slot(5));
  wait(3.0);
  EXPECT_FALSE(scene()->isFinished());
  wait(1.2);
  EXPECT_TRUE(scene()->isFinished());
  EXPECT_FALSE(app->audio().isLooping(clockId));
  EXPECT_EQ(scene()->clock().clock()->position(), kParked);
  EXPECT_NEAR(scene()->clock().slowHand()->rotation(), 20, 1e-3);
  EXPECT_NEAR(scene()->clock().fastHand()->rotation(), 360, 1e-3);
}

TEST_F(HandCleaning, DoubleTapOnNextStartsOneHandOver) {
  chooseSkin();
  scene()->nextControl()->setOpacity(255);
  int cheers = plays("Cheer.mp3");
  int changes = 0;
  app->director().setSceneChangedCallback([&](engine::Scene*) { ++changes; });
  // Both taps land before the scene changes.
  tap(scene()->nextControl()->position());
  tap(scene()->nextControl()->position());
  EXPECT_EQ(LEVELNO, 2);
  EXPECT_EQ(plays("Cheer.mp3"), cheers + 1);
  EXPECT_EQ(scene()->nextControl()->opacity(), 254);
  // The celebration's four emitters at z 1000.
  int emitters = 0;
  for (auto* c : scene()->children()) emitters += dynamic_cast<engine::ParticleSystem*>(c) && c->localZOrder() == 1000;
  EXPECT_EQ(emitters, 4);
  app->step();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(scene(), nullptr) << "the loading screen took over";
  app->director().setSceneChangedCallback(nullptr);
}

TEST_F(HandCleaning, BackKeyDuringAHoldOffIsDropped) {
  chooseSkin();
  auto* before = app->director().runningScene();
  scene()->HoldTouchOFF(1.0f);
  app->key(engine::KeyCode::Escape);
  app->step();
  EXPECT_EQ(app->director().runningScene(), before);
  wait(1.1);
  EXPECT_TRUE(app->director().eventDispatcher().isEnabled());
  // After it, the back key returns to the selection, saving nothing.
  app->key(engine::KeyCode::Backspace);
  app->step();
  EXPECT_EQ(Autoplay::screenName(app->director().runningScene()), "LevelScreen_New");
  EXPECT_EQ(app->director().sceneStackSize(), 1u);
}

}  // namespace
}  // namespace salon::testing
