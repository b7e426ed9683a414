#include <gtest/gtest.h>

#include "engine/headless.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"

using namespace engine;

namespace {

void expectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
  EXPECT_NEAR(r.minX(), x, 1e-3) << what;
  EXPECT_NEAR(r.minY(), y, 1e-3) << what;
  EXPECT_NEAR(r.size.width, w, 1e-3) << what;
  EXPECT_NEAR(r.size.height, h, 1e-3) << what;
}

TEST(Nodes, BoundingBoxUnderScaleAndRotation) {
  Headless app;
  Node n;
  n.setContentSize({100, 50});
  n.setAnchorPoint({0.5f, 0.5f});
  n.setPosition(200, 300);
  expectRect(n.boundingBox(), 150, 275, 100, 50, "plain");

  n.setScale(-2.0f, 0.5f);  // negative scale mirrors but the box stays a proper box
  expectRect(n.boundingBox(), 100, 287.5f, 200, 25, "negative x scale");

  n.setScale(1.0f);
  n.setRotation(30);
  float c = std::cos(30 * float(M_PI) / 180), s = std::sin(30 * float(M_PI) / 180);
  float w = 100 * c + 50 * s, h = 100 * s + 50 * c;
  expectRect(n.boundingBox(), 200 - w / 2, 300 - h / 2, w, h, "rotated 30");

  // Clockwise: the right end of a rotated bar goes down.
  Node bar;
  bar.setContentSize({100, 0});
  bar.setAnchorPoint({0, 0});
  bar.setRotation(30);
  Vec2 end = bar.nodeToParentTransform().apply({100, 0});
  EXPECT_NEAR(end.x, 100 * c, 1e-3);
  EXPECT_NEAR(end.y, -100 * s, 1e-3);
}

TEST(Nodes, TouchIntoScaledLayerSpace) {
  Headless app;
  auto scene = std::make_unique<Scene>();
  auto* layer = scene->add(std::make_unique<Layer>());
  // The banner fit: squash towards the bottom edge.
  layer->setAnchorPoint({0.5f, 0.0f});
  layer->setScaleY(0.9f);
  Vec2 local = layer->convertToNodeSpace({384, 900});
  EXPECT_NEAR(local.x, 384, 1e-3);
  EXPECT_NEAR(local.y, 1000, 1e-3);
  // A layer's bottom-left corner stays at its position.
  EXPECT_NEAR(layer->convertToWorldSpace({0, 0}).y, 0, 1e-3);
  auto* child = layer->add(std::make_unique<Node>());
  child->setContentSize({10, 10});
  child->setPosition(100, 100);
  EXPECT_NEAR(child->convertToWorldSpace({0, 0}).y, 90, 1e-3);
  EXPECT_EQ(layer->convertToNodeSpace(layer->convertToWorldSpace({12, 34})).x, 12);
}

TEST(Nodes, ZOrderWithInsertionTiesAndOwnership) {
  Headless app;
  Node root;
  Node* a = root.add(std::make_unique<Node>(), 2);
  Node* b = root.add(std::make_unique<Node>(), 1);
  Node* c = root.add(std::make_unique<Node>(), 2);
  Node* d = root.add(std::make_unique<Node>(), -1);
  std::vector<Node*> want{d, b, a, c};
  EXPECT_EQ(root.children(), want);
  b->setLocalZOrder(5);
  want = {d, a, c, b};
  EXPECT_EQ(root.children(), want);
  root.removeChild(a);
  EXPECT_EQ(root.childCount(), 3u);
}

TEST(Nodes, SpriteSizeFromImageAndStandIns) {
  Headless app;
  // No resource folder: a stand-in of a sensible size, never a crash.
  Sprite s("definitely_missing.png");
  EXPECT_TRUE(s.texture()->isStandIn());
  EXPECT_GT(s.contentSize().width, 0);
  EXPECT_EQ(s.file(), "definitely_missing.png");
  // The same missing file is one message, not one per sprite.
  app.director().textureCache().purge();
}

}  // namespace

namespace {

// Keeps the quads a node hands over.
struct QuadRecorder : engine::Renderer {
  std::vector<engine::Vertex> verts;
  void drawQuads(engine::Texture*, std::span<const engine::Vertex> v, engine::BlendFunc, engine::Shader) override {
    verts.assign(v.begin(), v.end());
  }
  void drawTriangles(engine::Texture*, std::span<const engine::Vertex>, std::span<const uint16_t>, engine::BlendFunc,
                     engine::Shader) override {}
  void flush() override {}
  void beginClipMask(float, bool) override {}
  void endClipMask() override {}
  void endClip() override {}
  void pushTarget(engine::RenderTarget*) override {}
  void popTarget() override {}
  void clear(engine::Color4F) override {}
  engine::Rect viewport() const override { return {0, 0, 768, 1024}; }
  const engine::FrameStats& stats() const override { return stats_; }
  engine::FrameStats stats_;
};

TEST(Nodes, SpritesDrawOnlyTheVisiblePartOfTheirImage) {
  Headless app;
  // 10x8 image, visible pixels only in columns 2..5 and rows 1..2 (top-left origin).
  std::vector<uint8_t> px(10 * 8 * 4, 0);
  for (int y = 1; y <= 2; ++y)
    for (int x = 2; x <= 5; ++x) px[size_t((y * 10 + x) * 4 + 3)] = 255;
  auto tex = std::make_shared<Texture>("t", 10, 8, std::move(px));
  tex->measurePixels();
  EXPECT_EQ(tex->visibleBounds(), Rect(2, 1, 4, 2));
  EXPECT_FALSE(tex->opaque());
  Sprite s(tex);
  s.setAnchorPoint({0, 0});
  s.setPosition(100, 200);
  // The content box, and so every hit test, keeps the whole image.
  EXPECT_EQ(s.boundingBox(), Rect(100, 200, 10, 8));
  QuadRecorder r;
  s.visit(r, {});
  ASSERT_EQ(r.verts.size(), 4u);
  // The visible part and one texel round it, where a magnified edge still blends: columns 1..6
  // and rows 0..3 from the top, so the bottom-left corner is column 1 at y = 8 - 4 = 4.
  EXPECT_FLOAT_EQ(r.verts[0].x, 101);
  EXPECT_FLOAT_EQ(r.verts[0].y, 204);
  EXPECT_FLOAT_EQ(r.verts[3].x, 107);
  EXPECT_FLOAT_EQ(r.verts[3].y, 208);
  EXPECT_FLOAT_EQ(r.verts[0].u, 0.1f);
  EXPECT_FLOAT_EQ(r.verts[0].v, 4.0f / 8);
  EXPECT_FLOAT_EQ(r.verts[3].v, 0.0f);
  // A fully transparent image (an invisible hit probe) is left whole.
  auto clear = std::make_shared<Texture>("c", 4, 4, std::vector<uint8_t>(64, 0));
  clear->measurePixels();
  EXPECT_EQ(clear->visibleBounds(), Rect(0, 0, 4, 4));
}

}  // namespace
