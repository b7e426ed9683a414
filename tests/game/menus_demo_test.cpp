// The whole game as the demo plays it: splash, main screen, selection, all eight activities
// through their Next controls and the loading screens, and the selection for those no Next leads
// to; twice on one data folder, as two launches of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "activity/autoplay.h"
#include "app/app_delegate.h"
#include "app/shared_state.h"
#include "bridge/desktop_host.h"
#include "engine/headless.h"
#include "engine/store.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "menus/level_screen_new.h"
#include "menus/loading_screen.h"

namespace salon::testing {
namespace {

namespace fs = std::filesystem;

struct Launch {
  std::vector<std::string> lines;
  std::string failure;
  std::vector<std::string> hostRequests;
  bool rateUs = false;
  bool finished = false;
  int gatesTurnedAway = 0;
  int newTagsAtFirstSelection = -1;
  std::vector<int> firstLoadingStrip;  // activity numbers, left to right
};

// One launch of the game process, headless, with the desktop host as `salon --demo --headless`
// has it (no ads), played by the autoplay player until it has nothing more to play.
Launch launch(const fs::path& dataDir, uint64_t seed) {
  resetSharedState();
  Launch out;
  engine::Headless::Options o;
  o.dataDir = dataDir;
  o.seed = seed;
  engine::Headless app(o);
  DesktopHost::Options ho;
  ho.seed = seed;
  DesktopHost host(ho);
  host.install(app.director());
  Autoplay player(
      {[&](const std::string& l) { out.lines.push_back(l); }, [&](const std::string& r) { out.failure = r; }}, seed);
  AppDelegate delegate;
  delegate.applicationDidFinishLaunching();
  for (double t = 0; t < 1200 && !player.finished() && out.failure.empty(); t += engine::Headless::kFrame) {
    app.step();
    engine::Scene* running = app.director().runningScene();
    engine::Node* shown = running && !running->children().empty() ? running->children().front() : nullptr;
    if (auto* sel = dynamic_cast<LevelScreen_New*>(shown); sel && out.newTagsAtFirstSelection < 0) {
      out.newTagsAtFirstSelection = 0;
      for (int n = 1; n <= 8; ++n) out.newTagsAtFirstSelection += sel->newTag(n)->isVisible();
    }
    if (auto* l = dynamic_cast<loading_screen*>(shown); l && out.firstLoadingStrip.empty()) {
      std::vector<std::pair<float, int>> at;
      for (int n = 1; n <= 8; ++n) at.push_back({l->button(n)->positionX(), n});
      std::sort(at.begin(), at.end());
      for (auto& [x, n] : at) out.firstLoadingStrip.push_back(n);
    }
    // A link out waits behind the host's parental gate; a child turns it away.
    if (host.modal() == DesktopHost::Modal::ParentalGate) {
      app.tap(host.gateCancelButton());
      ++out.gatesTurnedAway;
      continue;
    }
    player.tick(engine::Headless::kFrame);
  }
  out.finished = player.finished();
  out.rateUs = RateUsManage;
  out.hostRequests = host.requests();
  host.uninstall();
  return out;
}

struct Demo : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("salon-demo-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  static size_t count(const std::vector<std::string>& v, const std::string& s) {
    return size_t(std::count(v.begin(), v.end(), s));
  }
};

TEST_F(Demo, PlaysAllEightActivitiesAndCountsThePlaysAcrossLaunches) {
  Launch first = launch(dir, 3);
  ASSERT_TRUE(first.failure.empty()) << first.failure;
  ASSERT_TRUE(first.finished) << ::testing::PrintToString(first.lines);
  std::vector<std::string> scenes;
  for (auto& l : first.lines)
    if (l.rfind("scene ", 0) == 0) scenes.push_back(l.substr(6));
  EXPECT_EQ(scenes, (std::vector<std::string>{
                        "VornaLoading_Screen", "MainScreen", "LevelScreen_New", "View1_HandCleaning", "loading_screen",
                        "View2_HandSpa", "loading_screen", "View3_Manicure", "loading_screen", "View4_HandNailArt",
                        "loading_screen", "View6_LegWaxing", "loading_screen", "View8_LegNailArt", "LevelScreen_New",
                        "View5_LegCleaning", "loading_screen", "View7_Pedicure"}));
  std::vector<std::string> completed;
  for (auto& l : first.lines)
    if (l.rfind("completed ", 0) == 0) completed.push_back(l.substr(0, l.rfind(' ')));
  EXPECT_EQ(completed, (std::vector<std::string>{
                           "completed 1 View1_HandCleaning", "completed 2 View2_HandSpa", "completed 3 View3_Manicure",
                           "completed 4 View4_HandNailArt", "completed 5 View6_LegWaxing", "completed 7 View8_LegNailArt",
                           "completed 6 View5_LegCleaning", "completed 8 View7_Pedicure"}));
  EXPECT_EQ(first.lines.back(), "played all eight activities");
  EXPECT_EQ(first.newTagsAtFirstSelection, 8) << "a fresh install: every card is new";
  EXPECT_FALSE(first.rateUs) << "a first launch";
  EXPECT_EQ(count(first.hostRequests, "Review_Popup"), 0u);
  EXPECT_EQ(count(first.hostRequests, "AppOpenMethod"), 1u);
  {
    engine::Store stored(dir);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(stored.getInteger("LevelPlay" + std::to_string(n)), 1) << n;
    EXPECT_TRUE(stored.getBool("FirstTimeRateUs"));
  }

  Launch second = launch(dir, 4);
  ASSERT_TRUE(second.failure.empty()) << second.failure;
  EXPECT_TRUE(second.finished) << ::testing::PrintToString(second.lines);
  EXPECT_TRUE(second.rateUs);
  EXPECT_EQ(second.newTagsAtFirstSelection, 0) << "every activity has been played";
  // Hand cleaning was started again before the first loading screen: it is listed last there.
  EXPECT_EQ(second.firstLoadingStrip, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 1}));
  // Once on each of the six loading screens the demo passes through; the kid-safe host only notes it.
  EXPECT_EQ(count(second.hostRequests, "Review_Popup"), 6u);
  EXPECT_EQ(second.gatesTurnedAway, 0);
  engine::Store stored(dir);
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(stored.getInteger("LevelPlay" + std::to_string(n)), 2) << n;
}

}  // namespace
}  // namespace salon::testing
