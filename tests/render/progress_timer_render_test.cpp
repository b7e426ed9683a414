// A bar progress timer on a real frame: the percentage uncovers that share of the image.
#include <gtest/gtest.h>

#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "render_fixture.h"

using namespace engine;
using render_test::RenderTest;
using render_test::solid;

namespace {

TEST_F(RenderTest, BarProgressTimerShowsItsShareFromTheMidpointEdge) {
  // A 400 x 40 bar centred at (384, 500): x from 184 to 584.
  struct Case {
    const char* name;
    Vec2 midpoint;
    float percent;
    float shownFrom, shownTo;  // expected filled x range
  } cases[] = {
      {"40 % from the right edge", {1, 0.5f}, 40, 424, 584},
      {"40 % from the left edge", {0, 0.5f}, 40, 184, 344},
      {"full", {1, 0.5f}, 100, 184, 584},
      {"empty", {1, 0.5f}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto scene = std::make_unique<Scene>();
    auto bar = std::make_unique<ProgressTimer>(std::make_unique<Sprite>(solid(400, 40, {0, 255, 0, 255})));
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(c.percent);
    bar->setPosition(384, 500);
    scene->add(std::move(bar));
    show(std::move(scene));
    for (float x = 190; x < 584; x += 20) {
      bool filled = x > c.shownFrom + 2 && x < c.shownTo - 2;
      bool empty = x < c.shownFrom - 2 || x > c.shownTo + 2;
      if (filled) {
        EXPECT_EQ(at(x, 500).g, 255) << "x " << x;
      }
      if (empty) {
        EXPECT_EQ(at(x, 500).g, 0) << "x " << x;
      }
    }
  }
}

}  // namespace
