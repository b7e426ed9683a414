// Screenshots of every screen that shows a stand-in ad with --ads, and of the parental gate, into
// the build's gallery folder. They are looked at, not compared.
#include <gtest/gtest.h>

#include <filesystem>

#include "../game/ad_screens.h"
#include "engine/platform/offscreen.h"

namespace salon::testing {
namespace {

namespace fs = std::filesystem;

TEST(AdsGallery, EveryScreenWithItsStandInAds) {
  std::string why;
  auto screen = engine::Offscreen::create(768, 1024, &why);
  if (!screen) GTEST_SKIP() << "no GL: " << why;
  fs::path dir = fs::path(SALON_BINARY_DIR) / "gallery" / "ads";
  fs::create_directories(dir);
  for (const AdScreen& s : adScreens()) {
    AdsGame game(s);
    screen->attach(game.app->director());
    screen->draw(game.app->director());
    EXPECT_TRUE(screen->writePng((dir / (s.name + ".png")).string())) << s.name;
    if (s.name == "main_screen") {
      AdSponsor::showVideoSponsorAds();
      game.app->step();
      screen->draw(game.app->director());
      EXPECT_TRUE(screen->writePng((dir / "parental_gate.png").string()));
      // Two keys typed, then a wrong answer: the lock and its bar.
      game.app->tap(game.host->gateDigitButton(4));
      game.app->tap(game.host->gateDigitButton(7));
      screen->draw(game.app->director());
      EXPECT_TRUE(screen->writePng((dir / "parental_gate_typing.png").string()));
      for (int i = 0; i < 3; ++i) game.app->tap(game.host->gateDigitButton(0));
      game.app->advance(1.5);
      screen->draw(game.app->director());
      EXPECT_TRUE(screen->writePng((dir / "parental_gate_locked.png").string()));
    }
  }
}

}  // namespace
}  // namespace salon::testing
