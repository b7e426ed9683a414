#pragma once
// Vector strokes: thick segments with round ends, all drawn in one batch.
#include <memory>
#include <vector>

#include "engine/node.h"
#include "engine/renderer.h"

namespace engine {

class Texture;

class DrawNode : public Node {
 public:
  DrawNode();
  static std::unique_ptr<DrawNode> create() { return std::make_unique<DrawNode>(); }

  // A stroke from a to b, `radius` wide on each side, with half-disc caps; colour is straight
  // (not premultiplied) alpha.
  void drawSegment(Vec2 a, Vec2 b, float radius, Color4F color);
  void drawDot(Vec2 center, float radius, Color4F color) { drawSegment(center, center, radius, color); }
  void clear();
  size_t segmentCount() const { return vertices_.size() / kVerticesPerSegment; }
  // Local-space box around everything drawn.
  Rect drawnBounds() const { return bounds_; }

  void setBlendFunc(BlendFunc b) { blend_ = b; }
  void draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) override;

  static constexpr size_t kVerticesPerSegment = 12;  // body quad + two half-disc cap quads

 private:
  std::shared_ptr<Texture> disc_;
  std::vector<Vertex> vertices_;  // local space, colour filled in at draw time
  std::vector<Color4F> colors_;   // one per segment
  std::vector<Vertex> scratch_;
  Rect bounds_;
  BlendFunc blend_ = BlendFunc::premultiplied();
};

}  // namespace engine
