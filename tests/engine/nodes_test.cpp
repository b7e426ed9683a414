#include <gtest/gtest.h>

#include "engine/headless.h"
#include "engine/sprite.h"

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
