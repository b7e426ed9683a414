// The demo scene draws every node kind on a real frame; its image is written for a look.
#include "engine/platform/demo_scene.h"

#include <gtest/gtest.h>

#include "render_fixture.h"

using namespace engine;
using render_test::RenderTest;

namespace {

TEST_F(RenderTest, DemoSceneDrawsEveryNodeKindInFewCalls) {
  director().runWithScene(makeDemoScene());
  for (int i = 0; i < 150; ++i) {
    app->step();
    redraw();
  }
  savePng("render_demo_scene.png");
  const FrameStats& s = gl->renderer().stats();
  EXPECT_GT(s.quads, 100u);
  // Background, balls, strokes, canvas, clip (mask + content + bit clear), bar, particles: the
  // batcher must keep that to a handful of calls, not one per sprite.
  EXPECT_LE(s.drawCalls, 16u) << s.quads << " quads";
  // The off-screen canvas has paint in it by now, and the background is not blended over black.
  EXPECT_GT(int(at(10, 10).b), 150);
}

TEST(DemoSceneHeadless, BuildsAndRunsWithoutRenderer) {
  Headless app;
  app.director().runWithScene(makeDemoScene());
  app.advance(2.0);
  EXPECT_NE(app.director().runningScene(), nullptr);
}

}  // namespace
