// The bridge against a real JVM: this process starts one, the Java test host (tests/jni/java)
// loads the game's library as a phone's activity would, and the game calls it through JNI.
// -Xcheck:jni is on and everything the JVM says is collected: a test passes only if the JVM had
// nothing to complain about (an unchecked exception, a leaked local reference, a bad call).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/app_delegate.h"
#include "app/shared_state.h"
#include "bridge/bridge.h"
#include "bridge/jni/jni_host.h"
#include "engine/headless.h"
#include "engine/log.h"
#include "menus/play_area_new_screen.h"

// The JVM keeps its own allocations to the end of the process; they are not ours to report.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\nleak:libzip.so\n";
}

using namespace salon;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// ---- the JVM ----------------------------------------------------------------------------------

std::mutex gSaidMutex;
std::string gSaid;  // what the JVM printed: warnings from -Xcheck:jni, exception traces

jint JNICALL collect(FILE*, const char* format, va_list args) {
  char line[4096];
  int n = vsnprintf(line, sizeof line, format, args);
  std::lock_guard<std::mutex> lock(gSaidMutex);
  gSaid += line;
  return n;
}
std::string takeSaid() {
  std::lock_guard<std::mutex> lock(gSaidMutex);
  return std::exchange(gSaid, {});
}

JavaVM* gVm = nullptr;
jclass gHostLog = nullptr;
jclass gRewardAds = nullptr;

JNIEnv* env() {
  JNIEnv* e = nullptr;
  return gVm && gVm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6) == JNI_OK ? e : nullptr;
}

// A test helper's own call into Java threw: that is the test's fault, so fail and tidy up.
void checkHelper(JNIEnv* e, const char* what) {
  jthrowable thrown = e->ExceptionOccurred();
  if (!thrown) return;
  e->ExceptionClear();
  std::string text = "?";
  jclass object = e->FindClass("java/lang/Object");
  jmethodID toString = e->GetMethodID(object, "toString", "()Ljava/lang/String;");
  auto s = static_cast<jstring>(e->CallObjectMethod(thrown, toString));
  if (!e->ExceptionCheck() && s) {
    if (const char* utf = e->GetStringUTFChars(s, nullptr)) {
      text = utf;
      e->ReleaseStringUTFChars(s, utf);
    }
  }
  e->ExceptionClear();
  if (s) e->DeleteLocalRef(s);
  e->DeleteLocalRef(object);
  e->DeleteLocalRef(thrown);
  ADD_FAILURE() << what << " threw in Java: " << text;
}

class Jvm : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string classPath = std::string("-Djava.class.path=") + SALON_TEST_HOST_JAR;
    std::string libraryPath = std::string("-Djava.library.path=") + SALON_JNI_LIBRARY_DIR;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>(libraryPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(collect)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = jint(std::size(options));
    args.options = options;
    JNIEnv* e = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&gVm, reinterpret_cast<void**>(&e), &args), JNI_OK);
    // The host activity's class loads the library; its JNI_OnLoad installs the JNI host.
    jclass activity = e->FindClass(host_class::kActivity);
    checkHelper(e, "loading the host activity");
    ASSERT_NE(activity, nullptr);
    e->DeleteLocalRef(activity);
    for (auto [name, slot] : {std::pair{"com/salon/host/HostLog", &gHostLog}, {host_class::kRewardAds, &gRewardAds}}) {
      jclass local = e->FindClass(name);
      checkHelper(e, name);
      ASSERT_NE(local, nullptr) << name;
      *slot = static_cast<jclass>(e->NewGlobalRef(local));
      e->DeleteLocalRef(local);
    }
  }
  void TearDown() override {
    if (gVm) gVm->DestroyJavaVM();
    gVm = nullptr;
  }
};
const auto* const kJvm = ::testing::AddGlobalTestEnvironment(new Jvm);

// ---- the test host's controls (tests/jni/java/com/salon/host/HostLog.java) -------------------

jmethodID hostLogMethod(JNIEnv* e, const char* name, const char* sig) {
  jmethodID m = e->GetStaticMethodID(gHostLog, name, sig);
  checkHelper(e, name);
  return m;
}

// No calls, no answers, nothing failing.
void resetHostLog() {
  JNIEnv* e = env();
  e->CallStaticVoidMethod(gHostLog, hostLogMethod(e, "reset", "()V"));
  checkHelper(e, "HostLog.reset");
}

// From now on queries of `method` answer `text`; null makes the Java method return null.
void answer(const char* method, const char* text) {
  JNIEnv* e = env();
  jstring m = e->NewStringUTF(method);
  jstring t = text ? e->NewStringUTF(text) : nullptr;
  e->CallStaticVoidMethod(gHostLog, hostLogMethod(e, "answer", "(Ljava/lang/String;Ljava/lang/String;)V"), m, t);
  checkHelper(e, "HostLog.answer");
  e->DeleteLocalRef(m);
  if (t) e->DeleteLocalRef(t);
}

// From now on `method` throws.
void fail(const char* method) {
  JNIEnv* e = env();
  jstring m = e->NewStringUTF(method);
  e->CallStaticVoidMethod(gHostLog, hostLogMethod(e, "fail", "(Ljava/lang/String;)V"), m);
  checkHelper(e, "HostLog.fail");
  e->DeleteLocalRef(m);
}

// The calls Java saw since the last take, "Class.method(args) on thread".
std::vector<std::string> takeCalls() {
  JNIEnv* e = env();
  auto text =
      static_cast<jstring>(e->CallStaticObjectMethod(gHostLog, hostLogMethod(e, "take", "()Ljava/lang/String;")));
  checkHelper(e, "HostLog.take");
  std::vector<std::string> lines;
  if (!text) return lines;
  const char* utf = e->GetStringUTFChars(text, nullptr);
  std::istringstream in(utf ? utf : "");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (utf) e->ReleaseStringUTFChars(text, utf);
  e->DeleteLocalRef(text);
  return lines;
}

int liveJavaThreadsNamed(const char* name) {
  JNIEnv* e = env();
  jstring n = e->NewStringUTF(name);
  jint count = e->CallStaticIntMethod(gHostLog, hostLogMethod(e, "threadsNamed", "(Ljava/lang/String;)I"), n);
  checkHelper(e, "HostLog.threadsNamed");
  e->DeleteLocalRef(n);
  return count;
}

// The rewarded-ad class calls our natives from a new Java thread, "reward sdk", and ends it.
void fireFromJavaThread(std::vector<const char*> which) {
  JNIEnv* e = env();
  jclass stringClass = e->FindClass("java/lang/String");
  jobjectArray names = e->NewObjectArray(jsize(which.size()), stringClass, nullptr);
  for (size_t i = 0; i < which.size(); ++i) {
    jstring s = e->NewStringUTF(which[i]);
    e->SetObjectArrayElement(names, jsize(i), s);
    e->DeleteLocalRef(s);
  }
  jstring thread = e->NewStringUTF("reward sdk");
  jmethodID fire = e->GetStaticMethodID(gRewardAds, "fireFromThread", "(Ljava/lang/String;[Ljava/lang/String;)V");
  checkHelper(e, "RewardAds.fireFromThread lookup");
  e->CallStaticVoidMethod(gRewardAds, fire, thread, names);
  checkHelper(e, "RewardAds.fireFromThread");
  e->DeleteLocalRef(thread);
  e->DeleteLocalRef(names);
  e->DeleteLocalRef(stringClass);
}

// ---- the fixture ------------------------------------------------------------------------------

// Which listener slots were called, and on which thread.
struct SlotLog : PluvexRewardListener {
  std::vector<std::string> calls;
  std::vector<std::thread::id> threads;
  void onRewardAdLoaded() override { note("loaded"); }
  void onRewardAdFailedToLoad() override { note("failed"); }
  void onUserEarnedReward() override { note("earned"); }
  void note(const char* slot) {
    calls.push_back(slot);
    threads.push_back(std::this_thread::get_id());
  }
};

struct JvmBridgeTest : ::testing::Test {
  engine::Headless app;
  SlotLog slots;

  void SetUp() override {
    ASSERT_NE(gVm, nullptr) << "no JVM";
    ASSERT_NE(jniHost(), nullptr) << "JNI_OnLoad did not run";
    ASSERT_EQ(host(), jniHost()) << "JNI_OnLoad installs the JNI host";
    resetHostLog();
    Pluvex::removePluvexRewardListener();
    resetSharedState();
    takeSaid();
  }
  void TearDown() override {
    Pluvex::removePluvexRewardListener();
    JNIEnv* e = env();
    EXPECT_FALSE(e->ExceptionCheck()) << "an exception was left pending";
    if (e->ExceptionCheck()) e->ExceptionClear();
    EXPECT_EQ(takeSaid(), "") << "the JVM complained";
  }
};

std::string on(const std::string& call, const char* thread = "main") { return call + " on " + thread; }

// ---- the calls --------------------------------------------------------------------------------

struct Operation {
  const char* name;
  std::function<void()> run;
  const char* javaCall;  // what the Java host records
};

std::vector<Operation> everyOperation() {
  return {
      {"isIconADLoaded", [] { Pluvex::isIconADLoaded(); }, "AdBridge.isIconLoaded()"},
      {"isInterstitalADLoaded", [] { Pluvex::isInterstitalADLoaded(); }, "AdBridge.isLoadinterstitialAd()"},
      {"getBannerHeight", [] { Pluvex::getBannerHeight(); }, "AdBridge.bannerHeight()"},
      {"showMoreApps", [] { Pluvex::showMoreApps(); }, "AdBridge.moreApps()"},
      {"showRewardAds", [] { Pluvex::showRewardAds(); }, "AdBridge.RewardVideoAD()"},
      {"showBannerAdsTop", [] { Pluvex::showBannerAdsTop(); }, "AdBridge.bannerAdTop()"},
      {"hideBannerAds", [] { Pluvex::hideBannerAds(); }, "AdBridge.hideBanner()"},
      {"showInterstitialAds", [] { Pluvex::showInterstitialAds(); }, "AdBridge.interstitialAd()"},
      {"hideRectangleBanner", [] { Pluvex::hideRectangleBanner(); }, "AdBridge.rectangleBannerHide()"},
      {"showRectangleBanner", [] { Pluvex::showRectangleBanner(5); }, "AdBridge.showRectangleBanner(5)"},
      {"showRectangleBanner -1", [] { Pluvex::showRectangleBanner(-1); }, "AdBridge.showRectangleBanner(-1)"},
      // On a 1080 x 1920 frame: 1.40625 by 1.875 pixels per point, truncated toward zero.
      {"showIconAd", [] { Pluvex::showIconAd(686, 96, 100, 100); }, "AdBridge.showIconAd(894,1646,140,187)"},
      {"showIconAd off the left", [] { Pluvex::showIconAd(10, 500, 100, 100); },
       "AdBridge.showIconAd(-56,888,140,187)"},
      {"hideIconAd", [] { Pluvex::hideIconAd(); }, "AdBridge.showIconAd(0,1920,0,0)"},
      {"RateGame", [] { AdSponsor::RateGame(); }, "SalonActivity.Review_Popup()"},
      {"AppOpenMethod", [] { AdSponsor::AppOpenMethod(); }, "SalonActivity.AppOpenMethod()"},
      {"showVideoSponsorAds", [] { AdSponsor::showVideoSponsorAds(); }, "SalonActivity.showVideoSponsorAdsMethod()"},
      {"showNativeAds", [] { QZNNativeJNI::showNativeAds(); }, "NativeAds.showNativeAds()"},
      {"hideNativeAds", [] { QZNNativeJNI::hideNativeAds(); }, "NativeAds.hideNativeAds()"},
  };
}

TEST_F(JvmBridgeTest, EveryOperationReachesItsJavaMethodWithItsArguments) {
  app.director().setFrameSize({1080, 1920});
  for (const Operation& op : everyOperation()) {
    SCOPED_TRACE(op.name);
    op.run();
    EXPECT_THAT(takeCalls(), ElementsAre(on(op.javaCall)));
  }
}

TEST_F(JvmBridgeTest, EveryLocalReferenceIsReleased) {
  // The main thread never returns to Java, so a leaked reference per call would pile up; past
  // 32 of them -Xcheck:jni says so, and the fixture fails.
  answer("isIconLoaded", "YES");
  answer("isLoadinterstitialAd", "NO");
  answer("bannerHeight", " 90");
  for (int round = 0; round < 40; ++round) {
    for (const Operation& op : everyOperation()) op.run();
  }
  EXPECT_EQ(takeCalls().size(), 40 * everyOperation().size());
}

// ---- the answers ------------------------------------------------------------------------------

TEST_F(JvmBridgeTest, QueriesConvertWhatJavaAnswers) {
  struct Case {
    const char* text;  // null: Java returns null
    bool throws;
    bool loaded;
    int bannerHeight;
  } cases[] = {
      {"YES", false, true, 0}, {"NO", false, false, 0},    {" 90", false, false, 90}, {"abc", false, false, 0},
      {"", false, false, 0},   {nullptr, false, false, 0}, {"YES", true, false, 0},   {"\t 7px", false, false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << (c.text ? c.text : "null") << '"' << (c.throws ? ", throwing" : ""));
    for (const char* method : {"isIconLoaded", "isLoadinterstitialAd", "bannerHeight"}) {
      answer(method, c.text);
      if (c.throws) fail(method);
    }
    EXPECT_EQ(Pluvex::isIconADLoaded(), c.loaded);
    EXPECT_EQ(Pluvex::isInterstitalADLoaded(), c.loaded);
    EXPECT_EQ(Pluvex::getBannerHeight(), c.bannerHeight);
    EXPECT_EQ(takeCalls().size(), 3u) << "each query reached Java once";
    if (c.throws) resetHostLog();
  }
}

// ---- what goes wrong ----------------------------------------------------------------------------

TEST_F(JvmBridgeTest, MissingMethodsAndThrowingMethodsAreSurvived) {
  const char* sdk = host_class::kAdBridge;
  answer("isIconLoaded", "YES");
  struct Case {
    const char* name;
    std::function<std::string()> run;  // a query's answer, or "" for the others
    bool reachesJava;
  } cases[] = {
      {"no such query", [=] { return host()->callString(sdk, "isRocketLoaded", host_sig::kString); }, false},
      {"no such call", [=] { return host()->callVoid(sdk, "launchRocket", host_sig::kVoid), std::string(); }, false},
      {"no such call (I)", [=] { return host()->callVoidInt(sdk, "launch", host_sig::kVoidInt, 1), std::string(); },
       false},
      {"no such call (IIII)",
       [=] { return host()->callVoidInts(sdk, "launch", host_sig::kVoidInts, 1, 2, 3, 4), std::string(); }, false},
      {"a call asked as a query", [=] { return host()->callString(sdk, "moreApps", host_sig::kString); }, false},
      {"a query asked as a call", [=] { return host()->callVoid(sdk, "isIconLoaded", host_sig::kVoid), std::string(); },
       false},
      {"a signature that does not fit the call",
       [=] { return host()->callVoidInt(sdk, "moreApps", host_sig::kVoid, 1), std::string(); }, false},
      {"no such class", [] { return host()->callString("com/salon/host/Rocket", "isIconLoaded", host_sig::kString); },
       false},
      {"the real query, for contrast", [=] { return host()->callString(sdk, "isIconLoaded", host_sig::kString); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.run(), c.reachesJava ? "YES" : "");
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_EQ(takeCalls().size(), c.reachesJava ? 1u : 0u);
  }

  // Every operation throwing in Java: each one still reached its method, queries gave their
  // defaults, and none left anything behind for the next.
  app.director().setFrameSize({1080, 1920});
  for (const char* method :
       {"isIconLoaded", "isLoadinterstitialAd", "bannerHeight", "moreApps", "RewardVideoAD", "bannerAdTop",
        "hideBanner", "interstitialAd", "rectangleBannerHide", "showRectangleBanner", "showIconAd", "Review_Popup",
        "AppOpenMethod", "showVideoSponsorAdsMethod", "showNativeAds", "hideNativeAds"})
    fail(method);
  for (const Operation& op : everyOperation()) {
    SCOPED_TRACE(op.name);
    op.run();
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_THAT(takeCalls(), ElementsAre(on(op.javaCall)));
  }
  EXPECT_FALSE(Pluvex::isIconADLoaded());
  EXPECT_FALSE(Pluvex::isInterstitalADLoaded());
  EXPECT_EQ(Pluvex::getBannerHeight(), 0);
}

TEST_F(JvmBridgeTest, AClassMissingAtLoadIsLeftOut) {
  std::vector<std::string> warned;
  static std::vector<std::string>* sink;
  sink = &warned;
  engine::log::setSink([](const std::string& line) { sink->push_back(line); });
  JniHost other(gVm, env(), {"com/salon/host/Rocket", host_class::kNativeAds});
  engine::log::setSink(nullptr);
  EXPECT_FALSE(env()->ExceptionCheck()) << "the ClassNotFound stays with us";
  EXPECT_THAT(warned, ElementsAre("host: no Java class com/salon/host/Rocket; its calls do nothing"));
  EXPECT_FALSE(other.hasClass("com/salon/host/Rocket"));
  EXPECT_TRUE(other.hasClass(host_class::kNativeAds));
  other.callVoid("com/salon/host/Rocket", "showNativeAds", host_sig::kVoid);
  other.callVoid(host_class::kNativeAds, "showNativeAds", host_sig::kVoid);
  EXPECT_THAT(takeCalls(), ElementsAre(on("NativeAds.showNativeAds()")));
}

// ---- threads ------------------------------------------------------------------------------------

TEST_F(JvmBridgeTest, ANativeThreadIsAttachedForItsCallsAndDetachedWhenItEnds) {
  constexpr const char* kName = "salon host calls";  // the name the JNI host gives the threads it attaches
  int whileRunning = -1;
  std::thread([&] {
    Pluvex::showMoreApps();
    Pluvex::hideBannerAds();  // the same attachment serves the next call
    whileRunning = liveJavaThreadsNamed(kName);
  }).join();
  EXPECT_EQ(whileRunning, 1);
  EXPECT_EQ(liveJavaThreadsNamed(kName), 0) << "the thread left the JVM as it ended";
  EXPECT_THAT(takeCalls(), ElementsAre(on("AdBridge.moreApps()", kName), on("AdBridge.hideBanner()", kName)));
}

TEST_F(JvmBridgeTest, RewardNotificationsFromAJavaThreadArriveOnTheMainThreadAtTheNextFrame) {
  Pluvex::setPluvexRewardListener(&slots);
  for (const char* which : {"loaded", "failed", "earned"}) {
    SCOPED_TRACE(which);
    slots = SlotLog();
    fireFromJavaThread({which});
    EXPECT_THAT(slots.calls, IsEmpty()) << "delivered before the next frame";
    app.step();
    EXPECT_THAT(slots.calls, ElementsAre(which));
    EXPECT_THAT(slots.threads, ElementsAre(std::this_thread::get_id()));
    app.step();
    EXPECT_EQ(slots.calls.size(), 1u) << "delivered twice";
  }
  EXPECT_THAT(takeCalls(), IsEmpty()) << "a notification asks nothing of the host";
}

TEST_F(JvmBridgeTest, LockManangeGoesFromFalseToTrue) {
  Pluvex::setPluvexRewardListener(&slots);
  EXPECT_FALSE(LockManange);
  fireFromJavaThread({"failed", "earned"});
  app.step();
  EXPECT_FALSE(LockManange) << "only a loaded video sets it";
  fireFromJavaThread({"loaded"});
  EXPECT_FALSE(LockManange) << "set on the main thread, at the next frame";
  app.step();
  EXPECT_TRUE(LockManange);
  fireFromJavaThread({"failed", "earned", "loaded"});
  app.step();
  EXPECT_TRUE(LockManange);
  EXPECT_THAT(slots.calls, ElementsAre("failed", "earned", "loaded", "failed", "earned", "loaded"));
}

TEST_F(JvmBridgeTest, ANotificationWithNoListenerCallsNothing) {
  fireFromJavaThread({"loaded", "failed", "earned"});
  app.step();
  Pluvex::setPluvexRewardListener(&slots);  // too late for those three
  app.step();
  EXPECT_THAT(slots.calls, IsEmpty());
  EXPECT_THAT(takeCalls(), IsEmpty());
  EXPECT_TRUE(LockManange) << "a loaded video is remembered even with nobody listening";
}

// ---- the game ---------------------------------------------------------------------------------

TEST_F(JvmBridgeTest, TheRealStartUpAndAScreenTalkToJava) {
  // The activity-choice popup asks whether the icon ad is ready and places it, on a phone frame.
  answer("isIconLoaded", "YES");
  app.director().setFrameSize({1080, 1920});
  AppDelegate().applicationDidFinishLaunching([] { return PlayArea_NewScreen::scene(); });
  app.advance(0.5);
  std::vector<std::string> calls = takeCalls();
  EXPECT_THAT(calls, Contains(on("AdBridge.isIconLoaded()")));
  // (80, 945) sized 100, the whole design shown 1080 x 1440 in the middle of the frame:
  // left 540 + (30 - 384) * 1.40625, top 960 - (995 - 512) * 1.40625.
  EXPECT_THAT(calls, Contains(on("AdBridge.showIconAd(42,280,140,140)")));
}

}  // namespace
