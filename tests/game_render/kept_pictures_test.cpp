// The real scenes drawn with their still parts kept as one picture and their strips clipped by a
// scissor box, frame by frame against the same frames drawn in full with the stencil: the same
// pixels, fewer draw calls, and the picture drawn again when the part under it changes.
#include <gtest/gtest.h>

#include "../game/game_fixture.h"
#include "activities/view1_hand_cleaning.h"
#include "activities/view6_leg_waxing.h"
#include "activities/view8_leg_nail_art.h"
#include "engine/draw_cache.h"
#include "engine/platform/offscreen.h"
#include "engine/ui.h"
#include "engine/label.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "menus/exit_popup_ad_view.h"
#include "menus/loading_screen.h"
#include "menus/navigation.h"
#include "menus/play_area_new_screen.h"

namespace salon::testing {
namespace {

using engine::DrawCache;
using engine::Vec2;
using Use = DrawCache::Use;

struct KeptPictures : GameFixture {
  std::unique_ptr<engine::Offscreen> gl;
  uint32_t keptCalls = 0, fullCalls = 0, keptQuads = 0;

  void SetUp() override {}
  void open(std::function<std::unique_ptr<engine::Scene>()> first) {
    // One game at a time: the one before goes first, its GL objects while the context lives.
    gl.reset();
    app.reset();
    std::string why;
    gl = engine::Offscreen::create(768, 1024, &why);
    if (!gl) GTEST_SKIP() << "no GL: " << why;
    start(std::move(first));
    gl->attach(app->director());
  }
  void TearDown() override {
    DrawCache::setEnabled(true);
    if (gl) gl->renderer().setRectClipsAsScissor(true);
    gl.reset();
    app.reset();
  }
  // A frame with both levers, then the same frame with neither: returns what the picture did.
  Use frameLikeFull(const std::string& what) {
    gl->draw(app->director());
    Use use = DrawCache::lastUse();
    keptCalls = gl->renderer().stats().drawCalls;
    keptQuads = gl->renderer().stats().quads;
    std::vector<uint8_t> kept = gl->frame();
    DrawCache::setEnabled(false);
    gl->renderer().setRectClipsAsScissor(false);
    gl->draw(app->director());
    fullCalls = gl->renderer().stats().drawCalls;
    std::vector<uint8_t> full = gl->frame();
    DrawCache::setEnabled(true);
    gl->renderer().setRectClipsAsScissor(true);
    size_t differ = 0;
    for (size_t i = 0; i < kept.size(); ++i) differ += kept[i] != full[i];
    EXPECT_EQ(differ, 0u) << what;
    return use;
  }
  void settle(const std::string& what) {
    for (int i = 0; i < 3; ++i) frameLikeFull(what);
    ASSERT_EQ(frameLikeFull(what), Use::Reused) << what;
  }
};

TEST_F(KeptPictures, HandCleaningUnderThePopupAndInPlay) {
  open([] { return View1_HandCleaning::scene(); });
  if (!gl) return;
  wait(1.0);
  // The paused activity and the dim: one quad under the popup.
  settle("popup open");
  EXPECT_LT(keptCalls + 15, fullCalls) << keptCalls << " against " << fullCalls;
  // A tone redraws the hand under the dim: the picture is taken again.
  tapNode(activity()->skinPopup().skin(3));
  EXPECT_EQ(frameLikeFull("tone chosen"), Use::Drawn);
  settle("tone chosen");
  // Done: from now on the background and the hand are kept, under the tools.
  tapNode(activity()->skinPopup().doneButton());
  app->step();
  settle("playing");
  EXPECT_LT(keptCalls, fullCalls);
  // A whole stroke of the cream over the spots, every frame the same as drawn in full.
  ActivityScene* a = activity();
  int progress = a->autoplayProgress(), reused = 0;
  down(a->slot(1));
  app->step();
  ASSERT_EQ(a->activeToolNumber(), 1);
  for (int i = 0; i < 40; ++i) {
    moveProbeTo(1, Vec2{200.0f + float(i * 10), 380.0f + float((i * 37) % 260)});
    app->step();
    reused += frameLikeFull("cream stroke, frame " + std::to_string(i)) == Use::Reused;
  }
  EXPECT_NE(a->autoplayProgress(), progress) << "the stroke creamed no spot";
  // The tool and the spots change over the hand; the hand itself stays kept.
  EXPECT_GT(reused, 35) << "last change under the kept part: "
                        << (DrawCache::changedLastFrame().empty() ? 0 : DrawCache::changedLastFrame().size());
  lift();
  for (int i = 0; i < 20; ++i) {
    app->step();
    frameLikeFull("after the stroke, frame " + std::to_string(i));
  }
}

TEST_F(KeptPictures, ExitPopupAndItsScrollingStrip) {
  open([] { return Exit_PopUp_Ad_View::scene(); });
  if (!gl) return;
  wait(1.0);
  settle("exit popup");
  auto* popup = screenAs<Exit_PopUp_Ad_View>();
  // The strip scrolls through a scissor box over the kept background and dim.
  engine::ScrollView* strip = popup->list();
  Vec2 at = strip->parent()->convertToWorldSpace(strip->position());
  app->touchDown(at);
  for (int i = 1; i <= 12; ++i) {
    app->touchMove(at - Vec2(float(i * 23), 0));
    app->step();
    EXPECT_EQ(frameLikeFull("strip dragged, frame " + std::to_string(i)), Use::Reused);
  }
  app->touchUp(at - Vec2(12 * 23, 0));
  for (int i = 0; i < 30; ++i) {
    app->step();
    frameLikeFull("strip gliding, frame " + std::to_string(i));
  }
  // The picture and the strip's scissor save the layers under the dim and the stencil passes.
  EXPECT_LT(keptCalls + 2, fullCalls) << keptCalls << " against " << fullCalls;
}

// The menus that keep their backgrounds, each for its first seconds (its opening motion and
// what moves over the kept part), frame by frame.
TEST_F(KeptPictures, MenusOpening) {
  struct Menu {
    const char* name;
    std::function<std::unique_ptr<engine::Scene>()> make;
  } menus[] = {
      {"main screen", [] { return makeMainScreen(); }},
      {"activity choice", [] { return PlayArea_NewScreen::scene(); }},
  };
  for (const Menu& m : menus) {
    SCOPED_TRACE(m.name);
    open(m.make);
    if (!gl) return;
    int reused = 0;
    for (int i = 0; i < 90; ++i) {
      app->step();
      reused += frameLikeFull(std::string(m.name) + ", frame " + std::to_string(i)) == Use::Reused;
    }
    EXPECT_GT(reused, 60);
  }
}

TEST_F(KeptPictures, SelectionWhileItsListGlides) {
  open([] { return makeSelectionScreen(); });
  if (!gl) return;
  // The list glides to its first row as the screen opens: the knob moves over the kept panel.
  int reused = 0;
  for (int i = 0; i < 90; ++i) {
    app->step();
    reused += frameLikeFull("opening, frame " + std::to_string(i)) == Use::Reused;
  }
  EXPECT_GT(reused, 80);
  EXPECT_LT(keptCalls + 3, fullCalls) << keptCalls << " against " << fullCalls;
}

// Each activity opens with its panel growing in behind the skin-tone popup: what lies under the
// panel stays kept while it grows, and everything under the dim once it stands.
TEST_F(KeptPictures, ActivitiesOpeningUnderThePopup) {
  struct Opening {
    const char* name;
    std::function<std::unique_ptr<engine::Scene>()> make;
  } openings[] = {
      {"hand cleaning", [] { return View1_HandCleaning::scene(); }},
      {"leg waxing", [] { return View6_LegWaxing::scene(); }},
      {"leg nail art", [] { return View8_LegNailArt::scene(); }},
  };
  for (const Opening& o : openings) {
    SCOPED_TRACE(o.name);
    open(o.make);
    if (!gl) return;
    int reused = 0;
    uint32_t growingQuads = 0;
    for (int i = 0; i < 70; ++i) {
      app->step();
      Use use = frameLikeFull(std::string(o.name) + ", frame " + std::to_string(i));
      reused += use == Use::Reused;
      if (i == 25) growingQuads = keptQuads;  // 0.42 s: every panel here is growing
    }
    // The panel grows from 0.3 s to 0.8 s: drawn in full only as the second picture is taken.
    EXPECT_GE(reused, 68) << "last change under the kept part: "
                          << (DrawCache::changedLastFrame().empty() ? 0 : DrawCache::changedLastFrame().size());
    // Standing, the panel lies under the picture too.
    EXPECT_LT(keptQuads, growingQuads);
  }
}

// The loading screen draws its still parts first so they are kept: the same picture as with the
// pulsing More button drawn right after the background, as the screen was first laid out.
TEST_F(KeptPictures, LoadingScreenKeepsItsStillPartsInTheSamePicture) {
  open([] { return makeLoadingScreen(); });
  if (!gl) return;
  auto* screen = screenAs<loading_screen>();
  ASSERT_NE(screen, nullptr);
  int reused = 0;
  for (int i = 0; i < 120; ++i) {
    app->step();
    reused += frameLikeFull("loading, frame " + std::to_string(i)) == Use::Reused;
  }
  // The strip's badges change their image now and then; the fill and the buttons never count.
  EXPECT_GT(reused, 80);
  // Background, bar frame, strip and the rest as built; the first layout put More second and
  // the strip last.
  std::vector<engine::Node*> built(screen->children().begin(), screen->children().end());
  ASSERT_EQ(built.size(), 8u);
  engine::Node *background = built[0], *frame = built[1];
  ASSERT_EQ(built[2], screen->strip());
  const std::vector<engine::Node*> first = {background,           screen->moreGamesButton(), frame,
                                            screen->bar(),        screen->percentageLabel(), screen->caption(),
                                            screen->videoButton(), screen->strip()};
  auto order = [](const std::vector<engine::Node*>& nodes) {
    for (size_t i = 0; i < nodes.size(); ++i) nodes[i]->setLocalZOrder(int(i));
  };
  order(built);
  for (int moment = 0; moment < 6; ++moment) {
    wait(0.17);  // through the buttons' pulses and the fill
    gl->draw(app->director());
    std::vector<uint8_t> now = gl->frame();
    order(first);
    DrawCache::setEnabled(false);
    gl->draw(app->director());
    std::vector<uint8_t> before = gl->frame();
    DrawCache::setEnabled(true);
    order(built);
    size_t differ = 0;
    for (size_t i = 0; i < now.size(); ++i) differ += now[i] != before[i];
    EXPECT_EQ(differ, 0u) << "moment " << moment;
  }
  EXPECT_GT(screen->bar()->percentage(), 0.0f);
}

}  // namespace
}  // namespace salon::testing
