#include "engine/progress_timer.h"

#include <gtest/gtest.h>

#include "engine/headless.h"

using namespace engine;

namespace {

// A recording renderer: keeps the quads it is given.
struct QuadRecorder : Renderer {
  std::vector<Vertex> quads;
  FrameStats st;
  void drawQuads(Texture*, std::span<const Vertex> v, BlendFunc, Shader) override {
    quads.insert(quads.end(), v.begin(), v.end());
  }
  void drawTriangles(Texture*, std::span<const Vertex>, std::span<const uint16_t>, BlendFunc, Shader) override {}
  void flush() override {}
  void beginClipMask(float, bool) override {}
  void endClipMask() override {}
  void endClip() override {}
  void pushTarget(RenderTarget*) override {}
  void popTarget() override {}
  void clear(Color4F) override {}
  Rect viewport() const override { return Rect(0, 0, 768, 1024); }
  const FrameStats& stats() const override { return st; }
};

struct ProgressTimerTest : ::testing::Test {
  // bar.png is 200 x 40.
  Headless app{Headless::Options{SALON_SOURCE_DIR "/tests/engine/data/ui", {}, {}}};
};

void expectRect(const Rect& r, Rect want, const std::string& what) {
  EXPECT_NEAR(r.minX(), want.minX(), 1e-3) << what;
  EXPECT_NEAR(r.minY(), want.minY(), 1e-3) << what;
  EXPECT_NEAR(r.size.width, want.size.width, 1e-3) << what;
  EXPECT_NEAR(r.size.height, want.size.height, 1e-3) << what;
}

TEST_F(ProgressTimerTest, VisibleRectFollowsMidpointRateAndPercentage) {
  struct Case {
    const char* name;
    Vec2 mid, rate;
    float percent;
    Rect want;
  };
  const Case cases[] = {
      // Grows from the left edge, full height.
      {"left 0", {0, 1}, {1, 0}, 0, {0, 0, 0, 40}},
      {"left 25", {0, 1}, {1, 0}, 25, {0, 0, 50, 40}},
      {"left 60", {0, 1}, {1, 0}, 60, {0, 0, 120, 40}},
      {"left 100", {0, 1}, {1, 0}, 100, {0, 0, 200, 40}},
      // Grows upward from the bottom edge, full width.
      {"up 0", {0.5f, 0}, {0, 1}, 0, {0, 0, 200, 0}},
      {"up 30", {0.5f, 0}, {0, 1}, 30, {0, 0, 200, 12}},
      {"up 75", {0.5f, 0}, {0, 1}, 75, {0, 0, 200, 30}},
      {"up 100", {0.5f, 0}, {0, 1}, 100, {0, 0, 200, 40}},
      // Grows from the right edge.
      {"right 25", {1, 0.5f}, {1, 0}, 25, {150, 0, 50, 40}},
      // Grows out of the middle both ways.
      {"centre 50", {0.5f, 0.5f}, {1, 1}, 50, {50, 10, 100, 20}},
  };
  ProgressTimer bar("bar.png");
  EXPECT_EQ(bar.contentSize(), Size(200, 40));
  for (const Case& c : cases) {
    bar.setMidpoint(c.mid);
    bar.setBarChangeRate(c.rate);
    bar.setPercentage(c.percent);
    expectRect(bar.visibleRect(), c.want, c.name);
  }
}

TEST_F(ProgressTimerTest, PercentageStaysWithinZeroToHundred) {
  ProgressTimer bar("bar.png");
  for (int i = 0; i < 30; ++i) bar.setPercentage(bar.percentage() + 3.34f);
  EXPECT_FLOAT_EQ(bar.percentage(), 100);
  bar.setPercentage(bar.percentage() + 50);
  EXPECT_FLOAT_EQ(bar.percentage(), 100);
  bar.setPercentage(-5);
  EXPECT_FLOAT_EQ(bar.percentage(), 0);
  bar.setPercentage(std::nanf(""));
  EXPECT_FLOAT_EQ(bar.percentage(), 0);
}

TEST_F(ProgressTimerTest, DrawsTheVisiblePartWithMatchingTextureCoordinates) {
  auto scene = std::make_unique<Scene>();
  auto* bar = scene->add(std::make_unique<ProgressTimer>("bar.png"));
  bar->setAnchorPoint({0, 0});
  bar->setPosition(100, 500);
  bar->setMidpoint({0.5f, 0});
  bar->setBarChangeRate({0, 1});
  bar->setPercentage(25);
  QuadRecorder r;
  scene->visit(r, VisitState{});
  ASSERT_EQ(r.quads.size(), 4u);
  // BL, BR, TL, TR: the bottom quarter of the bar, showing the bottom quarter of the image
  // (texture rows run top to bottom, so v goes from 0.75 to 1).
  const Vertex& bl = r.quads[0];
  const Vertex& tr = r.quads[3];
  EXPECT_FLOAT_EQ(bl.x, 100);
  EXPECT_FLOAT_EQ(bl.y, 500);
  EXPECT_FLOAT_EQ(tr.x, 300);
  EXPECT_FLOAT_EQ(tr.y, 510);
  EXPECT_FLOAT_EQ(bl.u, 0);
  EXPECT_FLOAT_EQ(bl.v, 1);
  EXPECT_FLOAT_EQ(tr.u, 1);
  EXPECT_FLOAT_EQ(tr.v, 0.75f);

  r.quads.clear();
  bar->setMidpoint({0, 1});
  bar->setBarChangeRate({1, 0});
  bar->setPercentage(40);
  scene->visit(r, VisitState{});
  ASSERT_EQ(r.quads.size(), 4u);
  EXPECT_FLOAT_EQ(r.quads[3].x, 180);
  EXPECT_FLOAT_EQ(r.quads[3].u, 0.4f);
  EXPECT_FLOAT_EQ(r.quads[3].v, 0);

  // An empty bar draws nothing at all.
  r.quads.clear();
  bar->setPercentage(0);
  scene->visit(r, VisitState{});
  EXPECT_TRUE(r.quads.empty());
}

}  // namespace
