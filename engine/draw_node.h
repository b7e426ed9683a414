#pragma once
// Vector strokes: thick segments with round ends, all drawn in one batch.
#include <memory>
#include <vector>

#include "engine/node.h"
#include "engine/renderer.h"

namespace engine {

class RenderTexture;
class Texture;

class DrawNode : public Node {
 public:
  DrawNode();
  ~DrawNode() override;
  static std::unique_ptr<DrawNode> create() { return std::make_unique<DrawNode>(); }

  // A stroke from a to b, `radius` wide on each side, with half-disc caps; colour is straight
  // (not premultiplied) alpha.
  void drawSegment(Vec2 a, Vec2 b, float radius, Color4F color);
  void drawDot(Vec2 center, float radius, Color4F color) { drawSegment(center, center, radius, color); }
  void clear();
  size_t segmentCount() const { return colors_.size() + bakedAway_; }
  // Local-space box around everything drawn.
  Rect drawnBounds() const { return bounds_; }

  void setBlendFunc(BlendFunc b) {
    if (!(b == blend_)) changed();
    blend_ = b;
  }

  // Bakes strokes into an off-screen canvas covering `area` (local space, one pixel per unit):
  // each stroke is drawn once, and a frame then costs one quad however many strokes there are.
  // For paint layers that only grow: once baked, a stroke lives only in the canvas, so memory
  // stays flat however much is painted. Strokes outside the area are cut off. Set it before
  // painting: a new canvas (or an empty area, back to drawing every stroke every frame) starts
  // from what has not been baked yet.
  void setCanvas(Rect area);
  bool hasCanvas() const { return canvas_ != nullptr; }
  RenderTexture* canvas() const { return canvas_.get(); }
  void draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) override;
  uint64_t contentStamp() const override;

  static constexpr size_t kVerticesPerSegment = 12;  // body quad + two half-disc cap quads

  // The pieces strokes are made of, for other drawing that wants the same round-ended shape:
  // the shared antialiased disc, and one stroke's quads over it (colour left for the caller).
  // The disc keeps a clear border, so its edge lies at kDiscEdge of the radius given here.
  static std::shared_ptr<Texture> discTexture();
  static void segmentQuads(Vec2 a, Vec2 b, float radius, Vertex out[kVerticesPerSegment]);
  static constexpr float kDiscEdge = 31.0f / 32.0f;

 private:
  std::shared_ptr<Texture> disc_;
  std::vector<Vertex> vertices_;  // local space, colour filled in at draw time
  std::vector<Color4F> colors_;   // one per segment
  std::vector<Vertex> scratch_;   // world-space vertices of the last draw
  size_t scratchSegments_ = 0;    // how many segments of scratch_ are valid for lastWorld_
  Affine lastWorld_;
  uint8_t lastOpacity_ = 0;
  Color3B lastTint_;
  Rect bounds_;
  std::unique_ptr<RenderTexture> canvas_;
  Rect canvasArea_;
  size_t bakedAway_ = 0;  // strokes already in the canvas, no longer kept here
  bool canvasNeedsClear_ = false;
  void drawWithCanvas(Renderer& r, const Affine& world, uint8_t opacity, Color3B tint);
  BlendFunc blend_ = BlendFunc::premultiplied();
};

}  // namespace engine
