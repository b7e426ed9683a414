// The game's screens with the real renderer: how many draw calls their heaviest moments take
// now that each screen draws from its own atlas page, and that a built screen's first frame
// uploads nothing (its popups and the other skin tones neither).
#include <gtest/gtest.h>

#include <functional>

#include "../game/game_fixture.h"
#include "activities/view2_hand_spa.h"
#include "activities/view3_manicure.h"
#include "activities/view4_hand_nail_art.h"
#include "activities/view5_leg_cleaning.h"
#include "activities/view6_leg_waxing.h"
#include "activities/view7_pedicure.h"
#include "activities/view8_leg_nail_art.h"
#include "activity/decor/decor_scene.h"
#include "engine/draw_node.h"
#include "engine/platform/offscreen.h"
#include "menus/navigation.h"

namespace salon::testing {
namespace {

using Make = std::function<std::unique_ptr<engine::Scene>()>;

struct Frames : ::testing::Test {
  std::unique_ptr<engine::Offscreen> gl;
  std::unique_ptr<engine::Headless> app;
  void SetUp() override {
    std::string why;
    gl = engine::Offscreen::create(768, 1024, &why);
    if (!gl) GTEST_SKIP() << "no GL: " << why;
  }
  void TearDown() override {
    gl.reset();
    app.reset();
  }
  // The renderer is there before the first screen is built, as in the game.
  void launch(Make make) {
    gl.reset();
    app.reset();
    std::string why;
    gl = engine::Offscreen::create(768, 1024, &why);
    ASSERT_TRUE(gl) << why;
    resetSharedState();
    app = std::make_unique<engine::Headless>(engine::Headless::Options{{}, {}, 7});
    gl->attach(app->director());
    AppDelegate().applicationDidFinishLaunching(std::move(make));
  }
  engine::FrameStats frame() {
    app->step();
    gl->draw(app->director());
    return gl->renderer().stats();
  }
  engine::Node* screen() const { return app->director().runningScene()->children().front(); }
  SkinTonePopup& skinPopup() const {
    if (auto* a = dynamic_cast<ActivityScene*>(screen())) return a->skinPopup();
    return dynamic_cast<DecorScene*>(screen())->skinPopup();
  }
  void tapNode(engine::Node* n) { app->tap(n->parent()->convertToWorldSpace(n->position())); }
  void chooseTone(int tone) {
    tapNode(skinPopup().skin(tone));
    tapNode(skinPopup().doneButton());
    app->advance(0.5);
  }
};

const std::pair<const char*, Make> kScreens[] = {
    {"splash", [] { return makeSplashScreen(); }},
    {"main screen", [] { return makeMainScreen(); }},
    {"selection", [] { return makeSelectionScreen(); }},
    {"loading screen", [] { return makeLoadingScreen(); }},
    {"activity-choice popup", [] { return makeActivityChoicePopup(); }},
    {"exit popup", [] { return makeExitPopup(); }},
    {"hand cleaning", [] { return View1_HandCleaning::scene(); }},
    {"hand spa", [] { return View2_HandSpa::scene(); }},
    {"manicure", [] { return View3_Manicure::scene(); }},
    {"hand nail art", [] { return View4_HandNailArt::scene(); }},
    {"leg cleaning", [] { return View5_LegCleaning::scene(); }},
    {"leg waxing", [] { return View6_LegWaxing::scene(); }},
    {"pedicure", [] { return View7_Pedicure::scene(); }},
    {"leg nail art", [] { return View8_LegNailArt::scene(); }},
};

TEST_F(Frames, AScreensFirstFramesUploadNothingItWasAllUploadedWhileItWasBuilt) {
  for (const auto& [name, make] : kScreens) {
    SCOPED_TRACE(name);
    launch(make);
    // The first frame, and what comes in the next second (pages growing in, hints, the popup);
    // the loading screen's counter is text drawn anew as it counts, so only its first.
    int frames = std::string(name) == "loading screen" ? 1 : 60;
    for (int f = 0; f < frames; ++f) {
      engine::FrameStats s = frame();
      ASSERT_EQ(s.uploads, 0u) << "frame " << f;
      ASSERT_GT(s.drawCalls, 0u);
    }
  }
}

TEST_F(Frames, ChoosingAnotherSkinToneShowsItWithNoUpload) {
  for (Make make : {Make([] { return View1_HandCleaning::scene(); }), Make([] { return View4_HandNailArt::scene(); }),
                    Make([] { return View8_LegNailArt::scene(); })}) {
    launch(make);
    app->advance(0.5);
    for (int tone : {2, 3, 4}) {
      SCOPED_TRACE(tone);
      tapNode(skinPopup().skin(tone));
      EXPECT_EQ(frame().uploads, 0u);
    }
  }
}

// The heaviest moments the demo meets, each a frame's exact count of draw calls. They were
// 29-48 before the screens drew from atlas pages.
TEST_F(Frames, TheHeaviestMomentsTakeTheseManyDrawCalls) {
  struct Case {
    const char* name;
    Make make;
    std::function<void(Frames&)> to;
    uint32_t drawCalls;
  };
  const Case cases[] = {
      {"splash, the car on its way", [] { return makeSplashScreen(); }, [](Frames& t) { t.app->advance(2.8); }, 2},
      // The frame measured is the second one of a state standing still: the frame before took
      // the kept picture of its still part (everything drawn), this one puts it back in one call
      // and draws what lies above it.
      {"selection", [] { return makeSelectionScreen(); }, [](Frames& t) { t.app->advance(1.0); }, 3},
      // The picture of the paused scene and its dim, then the popup from the screen's one page.
      {"hand cleaning, skin-tone popup", [] { return View1_HandCleaning::scene(); }, [](Frames& t) { t.app->advance(0.9); }, 2},
      {"hand spa, skin-tone popup", [] { return View2_HandSpa::scene(); }, [](Frames& t) { t.app->advance(0.9); }, 2},
      {"manicure, skin-tone popup", [] { return View3_Manicure::scene(); }, [](Frames& t) { t.app->advance(0.9); }, 2},
      {"leg waxing, all fifty bubbles over the leg",
       [] { return View6_LegWaxing::scene(); },
       [](Frames& t) {
         t.app->advance(0.9);
         t.chooseTone(2);
         auto* wax = static_cast<View6_LegWaxing*>(t.screen());
         for (auto* b : wax->bubbles()) b->setOpacity(255);
       },
       // The kept background and leg, then what moves above them.
       3},
      {"hand nail art, a zoom view painted over five pasted nails",
       [] { return View4_HandNailArt::scene(); },
       [](Frames& t) {
         t.app->advance(0.9);
         t.chooseTone(2);
         auto* s = static_cast<View4_HandNailArt*>(t.screen());
         for (int k = 1; k <= 5; ++k) {
           t.app->tap(s->convertToWorldSpace(s->fingertipHint(k)->position()));
           t.app->advance(0.6);
           s->V4CloseZoomView();
         }
         t.app->tap(s->convertToWorldSpace(s->fingertipHint(3)->position()));
         t.app->advance(0.6);
         s->zoom(3).paint->drawSegment({300, 650}, {400, 700}, 50, {1, 0.2f, 0.5f, 1});
       },
       // Nothing of the hand view under the zoom view's opaque background, its kept picture
       // neither; the zoom view's background, finger and nail (kept once they stand still), the
       // polish clip (mask, canvas, clearing the mask) among the page's sprites, and no overlay
       // clip while no overlay is chosen.
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    launch(c.make);
    c.to(*this);
    frame();
    EXPECT_EQ(frame().drawCalls, c.drawCalls);
  }
}

}  // namespace
}  // namespace salon::testing
