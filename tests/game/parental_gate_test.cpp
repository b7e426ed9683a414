// The parental gate: a grown-up passes it in a few taps by reading; a child tapping at random does
// not, over the real key areas and the real lock times, on the director's clock.
#include "bridge/parental_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "activity/autoplay.h"
#include "app/app_delegate.h"
#include "app/shared_state.h"
#include "bridge/bridge.h"
#include "bridge/desktop_host.h"
#include "bridge/number_words.h"
#include "engine/director.h"
#include "engine/headless.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "menus/main_screen.h"
#include "menus/navigation.h"

namespace salon::testing {
namespace {

TEST(NumberInWords, ReadsAsAGrownUpWouldSayIt) {
  const std::pair<int, const char*> cases[] = {
      {0, "zero"},
      {7, "seven"},
      {13, "thirteen"},
      {40, "forty"},
      {47, "forty-seven"},
      {100, "one hundred"},
      {105, "one hundred and five"},
      {999, "nine hundred and ninety-nine"},
      {1000, "one thousand"},
      {10001, "ten thousand and one"},
      {12345, "twelve thousand, three hundred and forty-five"},
      {47218, "forty-seven thousand, two hundred and eighteen"},
      {80090, "eighty thousand and ninety"},
      {99999, "ninety-nine thousand, nine hundred and ninety-nine"},
      {-3, "-3"},
  };
  for (auto& [n, words] : cases) EXPECT_EQ(numberInWords(n), words) << n;
}

// What a grown-up does with the words on the gate: turns them back into digits.
int readNumber(std::string words) {
  static const std::map<std::string, int> values = {
      {"zero", 0},     {"one", 1},      {"two", 2},        {"three", 3},     {"four", 4},      {"five", 5},
      {"six", 6},      {"seven", 7},    {"eight", 8},      {"nine", 9},      {"ten", 10},      {"eleven", 11},
      {"twelve", 12},  {"thirteen", 13}, {"fourteen", 14}, {"fifteen", 15},  {"sixteen", 16},  {"seventeen", 17},
      {"eighteen", 18}, {"nineteen", 19}, {"twenty", 20},  {"thirty", 30},   {"forty", 40},    {"fifty", 50},
      {"sixty", 60},   {"seventy", 70}, {"eighty", 80},    {"ninety", 90}};
  for (char& c : words)
    if (c == '-' || c == ',' || c == '\n') c = ' ';
  std::istringstream in(words);
  int total = 0, part = 0;
  for (std::string w; in >> w;) {
    if (w == "and") continue;
    if (w == "hundred") {
      part *= 100;
    } else if (w == "thousand") {
      total += part * 1000;
      part = 0;
    } else if (auto it = values.find(w); it != values.end()) {
      part += it->second;
    } else {
      ADD_FAILURE() << "not a number word: " << w;
      return -1;
    }
  }
  return total + part;
}

TEST(ParentalGate, AGrownUpReadsTheWordsAndIsThroughInSixTapsFromTheMainScreen) {
  struct Link {
    const char* name;
    engine::Sprite* (MainScreen::*button)() const;
    const char* line;
  } links[] = {
      {"video", &MainScreen::videoButton, "host: would open video sponsor page\n"},
      {"more games", &MainScreen::moreGamesButton, "host: would open more-apps page\n"},
  };
  for (const Link& link : links) {
    SCOPED_TRACE(link.name);
    resetSharedState();
    engine::Headless app;
    std::ostringstream out;
    DesktopHost::Options o;
    o.seed = 5;
    o.out = &out;
    DesktopHost host(o);
    host.install(app.director());
    AppDelegate delegate;
    delegate.applicationDidFinishLaunching(makeMainScreen);
    app.advance(0.5);
    auto* screen = dynamic_cast<MainScreen*>(app.director().runningScene()->children().front());
    ASSERT_NE(screen, nullptr);
    int taps = 0;
    engine::Sprite* button = (screen->*link.button)();
    app.tap(button->parent()->convertToWorldSpace(button->position()));
    ++taps;
    ASSERT_EQ(host.modal(), DesktopHost::Modal::ParentalGate);
    const engine::Label* words = host.gate().wordsLabel();
    ASSERT_NE(words, nullptr);
    EXPECT_TRUE(words->hasFont()) << "the words are in the game's font";
    EXPECT_TRUE(words->isVisible());
    int number = readNumber(words->string());
    EXPECT_EQ(number, host.gateNumber());
    for (char c : std::to_string(number)) {
      app.tap(host.gateDigitButton(c - '0'));
      ++taps;
    }
    EXPECT_EQ(out.str(), link.line);
    EXPECT_EQ(host.modal(), DesktopHost::Modal::None);
    EXPECT_LE(taps, 6);
    host.uninstall();
  }
}

// A plain screen under the host, for the tapper to come back to.
std::unique_ptr<engine::Scene> emptyScreen() {
  auto scene = std::make_unique<engine::Scene>();
  scene->add(std::make_unique<engine::Node>());
  return scene;
}

TEST(ParentalGate, ASeededRandomTapperPassesInFewerThanOneOfAThousandFiveMinuteRuns) {
  // Ten taps a second anywhere on the screen, for five minutes of the director's clock. A tap on
  // the cross closes the gate; the child taps the link again at once, as if it were a game. Each
  // run starts as a fresh gate does: a grown-up has just been through, so no lock is running and
  // the next wrong answer is a first one.
  const int kRuns = std::getenv("GATE_RUNS") ? std::atoi(std::getenv("GATE_RUNS")) : 1000;
  // Two taps a frame of a fifth of a second: the locks last seconds, so this loses nothing.
  constexpr double kRun = 300, kFrame = 0.2;
  constexpr int kTapsPerFrame = 2;
  engine::Headless app;
  app.director().runWithScene(emptyScreen());
  std::ostringstream out;
  DesktopHost::Options o;
  o.seed = 2024;
  o.out = &out;
  DesktopHost host(o);
  host.install(app.director());
  std::mt19937 finger(12345);
  std::uniform_real_distribution<float> x(0, 768), y(0, 1024);
  int passed = 0;
  long wrongAnswers = 0, keyTaps = 0, reopened = 0;
  for (int run = 0; run < kRuns; ++run) {
    // The grown-up's turn: a fresh gate (nothing typed), wait out a lock, read, type.
    if (host.modal() != DesktopHost::Modal::None) app.key(engine::KeyCode::Back);
    AdSponsor::showVideoSponsorAds();
    ASSERT_TRUE(app.advanceUntil([&] { return !host.gate().locked(host.clock()); }, 61, kFrame));
    for (char c : std::to_string(readNumber(host.gate().wordsLabel()->string()))) app.tap(host.gateDigitButton(c - '0'));
    ASSERT_EQ(host.modal(), DesktopHost::Modal::None);
    out.str("");

    double lockedUntil = host.gate().lockedUntil();
    for (double t = 0; t < kRun && out.str().empty(); t += kFrame) {
      for (int k = 0; k < kTapsPerFrame; ++k) {
        if (host.modal() == DesktopHost::Modal::None) {
          AdSponsor::showVideoSponsorAds();
          ++reopened;
        }
        engine::Vec2 p(x(finger), y(finger));
        size_t typedBefore = host.gate().typed().size();
        app.touchDown(p);
        app.touchUp(p);
        if (host.gate().typed().size() != typedBefore) ++keyTaps;
        if (host.gate().lockedUntil() != lockedUntil) {
          lockedUntil = host.gate().lockedUntil();
          ++wrongAnswers;
        }
      }
      app.step(kFrame);
    }
    if (!out.str().empty()) ++passed;
  }
  EXPECT_LT(passed, 1) << "in " << kRuns << " runs";
  // The tapper did reach the keys and answer: the gate held because it was guessed at and failed.
  EXPECT_GT(wrongAnswers, 4L * kRuns);
  EXPECT_GT(keyTaps, 20L * kRuns);
  std::printf("random tapper: %d of %d runs passed; %ld wrong answers, %ld key taps, %ld reopenings\n", passed,
              kRuns, wrongAnswers, keyTaps, reopened);
  host.uninstall();
}

TEST(ParentalGate, TheRatingPromptWaitsForAChoosingScreenWithAdsAndNeverShowsWithout) {
  for (bool ads : {false, true}) {
    SCOPED_TRACE(ads ? "with ads" : "kid-safe");
    resetSharedState();
    engine::Headless app;
    std::ostringstream out;
    DesktopHost::Options o;
    o.ads = ads;
    o.seed = 3;
    o.out = &out;
    o.interstitialReadyAfter = 1e9;  // not what this is about
    DesktopHost host(o);
    host.install(app.director());
    AppDelegate delegate;
    delegate.applicationDidFinishLaunching(makeLoadingScreen);
    RateUsManage = true;  // a later launch: the loading screen asks for the rating
    LEVELNO = 1;
    bool gateOnLoadingOrActivity = false;
    app.advanceUntil(
        [&] {
          gateOnLoadingOrActivity |= host.modal() == DesktopHost::Modal::ParentalGate;
          return Autoplay::screenName(app.director().runningScene()) == "View1_HandCleaning";
        },
        10);
    EXPECT_EQ(std::count(host.requests().begin(), host.requests().end(), "Review_Popup"), 1);
    EXPECT_FALSE(gateOnLoadingOrActivity) << "nothing comes up while the screens move on by themselves";
    app.advance(5);
    EXPECT_EQ(host.modal(), DesktopHost::Modal::None);
    // Back on the selection, where the child chooses: the prompt, behind the gate, with ads only.
    app.director().replaceScene(makeSelectionScreen());
    app.advance(0.5);
    EXPECT_EQ(host.modal(), ads ? DesktopHost::Modal::ParentalGate : DesktopHost::Modal::None);
    if (ads) {
      for (char c : std::to_string(host.gateNumber())) app.tap(host.gateDigitButton(c - '0'));
      EXPECT_EQ(out.str(), "host: would open rating page\n");
      app.advance(2);
      EXPECT_EQ(host.modal(), DesktopHost::Modal::None) << "once per request";
    }
    host.uninstall();
  }
}

}  // namespace
}  // namespace salon::testing
