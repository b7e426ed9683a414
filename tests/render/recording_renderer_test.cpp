// The recording renderer is invisible to the frame (the same pixels as drawing straight to GL)
// and keeps the whole draw list in order: what the scene benchmark replays through SDL_Renderer.
#include "engine/recording_renderer.h"

#include <gtest/gtest.h>

#include "engine/platform/demo_scene.h"
#include "render_fixture.h"

using namespace engine;
using render_test::RenderTest;

namespace {

TEST_F(RenderTest, RecordingPassesEveryDrawOnAndKeepsItInOrder) {
  director().runWithScene(makeDemoScene());
  for (int i = 0; i < 90; ++i) {
    app->step();
    redraw();
  }
  redraw();
  std::vector<uint8_t> straight = gl->frame();
  uint32_t straightCalls = gl->renderer().stats().drawCalls;

  RecordingRenderer rec(gl->renderer());
  director().setRenderer(&rec);
  gl->renderer().setDesignSize(director().winSize());
  gl->renderer().beginFrame();
  director().drawScene();
  rec.flush();
  std::vector<uint8_t> recorded = gl->frame();
  director().setRenderer(&gl->renderer());

  EXPECT_EQ(recorded, straight) << "recording changed the picture";
  EXPECT_EQ(gl->renderer().stats().drawCalls, straightCalls);
  // The demo has a clip and an off-screen canvas: marks must come paired and in order.
  const auto& list = rec.commands();
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.front().kind, DrawCommand::Kind::Clear) << "a frame starts by clearing the screen";
  int targets = 0, clips = 0, masks = 0, quads = 0;
  for (const DrawCommand& c : list) {
    switch (c.kind) {
      case DrawCommand::Kind::PushTarget:
        ++targets;
        EXPECT_NE(c.target, nullptr);
        break;
      case DrawCommand::Kind::PopTarget:
        --targets;
        EXPECT_GE(targets, 0);
        break;
      case DrawCommand::Kind::BeginClipMask:
        ++masks;
        ++clips;
        break;
      case DrawCommand::Kind::EndClipMask:
        --masks;
        EXPECT_EQ(masks, 0);
        break;
      case DrawCommand::Kind::EndClip:
        --clips;
        EXPECT_GE(clips, 0);
        break;
      case DrawCommand::Kind::PushClipRect:
        ++clips;
        break;
      case DrawCommand::Kind::PopClipRect:
        --clips;
        EXPECT_GE(clips, 0);
        break;
      case DrawCommand::Kind::Quads:
        quads += int(c.vertices.size() / 4);
        EXPECT_EQ(c.vertices.size() % 4, 0u);
        break;
      default:
        break;
    }
  }
  EXPECT_EQ(targets, 0);
  EXPECT_EQ(clips, 0);
  EXPECT_EQ(uint32_t(quads), gl->renderer().stats().quads);
}

}  // namespace
