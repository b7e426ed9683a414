#include <sys/stat.h>

#include "engine/progress_timer.h"
#include "menus/main_screen.h"
#include "menus/navigation.h"
#include "menus/vorna_loading_screen.h"
#include "menus_fixture.h"

namespace salon::testing {
namespace {

using engine::Vec2;

struct Splash : MenuFixture {
  VornaLoading_Screen* splash() const { return screenAs<VornaLoading_Screen>(); }
  // Steps until the bar has started; the game time it took.
  double untilBarStarts() {
    double t = 0;
    while (!splash()->isScheduled("progress_done") && t < 5) {
      app->step();
      t += engine::Headless::kFrame;
    }
    return t;
  }
  // Steps until the main screen replaces the splash; the ticks seen, frame by frame.
  std::vector<int> untilMainScreen(double limit, const std::function<void()>& eachFrame = {}) {
    std::vector<int> ticks;
    for (double t = 0; t < limit && splash(); t += engine::Headless::kFrame) {
      ticks.push_back(splash()->tickCount());
      EXPECT_LE(splash()->progressFill()->percentage(), 100);
      EXPECT_LE(splash()->tickCount(), 100);
      if (eachFrame) eachFrame();
      if (!splash()) break;
      app->step();
    }
    return ticks;
  }
  ino_t storeInode() const {
    struct stat st {};
    return ::stat(app->store().path().c_str(), &st) == 0 ? st.st_ino : 0;
  }
};

TEST_F(Splash, IsTheFirstSceneAndBuildsTheLogo) {
  startOn(makeFirstScene);
  ASSERT_NE(splash(), nullptr);
  EXPECT_EQ(splash()->tickCount(), 0);
  EXPECT_EQ(splash()->progressFill()->percentage(), 0);
  EXPECT_EQ(splash()->progressFill()->midpoint(), Vec2(0, 1));
  EXPECT_EQ(splash()->progressFill()->barChangeRate(), Vec2(1, 0));
  EXPECT_EQ(splash()->car()->position(), Vec2(184, 454));
  EXPECT_EQ(splash()->logoPiece(1)->position(), Vec2(315, 1881));
  EXPECT_EQ(app->audio().currentMusic(), "bg.mp3");
  // A whoosh at 0.5 s, a whoosh and the chime at 1.0 s, then nothing more.
  wait(0.45);
  EXPECT_EQ(plays("woosh-03.mp3"), 0);
  wait(0.1);
  EXPECT_EQ(plays("woosh-03.mp3"), 1);
  EXPECT_EQ(plays("Chime.mp3"), 0);
  wait(0.5);
  EXPECT_EQ(plays("woosh-03.mp3"), 2);
  EXPECT_EQ(plays("Chime.mp3"), 1);
  wait(3);
  EXPECT_EQ(plays("woosh-03.mp3"), 2);
  EXPECT_EQ(splash()->soundCount(), 2);
  // The pieces have landed: 1 and 2 hopped to their rest, 3 and 4 slid in from the sides.
  EXPECT_NEAR(splash()->logoPiece(1)->positionY(), 840, 0.5);
  EXPECT_NEAR(splash()->logoPiece(2)->positionY(), 835, 0.5);
  EXPECT_NEAR(splash()->logoPiece(1)->rotation(), 720, 1e-3);
  EXPECT_NEAR(splash()->logoPiece(3)->positionX(), 371, 0.5);
  EXPECT_NEAR(splash()->logoPiece(4)->positionX(), 382, 0.5);
}

TEST_F(Splash, TheBarStartsAfterTheLogoAndCrawlsWithoutAnAd) {
  startOn(makeSplashScreen);
  EXPECT_NEAR(untilBarStarts(), 2.2, 0.02);
  wait(0.55);
  EXPECT_EQ(splash()->tickCount(), 0);
  wait(0.1);
  EXPECT_EQ(splash()->tickCount(), 1);
  // The host is asked once a second and never says yes: 100 slow ticks.
  auto ticks = untilMainScreen(70);
  double seconds = 0.65 + double(ticks.size()) * engine::Headless::kFrame;
  EXPECT_NEAR(seconds, 60, 0.05);
  EXPECT_EQ(ticks.back(), 99) << "the main screen comes on the tick that reaches 100";
  EXPECT_NE(screenAs<MainScreen>(), nullptr);
  EXPECT_NEAR(double(host.count("isLoadinterstitialAd")), 60, 1);
  EXPECT_EQ(host.count("AppOpenMethod"), 1u);
}

TEST_F(Splash, AnInterstitialAlreadyLoadedIsNoticedAtTheFirstCheckOnly) {
  startOn(makeSplashScreen);
  host.answer("isLoadinterstitialAd", "YES");
  untilBarStarts();
  wait(0.97);
  EXPECT_EQ(host.count("isLoadinterstitialAd"), 0u);
  EXPECT_EQ(splash()->tickCount(), 1) << "still the slow tick";
  wait(0.055);  // 1.025 s: asked, and switched
  EXPECT_EQ(host.count("isLoadinterstitialAd"), 1u);
  EXPECT_EQ(splash()->tickCount(), 1);
  // From here a tick every 0.05 s, carrying on from tick 1; the check never runs again.
  for (int k = 1; k <= 10; ++k) {
    wait(0.05);
    EXPECT_EQ(splash()->tickCount(), 1 + k) << "fast tick " << k;
  }
  EXPECT_EQ(host.count("isLoadinterstitialAd"), 1u);
  auto ticks = untilMainScreen(10);
  // Tick 100 comes 1.0 + 99 x 0.05 s after the bar started.
  EXPECT_NEAR(1.525 + double(ticks.size()) * engine::Headless::kFrame, 5.95, 0.03);
  EXPECT_EQ(host.count("isLoadinterstitialAd"), 1u);
  EXPECT_EQ(host.count("AppOpenMethod"), 1u);
  EXPECT_NE(screenAs<MainScreen>(), nullptr);
}

TEST_F(Splash, TheCarRidesTheBarAndTheBarStopsAtAHundred) {
  startOn(makeSplashScreen);
  host.answer("isLoadinterstitialAd", "YES");
  untilBarStarts();
  VornaLoading_Screen* s = splash();
  float lastX = s->car()->positionX();
  int lastTick = 0;
  // Each tick moves the car 4.57 points on, applied by a move of no duration.
  for (double t = 0; t < 10 && splash(); t += engine::Headless::kFrame) {
    if (s->tickCount() != lastTick) {
      lastTick = s->tickCount();
      app->step();  // the move lands on the next frame
      if (!splash()) break;
      EXPECT_NEAR(s->car()->positionX() - lastX, 4.57, 1e-3);
      lastX = s->car()->positionX();
      EXPECT_EQ(s->progressFill()->percentage(), float(lastTick));
      continue;
    }
    app->step();
  }
  // The 100th tick replaces the splash in its own frame; the car had gone 99 steps before it.
  EXPECT_EQ(lastTick, 99);
  EXPECT_NEAR(lastX, 184 + 99 * 4.57, 1e-2);
  EXPECT_NE(screenAs<MainScreen>(), nullptr);
}

TEST_F(Splash, FirstLaunchRecordsTheFlagAndLaterLaunchesMayAskForARating) {
  struct Case {
    bool storedBefore;
    bool rateUs;
  };
  for (Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.storedBefore ? "second launch" : "first launch");
    startOn(makeSplashScreen);
    host.answer("isLoadinterstitialAd", "YES");
    if (c.storedBefore) app->store().setBool("FirstTimeRateUs", true);
    ino_t before = storeInode();
    untilMainScreen(20);
    ASSERT_NE(screenAs<MainScreen>(), nullptr);
    EXPECT_EQ(RateUsManage, c.rateUs);
    EXPECT_TRUE(app->store().getBool("FirstTimeRateUs"));
    // A flag already stored is only read: the file is not replaced.
    if (c.storedBefore) {
      EXPECT_EQ(storeInode(), before);
    }
  }
}

TEST_F(Splash, TapsChangeNothing) {
  auto run = [this](bool tapping) {
    startOn(makeSplashScreen);
    host.answer("isLoadinterstitialAd", "YES");
    int frame = 0;
    auto ticks = untilMainScreen(20, [&] {
      if (!tapping) return;
      // A child tapping all over: the bar, the car, the logo, the corners.
      Vec2 points[] = {{384, 445}, {184, 454}, {384, 700}, {10, 10}, {758, 1014}, {384, 512}};
      app->tap(points[frame++ % 6]);
    });
    return ticks;
  };
  auto quiet = run(false);
  auto tapped = run(true);
  // tap() steps two frames; compare the tick counts at equal game times.
  std::vector<int> quietAtTaps;
  for (size_t i = 0; i < quiet.size(); i += 3) quietAtTaps.push_back(quiet[i]);
  ASSERT_EQ(tapped.size(), quietAtTaps.size());
  EXPECT_EQ(tapped, quietAtTaps);
  EXPECT_NE(screenAs<MainScreen>(), nullptr);
}

}  // namespace
}  // namespace salon::testing
