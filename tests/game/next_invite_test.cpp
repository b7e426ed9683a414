// The lit Next breathes until it is tapped, in both scene skeletons; the skin-tone popup marks
// the chosen swatch.
#include <algorithm>

#include "activities/view1_hand_cleaning.h"
#include "activities/view8_leg_nail_art.h"
#include "activity/park.h"
#include "app/helpers.h"
#include "game_fixture.h"

namespace salon::testing {
namespace {

using engine::Sprite;

struct NextInvite : GameFixture {};

TEST_F(NextInvite, TheLitNextBreathesUntilTappedAndThenPopsFromItsOwnSize) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<engine::Scene>()> make;
    std::function<Sprite*(engine::Node*)> next;
    std::function<void(engine::Node*)> light;
  } cases[] = {
      {"activity skeleton", [] { return View1_HandCleaning::scene(); },
       [](engine::Node* s) { return static_cast<ActivityScene*>(s)->nextControl(); },
       [](engine::Node* s) { static_cast<ActivityScene*>(s)->lightNextControl(); }},
      {"nail art skeleton", [] { return View8_LegNailArt::scene(); },
       [](engine::Node* s) { return static_cast<DecorScene*>(s)->nextControl(); },
       [](engine::Node* s) { static_cast<DecorScene*>(s)->lightNextControl(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.reset();
    start(c.make);
    wait(0.6);
    auto* popup =
        dynamic_cast<ActivityScene*>(screen()) ? &activity()->skinPopup() : &screenAs<DecorScene>()->skinPopup();
    tapNode(popup->skin(2));
    tapNode(popup->doneButton());
    Sprite* next = c.next(screen());
    wait(2.0);
    EXPECT_FALSE(isInvitingTap(next)) << "dark, it waits still";
    EXPECT_EQ(next->scaleX(), 1);

    c.light(screen());
    EXPECT_EQ(next->opacity(), 255);
    EXPECT_TRUE(isInvitingTap(next));
    float lo = 2, hi = 0;
    int breaths = 0;
    bool up = false;
    for (int f = 0; f < 216; ++f) {  // 3.6 s
      app->step();
      float s = next->scaleX();
      EXPECT_FLOAT_EQ(next->scaleY(), s);
      lo = std::min(lo, s);
      hi = std::max(hi, s);
      if (!up && s > 1.04f) ++breaths;
      up = s > 1.04f ? true : s < 1.02f ? false : up;
    }
    EXPECT_GE(lo, 0.9999f) << "never smaller than itself";
    EXPECT_NEAR(hi, 1.06f, 0.002f) << "gentle";
    EXPECT_EQ(breaths, 3) << "one breath every 1.2 s, on and on";

    // Tapped mid-breath: the breathing ends at the control's own size, so the pop grows from
    // there, and Next does what it always did.
    while (next->scaleX() < 1.03f) app->step();
    tap(next->position());
    EXPECT_FALSE(isInvitingTap(next));
    EXPECT_EQ(next->opacity(), 254);
    EXPECT_FLOAT_EQ(next->scaleX(), 1);
  }
}

TEST_F(NextInvite, TheChosenSwatchWearsTheMarkAndTheMarkFollowsTheChoice) {
  wait(0.5);
  auto& popup = activity()->skinPopup();
  Sprite* mark = popup.chosenMark();
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->position(), kParked) << "nothing chosen yet";
  EXPECT_EQ(mark->parent(), popup.layer());
  for (int tone : {3, 1, 4, 4, 2}) {
    SCOPED_TRACE(tone);
    tapNode(popup.skin(tone));
    EXPECT_EQ(mark->position(), popup.skin(tone)->position());
    wait(0.7);
    EXPECT_FLOAT_EQ(mark->scaleX(), 1);
    // It draws above the swatches and below Done.
    auto order = [&](Sprite* s) {
      const auto& kids = popup.layer()->children();
      return std::find(kids.begin(), kids.end(), s) - kids.begin();
    };
    EXPECT_GT(order(mark), order(popup.skin(4)));
    EXPECT_LT(order(mark), order(popup.doneButton()));
  }
  EXPECT_EQ(WhichHand, 2);
  tapNode(popup.doneButton());
  EXPECT_FALSE(isPopupOpen);
}

}  // namespace
}  // namespace salon::testing
