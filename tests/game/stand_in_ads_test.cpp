// With --ads, no stand-in ad lies over anything a child can tap, on every screen that shows one.
#include <gtest/gtest.h>

#include "ad_screens.h"

namespace salon::testing {
namespace {

std::string describe(engine::Rect r) {
  return "(" + std::to_string(int(r.minX())) + ", " + std::to_string(int(r.minY())) + ", " +
         std::to_string(int(r.size.width)) + " x " + std::to_string(int(r.size.height)) + ")";
}

TEST(StandInAds, NoTappableControlLiesUnderAnAdOnAnyScreenThatShowsOne) {
  for (const AdScreen& screen : adScreens()) {
    SCOPED_TRACE(screen.name);
    AdsGame game(screen);
    std::vector<engine::Rect> ads = game.host->standInAds();
    EXPECT_FALSE(ads.empty()) << "this screen shows a stand-in ad";
    std::vector<Control> controls = tappableControls(game.app->director());
    EXPECT_FALSE(controls.empty());
    for (const engine::Rect& ad : ads)
      for (const Control& c : controls) {
        engine::Rect o = overlapOf(ad, c.box);
        EXPECT_EQ(o.size.width * o.size.height, 0)
            << c.name << " " << describe(c.box) << " is under the ad " << describe(ad);
      }
  }
}

}  // namespace
}  // namespace salon::testing
