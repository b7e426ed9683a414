#include "engine/particles.h"
#include "engine/random.h"
#include "menus/level_screen_new.h"
#include "menus/main_screen.h"
#include "menus/navigation.h"
#include "menus_fixture.h"

namespace salon::testing {
namespace {

using engine::Vec2;

struct Main : MenuFixture {
  MainScreen* mainScreen() const { return screenAs<MainScreen>(); }
  void open(bool iconAd = false) {
    startOn([this, iconAd] {
      host.answer("isIconLoaded", iconAd ? "YES" : "NO");
      return makeMainScreen();
    });
    app->step();  // the listeners come one frame after the build
  }
  int bursts() const {
    int n = 0;
    for (auto* c : screen()->children()) n += dynamic_cast<engine::ParticleSystem*>(c) && c->localZOrder() == 100;
    return n;
  }
};

TEST_F(Main, BuildsWithTheMenuMusicAndTheLayout) {
  open();
  MainScreen* m = mainScreen();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(app->audio().currentMusic(), "Main_Bg.mp3");
  auto calls = host.methods();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0], "hideBanner");
  EXPECT_EQ(calls[1], "isIconLoaded");
  EXPECT_EQ(calls[2], "showIconAd") << "hidden: the icon ad is asked away";
  EXPECT_EQ(m->playButton()->position(), Vec2(628, 552));
  EXPECT_EQ(m->playButton()->opacity(), 255);
  EXPECT_NEAR(m->videoButton()->scale(), 0.5f, 0.01);
  EXPECT_EQ(m->iconAdFrame()->position(), Vec2(686, 86 + 100000));
}

TEST_F(Main, AnIconAdShowsOnlyIfLoadedWhenBuilt) {
  struct Case {
    bool loaded;
    Vec2 frame;
  };
  for (Case c : {Case{true, {686, 86}}, Case{false, {686, 86 + 100000}}}) {
    SCOPED_TRACE(c.loaded ? "loaded" : "not loaded");
    open(c.loaded);
    host.answer("isIconLoaded", "YES");  // one that loads later changes nothing here
    wait(3);
    EXPECT_EQ(mainScreen()->iconAdFrame()->position(), c.frame);
    EXPECT_EQ(host.count("isIconLoaded"), 1u);
  }
  // The frame breathes between 1.0 and 1.1.
  float lo = 2, hi = 0;
  for (int i = 0; i < 60; ++i) {
    wait(1.0 / 60);
    lo = std::min(lo, mainScreen()->iconAdFrame()->scale());
    hi = std::max(hi, mainScreen()->iconAdFrame()->scale());
  }
  EXPECT_NEAR(lo, 1.0, 0.01);
  EXPECT_NEAR(hi, 1.1, 0.01);
}

TEST_F(Main, ADoubleTapOnPlayGivesOneBurstOnePopAndOneSceneChange) {
  struct Case {
    const char* name;
    double secondTapAfter;  // seconds after the first tap
  };
  const Case cases[] = {
      {"same frame", 0},
      {"during the hold-off", 0.3},
      {"after the hold-off", 0.85},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    MainScreen* m = mainScreen();
    Vec2 play = centre(m->playButton());
    float peak = 0;
    app->touchDown(play);
    app->touchUp(play);
    EXPECT_EQ(m->playButton()->opacity(), 254);
    EXPECT_FALSE(app->director().eventDispatcher().isEnabled());
    for (double t = 0; t < c.secondTapAfter; t += engine::Headless::kFrame) {
      app->step();
      peak = std::max(peak, m->playButton()->scale());
    }
    app->touchDown(play);
    app->touchUp(play);
    EXPECT_EQ(plays("button.mp3"), 1);
    EXPECT_EQ(plays("ParticleSound.mp3"), 1);
    EXPECT_EQ(bursts(), 1);
    // Input comes back at 0.8 s, the selection screen at 1.0 s.
    for (int frame = 0; frame < 600; ++frame) {
      app->step();
      if (screenAs<MainScreen>() != m) break;
      peak = std::max(peak, m->playButton()->scale());
    }
    EXPECT_NEAR(peak, 1.1, 1e-3) << "one pop, from 1.0";
    EXPECT_EQ(sceneChanges, 1);
    EXPECT_NE(screenAs<LevelScreen_New>(), nullptr);
    wait(2);
    EXPECT_EQ(sceneChanges, 1);
  }
}

TEST_F(Main, PlayHoldsTouchOffForPointEightSecondsAndChangesAtOneSecond) {
  open();
  MainScreen* m = mainScreen();
  app->touchDown(centre(m->playButton()));
  app->touchUp(centre(m->playButton()));
  wait(0.78);
  EXPECT_FALSE(app->director().eventDispatcher().isEnabled());
  wait(0.04);
  EXPECT_TRUE(app->director().eventDispatcher().isEnabled());
  EXPECT_EQ(screenAs<MainScreen>(), m);
  wait(0.16);
  EXPECT_EQ(screenAs<MainScreen>(), m);
  wait(0.04);
  EXPECT_NE(screenAs<LevelScreen_New>(), nullptr);
}

TEST_F(Main, VideoAndMoreGamesAskTheHostAndStay) {
  open();
  MainScreen* m = mainScreen();
  for (int i = 0; i < 3; ++i) {
    app->tap(centre(m->videoButton()));
    app->tap(centre(m->moreGamesButton()));
    wait(0.7);
  }
  EXPECT_EQ(host.count("showVideoSponsorAdsMethod"), 3u);
  EXPECT_EQ(host.count("moreApps"), 3u);
  EXPECT_EQ(plays("button.mp3"), 6);
  EXPECT_EQ(screenAs<MainScreen>(), m);
  EXPECT_EQ(m->playButton()->opacity(), 255);
  EXPECT_EQ(sceneChanges, 0);
  EXPECT_NEAR(m->moreGamesButton()->scale(), 1.0, 1e-4) << "each pop returns to where it began";
}

TEST_F(Main, TheBackKeyEndsTheGame) {
  open();
  app->key(engine::KeyCode::Enter);
  EXPECT_FALSE(app->director().hasEnded());
  app->key(engine::KeyCode::Escape);
  EXPECT_TRUE(app->director().hasEnded());
}

TEST_F(Main, TheTitleBreathesWithOneDelayDrawnPerVisit) {
  // The delay comes from the game's random source: the first draw of this run.
  engine::Random same(7);
  double expected = 0.1 + 0.2 * double(same.next32()) / 4294967295.0;
  open();
  MainScreen* m = mainScreen();
  double d = m->titleBreathDelay();
  EXPECT_NEAR(d, expected, 1e-6);
  EXPECT_GE(d, 0.1);
  EXPECT_LE(d, 0.3);
  // Every cycle waits d at full size, shrinks to 0.9 over a second and grows back over one.
  double cycle = d + 2.0, t = engine::Headless::kFrame;
  for (int k = 0; k < 3; ++k) {
    double start = k * cycle;
    wait(start + d * 0.5 - t);
    t = start + d * 0.5;
    EXPECT_NEAR(m->title()->scale(), 1.0, 1e-4) << "cycle " << k;
    wait(start + d + 1.0 - t);
    t = start + d + 1.0;
    EXPECT_NEAR(m->title()->scale(), 0.9, 0.01) << "cycle " << k;
  }
  // Another visit draws again.
  app->director().replaceScene(makeMainScreen());
  app->step();
  ASSERT_NE(mainScreen(), m);
  EXPECT_NE(mainScreen()->titleBreathDelay(), float(d));
  EXPECT_GE(mainScreen()->titleBreathDelay(), 0.1f);
  EXPECT_LE(mainScreen()->titleBreathDelay(), 0.3f);
}

}  // namespace
}  // namespace salon::testing
