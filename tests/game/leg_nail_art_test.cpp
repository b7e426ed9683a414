#include "activities/view8_leg_nail_art.h"
#include "app/helpers.h"
#include "activity/autoplay.h"
#include "activity/park.h"
#include "engine/store.h"
#include "game_fixture.h"
#include "menus/setting_panel.h"

namespace salon::testing {
namespace {

using engine::Sprite;
using engine::Vec2;

struct LegNailArt : GameFixture {
  bool rewardLoaded = false;
  std::vector<std::pair<std::string, int>> stored;
  void SetUp() override { open(); }
  void open() {
    app.reset();
    auto keys = stored;
    bool loaded = rewardLoaded;
    start([keys, loaded] {
      LockManange = loaded;
      for (auto& [k, v] : keys) engine::Director::instance().store().setInteger(k, v);
      return View8_LegNailArt::scene();
    });
  }
  View8_LegNailArt* scene() const { return screenAs<View8_LegNailArt>(); }
  void closePopup() {
    wait(0.6);
    tapNode(scene()->skinPopup().skin(1));
    tapNode(scene()->skinPopup().doneButton());
    wait(0.6);
  }
  void tapAndSettle(Sprite* s) {
    tap(s->position());
    wait(0.6);
  }
  void choose(int category, int item) {
    if (scene()->thumb(category)->scaleX() != 1) tapAndSettle(scene()->panelClose());
    tapAndSettle(scene()->thumb(category));
    int page = scene()->items().pageOf(item);
    for (int p = 1; p < page; ++p) tapAndSettle(scene()->panelNext());
    tapAndSettle(scene()->item(category, item));
  }
};

TEST_F(LegNailArt, BuildsWithItsOwnControlsAndTheBackKeyDoesNothing) {
  auto* s = scene();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->settingPanel()->levelButton()->position(), Vec2(708, 964));
  EXPECT_EQ(s->nextControl()->position(), Vec2(708, 764));
  EXPECT_EQ(s->exitControl()->position(), Vec2(708, 864));
  closePopup();
  EXPECT_FLOAT_EQ(s->thumb(1)->scaleX(), 1) << "the main panel is already showing";
  app->key(engine::KeyCode::Escape);
  app->step();
  EXPECT_EQ(scene(), s);
}

TEST_F(LegNailArt, PolishTintsTheNailsAndGlitterAndStickersSwap) {
  closePopup();
  auto* s = scene();
  choose(1, 13);
  EXPECT_EQ(s->nails()->color(), (engine::Color3B{0, 0, 0})) << "polish 13 is black";
  choose(2, 5);
  for (int k = 0; k < 10; ++k) {
    EXPECT_TRUE(s->glitter()[size_t(k)]->isVisible());
    EXPECT_FALSE(s->stickers()[size_t(k)]->isVisible());
  }
  EXPECT_EQ(s->glitter()[9]->file(), "V8_GlitterUse5.png");
  EXPECT_FLOAT_EQ(s->glitter()[9]->scaleX(), 0.45f);
  choose(3, 2);
  for (int k = 0; k < 10; ++k) {
    EXPECT_FALSE(s->glitter()[size_t(k)]->isVisible());
    EXPECT_TRUE(s->stickers()[size_t(k)]->isVisible());
  }
  choose(2, 1);
  EXPECT_TRUE(s->glitter()[0]->isVisible());
  EXPECT_FALSE(s->stickers()[0]->isVisible());
}

TEST_F(LegNailArt, GlitterHasFivePagesAndNextGreysOnTheLast) {
  closePopup();
  auto* s = scene();
  tapAndSettle(s->thumb(2));
  std::vector<int> shown;
  for (int p = 1; p <= 5; ++p) {
    int n = 0;
    for (int i = 1; i <= 28; ++i) n += s->item(2, i)->scaleX() == 1;
    shown.push_back(n);
    if (p < 5) tapAndSettle(s->panelNext());
  }
  EXPECT_EQ(shown, (std::vector<int>{6, 6, 6, 6, 4}));
  EXPECT_EQ(s->panelNext()->opacity(), 150);
  tapAndSettle(s->panelNext());
  EXPECT_EQ(s->page(), 5);
}

TEST_F(LegNailArt, NextLightsAfterAllSixCategoriesOnceEachAndReturnsToTheSelection) {
  closePopup();
  auto* s = scene();
  choose(1, 1);
  choose(1, 2);  // the same category again counts once
  for (int c = 2; c <= 5; ++c) choose(c, 1);
  EXPECT_FALSE(s->isFinished());
  choose(6, 2);
  EXPECT_TRUE(s->isFinished());
  EXPECT_TRUE(isInvitingTap(s->nextControl())) << "it breathes, inviting the tap";
  EXPECT_EQ(s->sandalFront()->file(), "V8_SandleFront2.png");
  LEVELNO = 7;
  tapAndSettle(s->nextControl());
  EXPECT_FALSE(isInvitingTap(s->nextControl()));
  wait(2.0);
  EXPECT_EQ(scene(), s) << "the celebration plays first";
  wait(1.0);
  EXPECT_EQ(Autoplay::screenName(app->director().runningScene()), "LevelScreen_New");
  EXPECT_EQ(LEVELNO, 7) << "left as it was";
}

TEST_F(LegNailArt, AStoredGlitterKeyUnlocksAllItsItems) {
  rewardLoaded = true;
  stored = {{"NailLegDecoKey1", 1}};
  open();
  for (int i = 1; i <= 28; ++i) EXPECT_FALSE(scene()->badge(2, i)->isVisible()) << i;
  EXPECT_TRUE(scene()->badge(3, 3)->isVisible()) << "stickers are still locked";
  EXPECT_FALSE(scene()->badge(3, 2)->isVisible()) << "but the first two are free";
}

}  // namespace
}  // namespace salon::testing
