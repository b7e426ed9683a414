#include "bridge/bridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bridge/desktop_host.h"
#include "bridge/recording_host.h"
#include "engine/headless.h"
#include "engine/node.h"

using namespace salon;
using engine::Vec2;

namespace {

// Remembers which listener slots were called, in order.
struct SlotLog : PluvexRewardListener {
  std::vector<std::string> calls;
  void onRewardAdLoaded() override { calls.push_back("loaded"); }
  void onRewardAdFailedToLoad() override { calls.push_back("failed"); }
  void onUserEarnedReward() override { calls.push_back("earned"); }
};

struct BridgeTest : ::testing::Test {
  engine::Headless app;
  RecordingHost rec;
  SlotLog slots;
  void SetUp() override {
    setHost(&rec);
    Pluvex::removePluvexRewardListener();
    LockManange = false;  // a fresh process, as far as these tests go
  }
  void TearDown() override {
    setHost(nullptr);
    Pluvex::removePluvexRewardListener();
  }
};

// ---- the calls ------------------------------------------------------------------------------

struct Operation {
  const char* name;
  std::function<void()> run;
  const char* cls;
  const char* method;
  const char* sig;
  std::vector<int> args;
};

std::vector<Operation> everyOperation() {
  const char* sdk = host_class::kAdBridge;
  const char* activity = host_class::kActivity;
  const char* native = host_class::kNativeAds;
  const char* text = "()Ljava/lang/String;";
  const char* none = "()V";
  return {
      {"isIconADLoaded", [] { Pluvex::isIconADLoaded(); }, sdk, "isIconLoaded", text, {}},
      {"isInterstitalADLoaded", [] { Pluvex::isInterstitalADLoaded(); }, sdk, "isLoadinterstitialAd", text, {}},
      {"getBannerHeight", [] { Pluvex::getBannerHeight(); }, sdk, "bannerHeight", text, {}},
      {"showMoreApps", [] { Pluvex::showMoreApps(); }, sdk, "moreApps", none, {}},
      {"showRewardAds", [] { Pluvex::showRewardAds(); }, sdk, "RewardVideoAD", none, {}},
      {"showBannerAdsTop", [] { Pluvex::showBannerAdsTop(); }, sdk, "bannerAdTop", none, {}},
      {"hideBannerAds", [] { Pluvex::hideBannerAds(); }, sdk, "hideBanner", none, {}},
      {"showInterstitialAds", [] { Pluvex::showInterstitialAds(); }, sdk, "interstitialAd", none, {}},
      {"hideRectangleBanner", [] { Pluvex::hideRectangleBanner(); }, sdk, "rectangleBannerHide", none, {}},
      {"showRectangleBanner", [] { Pluvex::showRectangleBanner(5); }, sdk, "showRectangleBanner", "(I)V", {5}},
      {"showIconAd", [] { Pluvex::showIconAd(686, 96, 100, 100); }, sdk, "showIconAd", "(IIII)V", {636, 878, 100, 100}},
      {"hideIconAd", [] { Pluvex::hideIconAd(); }, sdk, "showIconAd", "(IIII)V", {0, 1024, 0, 0}},
      {"RateGame", [] { AdSponsor::RateGame(); }, activity, "Review_Popup", none, {}},
      {"AppOpenMethod", [] { AdSponsor::AppOpenMethod(); }, activity, "AppOpenMethod", none, {}},
      {"showVideoSponsorAds",
       [] { AdSponsor::showVideoSponsorAds(); },
       activity,
       "showVideoSponsorAdsMethod",
       none,
       {}},
      {"showNativeAds", [] { QZNNativeJNI::showNativeAds(); }, native, "showNativeAds", none, {}},
      {"hideNativeAds", [] { QZNNativeJNI::hideNativeAds(); }, native, "hideNativeAds", none, {}},
  };
}

TEST_F(BridgeTest, EveryOperationCallsItsMethodOnce) {
  for (const Operation& op : everyOperation()) {
    SCOPED_TRACE(op.name);
    rec.clearCalls();
    op.run();
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0], (RecordingHost::Call{op.cls, op.method, op.sig, op.args}));
  }
}

TEST_F(BridgeTest, WithoutAHostNothingHappensAndQueriesSayNo) {
  rec.answer("isIconLoaded", "YES");
  rec.answer("isLoadinterstitialAd", "YES");
  rec.answer("bannerHeight", "50");
  setHost(nullptr);
  for (const Operation& op : everyOperation()) op.run();
  EXPECT_TRUE(rec.calls().empty());
  EXPECT_FALSE(Pluvex::isIconADLoaded());
  EXPECT_FALSE(Pluvex::isInterstitalADLoaded());
  EXPECT_EQ(Pluvex::getBannerHeight(), 0);
}

TEST_F(BridgeTest, ClassesAreDistinctAndTheRewardNativesFollowTheJniRule) {
  EXPECT_STRNE(host_class::kAdBridge, host_class::kActivity);
  EXPECT_STRNE(host_class::kAdBridge, host_class::kNativeAds);
  EXPECT_STRNE(host_class::kActivity, host_class::kNativeAds);
  struct Case {
    const char* symbol;
    const char* cls;
    const char* method;
    bool ok;
  } cases[] = {
      {"Java_com_salon_host_RewardAds_PluvexOnRewardADLoaded", host_class::kRewardAds, "PluvexOnRewardADLoaded", true},
      {"Java_com_salon_host_RewardAds_PluvexOnUserEarnedReward", host_class::kRewardAds, "PluvexOnUserEarnedReward",
       true},
      {"Java_com_salon_host_RewardAds_PluvexOnRewardADLoaded", "com/salon/host/Other", "PluvexOnRewardADLoaded", false},
      {"Java_com/salon/host/RewardAds_PluvexOnRewardADLoaded", host_class::kRewardAds, "PluvexOnRewardADLoaded", false},
      {"Java_com_salon_host_RewardAds_PluvexOnRewardADLoade", host_class::kRewardAds, "PluvexOnRewardADLoaded", false},
      {"Java_a_b_c_On_Loaded", "a/b/c", "On_Loaded", false},  // '_' would need escaping as "_1"
  };
  for (const Case& c : cases) EXPECT_EQ(isJniExportName(c.symbol, c.cls, c.method), c.ok) << c.symbol;
}

// ---- the answers ----------------------------------------------------------------------------

TEST_F(BridgeTest, LoadedQueriesAreTrueExactlyForYES) {
  struct Case {
    const char* text;
    bool yes;
  } cases[] = {{"YES", true},   {"NO", false},   {"", false},    {"yes", false},
               {"YES ", false}, {" YES", false}, {"YESS", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    rec.answer("isIconLoaded", c.text);
    rec.answer("isLoadinterstitialAd", c.text);
    EXPECT_EQ(Pluvex::isIconADLoaded(), c.yes);
    EXPECT_EQ(Pluvex::isInterstitalADLoaded(), c.yes);
  }
}

TEST_F(BridgeTest, BannerHeightIsTheLeadingDecimalNumber) {
  struct Case {
    const char* text;
    int height;
  } cases[] = {
      {"42", 42},
      {"  42", 42},
      {"\t\n 8", 8},
      {"abc", 0},
      {"", 0},
      {"12px", 12},
      {"4 2", 4},
      {"0050", 50},
      {"-5", -5},
      {"+7", 7},
      {"- 5", 0},
      {"+", 0},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"99999999999999999999", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-2147483649", INT_MIN},
      {"-99999999999999999999", INT_MIN},
  };
  std::vector<std::string> script;
  for (const Case& c : cases) script.push_back(c.text);
  rec.answerInTurn("bannerHeight", script);
  for (const Case& c : cases) EXPECT_EQ(Pluvex::getBannerHeight(), c.height) << '"' << c.text << '"';
  EXPECT_EQ(Pluvex::getBannerHeight(), 0) << "the script is used up: unanswered";
}

TEST_F(BridgeTest, IconAdRectangleInDevicePixelsTruncatedTowardZero) {
  struct Case {
    engine::Size frame;
    float x, y, w, h;
    std::vector<int> want;  // left, top, width, height
  } cases[] = {
      {{768, 1024}, 686, 96, 100, 100, {636, 878, 100, 100}},
      {{768, 1024}, 80, 945, 101, 101, {29, 28, 101, 101}},  // halves truncate, not round
      {{1080, 1920}, 686, 96, 100, 100, {894, 1646, 140, 187}},
      {{1080, 1920}, 10, 500, 100, 100, {-56, 888, 140, 187}},  // toward zero, not down
      {{1080, 1920}, 384, 1000, 100, 101, {469, -49, 140, 189}},
      {{720, 1280}, 384, 512, 200, 200, {266, 515, 187, 250}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height << " at " << c.x << "," << c.y);
    app.director().setFrameSize(c.frame);
    rec.clearCalls();
    Pluvex::showIconAd(c.x, c.y, c.w, c.h);
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].args, c.want);
  }
  // Hiding passes the empty rectangle at the design's bottom-left corner.
  app.director().setFrameSize({1080, 1920});
  rec.clearCalls();
  Pluvex::hideIconAd();
  EXPECT_EQ(rec.calls().at(0).args, (std::vector<int>{0, 1920, 0, 0}));
}

// ---- rewarded-video notifications -----------------------------------------------------------

struct Notification {
  const char* name;
  std::function<void()> send;
  const char* slot;
};

std::vector<Notification> everyNotification() {
  return {
      {"loaded", [] { notifyRewardAdLoaded(); }, "loaded"},
      {"failed", [] { notifyRewardAdFailedToLoad(); }, "failed"},
      {"earned", [] { notifyUserEarnedReward(); }, "earned"},
      {"JNI loaded", [] { Java_com_salon_host_RewardAds_PluvexOnRewardADLoaded(nullptr, nullptr); }, "loaded"},
      {"JNI failed", [] { Java_com_salon_host_RewardAds_PluvexOnRewardAdFailedToLoad(nullptr, nullptr); }, "failed"},
      {"JNI earned", [] { Java_com_salon_host_RewardAds_PluvexOnUserEarnedReward(nullptr, nullptr); }, "earned"},
  };
}

TEST_F(BridgeTest, NotificationsReachTheirSlotAtTheNextFrameFromAnyThread) {
  Pluvex::setPluvexRewardListener(&slots);
  EXPECT_EQ(pluvexRewardListener, &slots);
  for (bool otherThread : {false, true}) {
    for (const Notification& n : everyNotification()) {
      SCOPED_TRACE(testing::Message() << n.name << (otherThread ? " from another thread" : ""));
      slots.calls.clear();
      if (otherThread) {
        std::thread(n.send).join();
      } else {
        n.send();
      }
      EXPECT_TRUE(slots.calls.empty()) << "delivered before the next frame";
      app.step();
      EXPECT_EQ(slots.calls, std::vector<std::string>{n.slot});
      app.step();
      EXPECT_EQ(slots.calls.size(), 1u) << "delivered twice";
    }
  }
}

TEST_F(BridgeTest, NotificationsWithoutAListenerCallNothing) {
  // Removed before the post, and removed between the post and the frame that delivers it.
  for (bool removeLate : {false, true}) {
    Pluvex::setPluvexRewardListener(&slots);
    if (!removeLate) Pluvex::removePluvexRewardListener();
    for (const Notification& n : everyNotification()) n.send();
    if (removeLate) Pluvex::removePluvexRewardListener();
    EXPECT_EQ(pluvexRewardListener, nullptr);
    app.step();
    EXPECT_TRUE(slots.calls.empty()) << (removeLate ? "removed late" : "removed early");
  }
}

TEST_F(BridgeTest, LockManangeOnlyEverGoesFromFalseToTrue) {
  Pluvex::setPluvexRewardListener(&slots);
  notifyRewardAdFailedToLoad();
  notifyUserEarnedReward();
  app.step();
  EXPECT_FALSE(LockManange) << "only a loaded video sets it";
  notifyRewardAdLoaded();
  EXPECT_FALSE(LockManange) << "set on the main thread, at the next frame";
  app.step();
  EXPECT_TRUE(LockManange);
  for (auto send : {notifyRewardAdFailedToLoad, notifyUserEarnedReward, notifyRewardAdLoaded}) {
    send();
    app.step();
    EXPECT_TRUE(LockManange);
  }
  Pluvex::removePluvexRewardListener();
  EXPECT_TRUE(LockManange) << "dropping the listener keeps it";
}

TEST_F(BridgeTest, LoadedWithoutAListenerStillSetsLockManange) {
  std::thread(notifyRewardAdLoaded).join();
  app.step();
  EXPECT_TRUE(LockManange);
}

// ---- the desktop host -----------------------------------------------------------------------

// A running game that counts its frames and the touches it is given.
struct Game {
  int frames = 0;
  int touches = 0;
  explicit Game(engine::Director& d) {
    auto scene = std::make_unique<engine::Scene>();
    engine::Node* n = scene->add(std::make_unique<engine::Node>());
    n->schedule("count", [this](float) { ++frames; });
    engine::TouchListener l;
    l.onBegan = [this](engine::Touch&) {
      ++touches;
      return true;
    };
    d.eventDispatcher().addTouchListener(l, n);
    d.runWithScene(std::move(scene));
  }
};

struct DesktopHostTest : ::testing::Test {
  engine::Headless app;  // declared first, so the host goes before the director
  std::ostringstream out;
  Game game{app.director()};
  SlotLog slots;
  std::unique_ptr<DesktopHost> desktop;

  void start(bool ads) {
    DesktopHost::Options o;
    o.ads = ads;
    o.seed = 7;
    o.out = &out;
    desktop = std::make_unique<DesktopHost>(o);
    desktop->install(app.director());
    Pluvex::setPluvexRewardListener(&slots);
    LockManange = false;
  }
  void TearDown() override {
    Pluvex::removePluvexRewardListener();
    desktop.reset();
    EXPECT_EQ(host(), nullptr) << "the host uninstalls itself";
  }
  Vec2 centre(engine::Rect r) { return {r.midX(), r.midY()}; }
  // Five keys, most significant digit first.
  void type(int n) {
    std::string digits = std::to_string(n);
    for (char c : digits) app.tap(desktop->gateDigitButton(c - '0'));
  }
};

TEST_F(DesktopHostTest, WithoutAdsNothingShowsAndNothingIsAwaited) {
  start(false);
  EXPECT_EQ(host(), desktop.get());
  EXPECT_TRUE(Pluvex::isInterstitalADLoaded()) << "the splash must not wait for an ad";
  EXPECT_FALSE(Pluvex::isIconADLoaded());
  Pluvex::showBannerAdsTop();
  EXPECT_EQ(Pluvex::getBannerHeight(), 0);
  Pluvex::showInterstitialAds();
  Pluvex::showRewardAds();
  Pluvex::showRectangleBanner(5);
  QZNNativeJNI::showNativeAds();
  Pluvex::showIconAd(686, 96, 100, 100);
  AdSponsor::AppOpenMethod();
  EXPECT_EQ(desktop->modal(), DesktopHost::Modal::None);
  EXPECT_TRUE(desktop->iconAdBox().size.width == 0);
  app.advance(20);
  EXPECT_TRUE(slots.calls.empty()) << "no rewarded video ever loads";
  EXPECT_FALSE(LockManange);
  EXPECT_GE(game.frames, 1199) << "the game was never held";
  app.tap({384, 1000});
  EXPECT_EQ(game.touches, 1) << "no banner takes the top of the screen";
  EXPECT_EQ(desktop->requests().back(), "AppOpenMethod");
  EXPECT_EQ(out.str(), "");
}

TEST_F(DesktopHostTest, AppOpenRequestShowsNothingWithAds) {
  start(true);
  app.advance(4);
  AdSponsor::AppOpenMethod();
  EXPECT_EQ(desktop->modal(), DesktopHost::Modal::None);
  EXPECT_EQ(desktop->requests().back(), "AppOpenMethod");
}

TEST_F(DesktopHostTest, BannerHeightWhileTheBannerShowsAndTheBannerTakesItsTouches) {
  start(true);
  EXPECT_EQ(Pluvex::getBannerHeight(), 0) << "not asked for yet";
  Pluvex::showBannerAdsTop();
  EXPECT_EQ(Pluvex::getBannerHeight(), 100);
  app.tap({384, 1000});  // inside the 100 px strip at the top
  EXPECT_EQ(game.touches, 0);
  EXPECT_EQ(desktop->modal(), DesktopHost::Modal::ParentalGate) << "a tapped ad is a link out";
  app.key(engine::KeyCode::Back);
  EXPECT_EQ(desktop->modal(), DesktopHost::Modal::None);
  app.tap({384, 900});
  EXPECT_EQ(game.touches, 1) << "below the strip is the game's";
  Pluvex::hideBannerAds();
  EXPECT_EQ(Pluvex::getBannerHeight(), 0);
  app.tap({384, 1000});
  EXPECT_EQ(game.touches, 2);
}

TEST_F(DesktopHostTest, InterstitialIsReadyAfterItsDelayAndHoldsTheGameUntilClosed) {
  start(true);
  app.advance(2.9);
  EXPECT_FALSE(Pluvex::isInterstitalADLoaded());
  Pluvex::showInterstitialAds();
  EXPECT_EQ(desktop->modal(), DesktopHost::Modal::None) << "nothing to show yet";
  app.advance(0.2);
  EXPECT_TRUE(Pluvex::isInterstitalADLoaded());

  Pluvex::showInterstitialAds();
  ASSERT_EQ(desktop->modal(), DesktopHost::Modal::Interstitial);
  int framesBefore = game.frames;
  double gameTime = app.director().totalTime();
  app.advance(4.9);
  EXPECT_EQ(desktop->closeButtonBox().size.width, 0) << "no way out before 5 s";
  app.tap({384, 512});
  app.tap({678, 934});  // where the cross will be
  EXPECT_EQ(desktop->modal(), DesktopHost::Modal::Interstitial);
  app.advance(0.2);
  engine::Rect close = desktop->closeButtonBox();
  ASSERT_GT(close.size.width, 0);
  EXPECT_GE(close.size.width, 100) << "big enough for a finger";
  EXPECT_EQ(game.frames, framesBefore) << "the game is held under the ad";
  EXPECT_EQ(app.director().totalTime(), gameTime);
  EXPECT_EQ(game.touches, 0) << "touches go to the ad";
  EXPECT_FALSE(Pluvex::isInterstitalADLoaded()) << "the one loaded is on screen";

  app.tap(centre(close));
  EXPECT_EQ(desktop->modal(), DesktopHost::Modal::None);
  app.step();
  EXPECT_GT(game.frames, framesBefore) << "the game goes on";
  app.tap({384, 512});
  EXPECT_EQ(game.touches, 1);
  app.advance(3.1);
  EXPECT_TRUE(Pluvex::isInterstitalADLoaded()) << "the next one loads";
}

TEST_F(DesktopHostTest, AGameTouchUnderwayWhenTheAdOpensStaysTheGames) {
  start(true);
  app.advance(3.1);
  engine::Scene* scene = app.director().runningScene();
  int ended = 0;
  engine::TouchListener l;
  l.onBegan = [](engine::Touch&) { return true; };
  l.onEnded = [&](engine::Touch&) { ++ended; };
  app.director().eventDispatcher().addTouchListener(l, scene);
  app.touchDown({384, 512});
  Pluvex::showInterstitialAds();  // as a button that acts on touch down would
  app.step();
  app.touchUp({384, 512});
  EXPECT_EQ(ended, 1) << "the finger lifted is the game's to hear";
  EXPECT_EQ(desktop->modal(), DesktopHost::Modal::Interstitial);
}

TEST_F(DesktopHostTest, RewardedVideoLoadsThenPaysOutAfterItsRunOnTheMainThread) {
  start(true);
  EXPECT_FALSE(LockManange);
  ASSERT_TRUE(app.advanceUntil([&] { return !slots.calls.empty(); }, 3));
  EXPECT_EQ(slots.calls, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(LockManange);

  Pluvex::showRewardAds();
  ASSERT_EQ(desktop->modal(), DesktopHost::Modal::RewardVideo);
  int framesBefore = game.frames;
  app.advance(4.9);
  EXPECT_EQ(slots.calls.size(), 1u) << "no reward before the video has run";
  EXPECT_EQ(game.frames, framesBefore);
  app.advance(0.2);
  EXPECT_EQ(slots.calls, (std::vector<std::string>{"loaded", "earned"}));
  EXPECT_EQ(desktop->modal(), DesktopHost::Modal::None);

  // The next one loads; closed early it pays nothing.
  ASSERT_TRUE(app.advanceUntil([&] { return desktop->rewardReady(); }, 3));
  app.step();
  Pluvex::showRewardAds();
  app.advance(1);
  app.tap(centre(desktop->closeButtonBox()));
  EXPECT_EQ(desktop->modal(), DesktopHost::Modal::None);
  app.advance(10);
  EXPECT_EQ(std::count(slots.calls.begin(), slots.calls.end(), "earned"), 1);
  EXPECT_TRUE(LockManange);
}

TEST_F(DesktopHostTest, RewardedVideoThatFailsToLoadSaysSoAndNeverShows) {
  DesktopHost::Options o;
  o.ads = true;
  o.rewardFailsToLoad = true;
  desktop = std::make_unique<DesktopHost>(o);
  desktop->install(app.director());
  Pluvex::setPluvexRewardListener(&slots);
  LockManange = false;
  app.advance(3);
  EXPECT_EQ(slots.calls, std::vector<std::string>{"failed"});
  EXPECT_FALSE(LockManange);
  Pluvex::showRewardAds();
  EXPECT_EQ(desktop->modal(), DesktopHost::Modal::None);
}

TEST_F(DesktopHostTest, IconAdIsLoadedAndDrawnWhereTheGameAsks) {
  start(true);
  EXPECT_TRUE(Pluvex::isIconADLoaded());
  // Exact fit, then show-all with bars at the sides and above and below.
  struct Case {
    engine::Size frame;
    engine::FitPolicy fit;
  };
  for (Case c : {Case{{768, 1024}, engine::FitPolicy::ExactFit}, Case{{1080, 1920}, engine::FitPolicy::ExactFit},
                 Case{{1000, 500}, engine::FitPolicy::ShowAll}, Case{{1080, 1920}, engine::FitPolicy::ShowAll}}) {
    SCOPED_TRACE(c.frame.width);
    app.director().setDesignResolution({768, 1024}, c.fit);
    app.director().setFrameSize(c.frame);
    Pluvex::showIconAd(686, 96, 100, 100);
    engine::Rect box = desktop->iconAdBox();
    // Within two device pixels: the host's rectangle is truncated to whole pixels.
    float tol = std::max(1.0f, 2 / app.director().scaleY());
    EXPECT_NEAR(box.midX(), 686, tol);
    EXPECT_NEAR(box.midY(), 96, tol);
    EXPECT_NEAR(box.size.width, 100, tol);
    EXPECT_NEAR(box.size.height, 100, tol);
    Pluvex::hideIconAd();
    EXPECT_EQ(desktop->iconAdBox().size.width, 0);
  }
}

struct LinkCase {
  const char* name;
  std::function<void()> ask;
  const char* line;
};

std::vector<LinkCase> everyLinkOut() {
  return {
      {"more apps", [] { Pluvex::showMoreApps(); }, "host: would open more-apps page\n"},
      {"video sponsor", [] { AdSponsor::showVideoSponsorAds(); }, "host: would open video sponsor page\n"},
  };
}

TEST_F(DesktopHostTest, LinksOutWaitForTheParentalGateWithAndWithoutAds) {
  for (bool ads : {false, true}) {
    start(ads);
    for (const LinkCase& link : everyLinkOut()) {
      SCOPED_TRACE(testing::Message() << link.name << (ads ? " with ads" : ""));
      out.str("");
      link.ask();
      ASSERT_EQ(desktop->modal(), DesktopHost::Modal::ParentalGate);
      int framesBefore = game.frames;
      app.advance(10);
      app.tap({384, 1000});
      int asked = desktop->gateNumber();
      type(asked == 99999 ? 10000 : asked + 1);  // a wrong answer: locked, still closed
      EXPECT_EQ(out.str(), "");
      EXPECT_EQ(desktop->modal(), DesktopHost::Modal::ParentalGate);
      EXPECT_TRUE(desktop->gate().locked(desktop->clock()));
      type(asked);  // the keys do not answer while locked, not even the right number
      EXPECT_EQ(out.str(), "");
      EXPECT_TRUE(desktop->gate().typed().empty());
      EXPECT_EQ(game.frames, framesBefore);
      EXPECT_EQ(game.touches, 0);
      app.advance(ParentalGate::kFirstLock);
      EXPECT_FALSE(desktop->gate().locked(desktop->clock()));
      EXPECT_NE(desktop->gateNumber(), asked) << "a new number after the lock";
      type(desktop->gateNumber());
      EXPECT_EQ(out.str(), link.line);
      EXPECT_EQ(desktop->modal(), DesktopHost::Modal::None);
    }
  }
}

TEST_F(DesktopHostTest, CancellingTheGateReturnsToTheGameUnchanged) {
  struct Way {
    const char* name;
    std::function<void(DesktopHostTest&)> cancel;
  } ways[] = {
      {"cross",
       [](DesktopHostTest& t) {
         t.app.touchDown(t.desktop->gateCancelButton());
         t.app.step();
         t.app.touchUp(t.desktop->gateCancelButton());
       }},
      {"back key", [](DesktopHostTest& t) { t.app.key(engine::KeyCode::Back); }},
  };
  start(false);
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Pluvex::showMoreApps();
    app.tap(desktop->gateDigitButton(1));  // half an answer
    int framesBefore = game.frames;
    way.cancel(*this);
    EXPECT_EQ(desktop->modal(), DesktopHost::Modal::None);
    EXPECT_EQ(game.frames, framesBefore);
    EXPECT_EQ(game.touches, 0);
    app.step();
    EXPECT_EQ(game.frames, framesBefore + 1);
    app.tap({384, 512});
    EXPECT_EQ(game.touches, 1);
    game.touches = 0;
  }
  EXPECT_EQ(out.str(), "");
}

TEST_F(DesktopHostTest, TappedAdsOpenTheAdvertiserOnlyThroughTheGate) {
  start(true);
  Pluvex::showIconAd(686, 96, 100, 100);
  app.tap({686, 96});
  ASSERT_EQ(desktop->modal(), DesktopHost::Modal::ParentalGate);
  EXPECT_EQ(out.str(), "");
  type(desktop->gateNumber());
  EXPECT_EQ(out.str(), "host: would open advertiser page\n");
  EXPECT_EQ(game.touches, 0);
}

TEST_F(DesktopHostTest, EachWrongAnswerInARowLocksTwiceAsLongAndClosingDoesNotEndTheLock) {
  start(false);
  Pluvex::showMoreApps();
  const double expected[] = {5, 10, 20, 40, 60, 60};
  for (double wait : expected) {
    SCOPED_TRACE(wait);
    int asked = desktop->gateNumber();
    type(asked == 99999 ? 10000 : asked + 1);
    double left = desktop->gate().lockedUntil() - desktop->clock();
    EXPECT_NEAR(left, wait, 0.02);  // the tap's last frame has passed
    // Closed and opened again at once: still locked, for the same time.
    app.key(engine::KeyCode::Back);
    ASSERT_EQ(desktop->modal(), DesktopHost::Modal::None);
    Pluvex::showMoreApps();
    EXPECT_TRUE(desktop->gate().locked(desktop->clock()));
    EXPECT_NEAR(desktop->gate().lockedUntil() - desktop->clock(), left, 1e-6);
    app.advance(wait);
  }
  type(desktop->gateNumber());
  EXPECT_EQ(out.str(), "host: would open more-apps page\n");
  // A right answer starts the count again.
  Pluvex::showMoreApps();
  type(desktop->gateNumber() == 99999 ? 10000 : desktop->gateNumber() + 1);
  EXPECT_NEAR(desktop->gate().lockedUntil() - desktop->clock(), ParentalGate::kFirstLock, 0.02);
}

TEST_F(DesktopHostTest, ARatingRequestOnAScreenThatIsNotChoosingShowsNothing) {
  for (bool ads : {false, true}) {
    SCOPED_TRACE(ads ? "with ads" : "kid-safe");
    start(ads);
    AdSponsor::RateGame();
    app.advance(3);
    EXPECT_EQ(desktop->modal(), DesktopHost::Modal::None);
    EXPECT_EQ(desktop->ratingPending(), ads) << "kept only where it can be shown later";
    EXPECT_EQ(std::count(desktop->requests().begin(), desktop->requests().end(), "Review_Popup"), 1);
    app.tap({384, 512});
    EXPECT_EQ(game.touches, 1) << "the game plays on";
    game.touches = 0;
  }
}

}  // namespace
