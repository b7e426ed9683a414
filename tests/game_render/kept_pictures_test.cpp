// The real scenes drawn with their still parts kept as one picture and their strips clipped by a
// scissor box, frame by frame against the same frames drawn in full with the stencil: the same
// pixels, fewer draw calls, and the picture drawn again when the part under it changes.
#include <gtest/gtest.h>

#include "../game/game_fixture.h"
#include "activities/view1_hand_cleaning.h"
#include "activities/view2_hand_spa.h"
#include "activities/view4_hand_nail_art.h"
#include "activities/view6_leg_waxing.h"
#include "activities/view8_leg_nail_art.h"
#include "engine/draw_node.h"
#include "engine/draw_cache.h"
#include "engine/platform/offscreen.h"
#include "engine/render_texture.h"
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
  // The frame as it is, against the same frame with `n` shown (both drawn in full): hiding it
  // must change no pixel.
  void hidingChangesNothing(engine::Node* n, const std::string& what) {
    ASSERT_FALSE(n->isVisible()) << what;
    DrawCache::setEnabled(false);
    gl->draw(app->director());
    std::vector<uint8_t> hidden = gl->frame();
    n->setVisible(true);
    gl->draw(app->director());
    std::vector<uint8_t> shown = gl->frame();
    n->setVisible(false);
    DrawCache::setEnabled(true);
    size_t differ = 0;
    for (size_t i = 0; i < hidden.size(); ++i) differ += hidden[i] != shown[i];
    EXPECT_EQ(differ, 0u) << what;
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

// The nail art's zoom view covers the kept hand view: painting in it draws nothing of the hand,
// its own still background is kept instead, the same frames as drawn in full; back on the hand
// the hand is kept again.
TEST_F(KeptPictures, NailArtZoomViewOverTheKeptHand) {
  // The renderer there before the scene is built, as in the game: its images are on their atlas
  // pages then, the zoom view's background known to be opaque.
  std::string why;
  gl = engine::Offscreen::create(768, 1024, &why);
  if (!gl) GTEST_SKIP() << "no GL: " << why;
  resetSharedState();
  engine::Headless::Options o;
  o.seed = 7;
  app = std::make_unique<engine::Headless>(o);
  gl->attach(app->director());
  AppDelegate().applicationDidFinishLaunching([] { return View4_HandNailArt::scene(); });
  auto* s = screenAs<View4_HandNailArt>();
  wait(1.0);
  tapNode(s->skinPopup().skin(2));
  tapNode(s->skinPopup().doneButton());
  wait(0.5);
  settle("hand view");
  tapNode(s->fingertipHint(3));
  wait(0.6);
  ASSERT_TRUE(s->zoomOpen());
  int reused = 0;
  for (int i = 0; i < 20; ++i) {
    float x = 300 + float(i * 5);
    s->zoom(3).paint->drawSegment({x - 30, 650}, {x + 30, 710}, 50, {0.2f, 0.4f, 1, 1});
    app->step();
    reused += frameLikeFull("painting, frame " + std::to_string(i)) == Use::Reused;
    // Nothing of the hand, the picture taken included: the zoom view, its polish clip and the
    // stroke baked into the canvas.
    EXPECT_LE(keptCalls, 12u);
  }
  // The zoom view's background, finger and nail kept under the polish as it is painted.
  EXPECT_GE(reused, 17);
  s->V4CloseZoomView();
  app->step();
  frameLikeFull("pasted");
  settle("back on the hand");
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

// The hand spa and the leg waxing brush a full-screen snapshot off the skin: hidden while it
// holds nothing, kept under the tools with the rest once no stroke clears it, and while strokes
// clear it everything up to what it hides (the mask, the wax) is kept. Every frame the same as
// drawn in full.
TEST_F(KeptPictures, BrushSnapshotsBeforeDuringAndAfterStrokes) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<engine::Scene>()> make;
    int tool;
    // Lights the brush (the snapshot is taken), after the skin tone is chosen.
    std::function<void(ActivityScene*)> prepare;
    std::function<engine::RenderTexture*(ActivityScene*)> snapshot;
    std::function<std::vector<engine::Sprite*>(ActivityScene*)> markers;
    Vec2 strokeFrom, strokeTo;
  } cases[] = {
      {"hand spa", [] { return View2_HandSpa::scene(); }, 1, [](ActivityScene*) {},
       [](ActivityScene* a) { return static_cast<View2_HandSpa*>(a)->snapshot(); },
       [](ActivityScene* a) { return static_cast<View2_HandSpa*>(a)->markers(); }, {250, 520}, {500, 640}},
      {"leg waxing", [] { return View6_LegWaxing::scene(); }, 4,
       [](ActivityScene* a) {
         auto* w = static_cast<View6_LegWaxing*>(a);
         w->openPanel(2);
         w->setStep(4);
         w->V6ActiveTool(4);
       },
       [](ActivityScene* a) { return static_cast<View6_LegWaxing*>(a)->snapshot(); },
       [](ActivityScene* a) { return static_cast<View6_LegWaxing*>(a)->markers(); }, {300, 450}, {450, 750}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.make);
    if (!gl) return;
    wait(0.5);
    ActivityScene* a = activity();
    engine::RenderTexture* snap = c.snapshot(a);
    hidingChangesNothing(snap, "before the snapshot is taken");
    chooseSkin();
    c.prepare(a);
    for (int i = 0; i < 4; ++i) app->step();
    ASSERT_TRUE(snap->isVisible());
    settle("brush lit");
    EXPECT_TRUE(DrawCache::isKept(snap)) << "a snapshot standing still is kept with the rest";
    uint32_t stillCalls = keptCalls;
    // A stroke back and forth: the snapshot changes every frame, what lies under it is kept.
    aimTool(c.tool, c.strokeFrom);
    int reused = 0;
    for (int i = 0; i < 30; ++i) {
      float t = float(i % 10) / 10;
      if (i / 10 == 1) t = 1 - t;
      moveProbeTo(c.tool, c.strokeFrom + (c.strokeTo - c.strokeFrom) * t);
      app->step();
      reused += frameLikeFull("stroke, frame " + std::to_string(i)) == Use::Reused;
    }
    // (A marker passed changes the kept part too: it is drawn in full then.)
    EXPECT_GT(reused, 15);
    uint32_t strokeCalls = keptCalls;
    EXPECT_GT(strokeCalls, stillCalls) << "while strokes clear it the snapshot is drawn over the kept part";
    // The finger rests: a few frames later the cleared snapshot is kept again.
    for (int i = 0; i < 8; ++i) {
      app->step();
      frameLikeFull("finger resting, frame " + std::to_string(i));
    }
    EXPECT_EQ(frameLikeFull("finger rested"), Use::Reused);
    EXPECT_LT(keptCalls, strokeCalls) << "the cleared snapshot is in the picture again";
    // Every marker passed: the snapshot is cleared and hidden, and the work area kept alone.
    for (auto* m : c.markers(a)) {
      moveProbeTo(c.tool, m->position());
      app->step();
    }
    frameLikeFull("snapshot cleared");
    ASSERT_FALSE(snap->isVisible());
    EXPECT_FALSE(DrawCache::isKept(snap));
    hidingChangesNothing(snap, "after the snapshot is cleared");
    for (int i = 0; i < 20; ++i) {
      app->step();
      frameLikeFull("after the brush, frame " + std::to_string(i));
    }
  }
}

// The menus that keep their backgrounds, each for its first seconds (its opening motion and
// what moves over the kept part), frame by frame.
TEST_F(KeptPictures, MenusOpening) {
  struct Menu {
    const char* name;
    std::function<std::unique_ptr<engine::Scene>()> make;
    int frames = 90;  // the splash's logo lands after 2.2 s, then the bar fills over it
  } menus[] = {
      {"main screen", [] { return makeMainScreen(); }},
      {"activity choice", [] { return PlayArea_NewScreen::scene(); }},
      {"splash", [] { return makeSplashScreen(); }, 200},
  };
  for (const Menu& m : menus) {
    SCOPED_TRACE(m.name);
    open(m.make);
    if (!gl) return;
    int reused = 0;
    for (int i = 0; i < m.frames; ++i) {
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
