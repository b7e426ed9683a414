#include "engine/draw_node.h"

#include <algorithm>
#include <cmath>

#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace engine {

namespace {

constexpr int kDiscSize = 64;
static_assert(DrawNode::kDiscEdge == (kDiscSize / 2.0f - 1.0f) / (kDiscSize / 2.0f), "the disc's clear border");

}  // namespace

// One anti-aliased white disc shared by every DrawNode, so all strokes share one texture and
// batch into a single draw call. Its middle column is the body's cross-section; each half is a cap.
std::shared_ptr<Texture> DrawNode::discTexture() {
  static std::weak_ptr<Texture> cached;
  if (auto t = cached.lock()) return t;
  std::vector<uint8_t> px(size_t(kDiscSize) * kDiscSize * 4);
  const float c = kDiscSize / 2.0f, radius = c - 1.0f;  // a clear border keeps edge clamping clean
  for (int y = 0; y < kDiscSize; ++y)
    for (int x = 0; x < kDiscSize; ++x) {
      float dx = float(x) + 0.5f - c, dy = float(y) + 0.5f - c;
      float cover = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
      uint8_t v = uint8_t(std::lround(cover * 255));
      uint8_t* p = &px[(size_t(y) * kDiscSize + size_t(x)) * 4];
      p[0] = p[1] = p[2] = p[3] = v;  // premultiplied white
    }
  auto t = std::make_shared<Texture>("draw-node-disc", kDiscSize, kDiscSize, std::move(px));
  cached = t;
  return t;
}

DrawNode::DrawNode() : disc_(discTexture()) {}

DrawNode::~DrawNode() = default;

uint64_t DrawNode::contentStamp() const { return canvas_ ? canvas_->texture()->contentStamp() : 0; }

void DrawNode::setCanvas(Rect area) {
  changed();
  if (area.size.width < 1 || area.size.height < 1) {
    canvas_.reset();
    return;
  }
  canvasArea_ = area;
  canvas_ = std::make_unique<RenderTexture>(int(std::ceil(area.size.width)), int(std::ceil(area.size.height)));
  // The canvas node's own origin sits at the area's corner.
  canvas_->setPosition(float(canvas_->target()->width()) / 2, float(canvas_->target()->height()) / 2);
  bakedAway_ = 0;
  canvasNeedsClear_ = false;  // a new target starts transparent
}

void DrawNode::drawWithCanvas(Renderer& r, const Affine& world, uint8_t opacity, Color3B tint) {
  if (!colors_.empty() || canvasNeedsClear_) {
    // New strokes go into the canvas once, at full strength: opacity and tint apply to the
    // whole layer when it is shown.
    std::vector<Vertex>& fresh = vertices_;
    for (size_t s = 0; s < colors_.size(); ++s) {
      const Color4F& c = colors_[s];
      float alpha = std::clamp(c.a, 0.0f, 1.0f);
      auto ch = [alpha](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * alpha * 255.0f)); };
      uint8_t cr = ch(c.r), cg = ch(c.g), cb = ch(c.b), ca = uint8_t(std::lround(alpha * 255.0f));
      for (size_t i = 0; i < kVerticesPerSegment; ++i) {
        Vertex& v = fresh[s * kVerticesPerSegment + i];
        v.x -= canvasArea_.minX();
        v.y -= canvasArea_.minY();
        v.r = cr;
        v.g = cg;
        v.b = cb;
        v.a = ca;
      }
    }
    r.flush();
    r.pushTarget(canvas_->target());
    if (canvasNeedsClear_) r.clear({0, 0, 0, 0});
    if (!fresh.empty()) r.drawQuads(disc_.get(), fresh, blend_);
    r.flush();
    r.popTarget();
    // Baked: the canvas holds them now.
    bakedAway_ += colors_.size();
    vertices_.clear();
    colors_.clear();
    canvasNeedsClear_ = false;
  }
  canvas_->setOpacity(opacity);
  canvas_->sprite()->setColor(tint);
  Affine corner;
  corner.tx = canvasArea_.minX();
  corner.ty = canvasArea_.minY();
  VisitState state;
  state.transform = world * corner;
  canvas_->visit(r, state);
}

void DrawNode::segmentQuads(Vec2 a, Vec2 b, float radius, Vertex out[kVerticesPerSegment]) {
  Vec2 d = b - a;
  float len = d.length();
  Vec2 dir = len > 1e-6f ? d / len : Vec2(1, 0);
  Vec2 n(-dir.y, dir.x);
  Vec2 along = dir * radius, across = n * radius;
  auto v = [](Vec2 p, float u, float t) { return Vertex{p.x, p.y, u, t, 0, 0, 0, 0}; };
  // Quads in the order bottom-left, bottom-right, top-left, top-right; v runs across the stroke.
  Vertex quads[kVerticesPerSegment] = {
      // cap behind a: left half of the disc
      v(a - along - across, 0.0f, 1.0f),
      v(a - across, 0.5f, 1.0f),
      v(a - along + across, 0.0f, 0.0f),
      v(a + across, 0.5f, 0.0f),
      // body: the disc's middle column stretched from a to b
      v(a - across, 0.5f, 1.0f),
      v(b - across, 0.5f, 1.0f),
      v(a + across, 0.5f, 0.0f),
      v(b + across, 0.5f, 0.0f),
      // cap beyond b: right half of the disc
      v(b - across, 0.5f, 1.0f),
      v(b + along - across, 1.0f, 1.0f),
      v(b + across, 0.5f, 0.0f),
      v(b + along + across, 1.0f, 0.0f),
  };
  std::copy(std::begin(quads), std::end(quads), out);
}

void DrawNode::drawSegment(Vec2 a, Vec2 b, float radius, Color4F color) {
  changed();
  radius = std::fabs(radius);
  Vec2 d = b - a;
  Vertex quads[kVerticesPerSegment];
  segmentQuads(a, b, radius, quads);
  vertices_.insert(vertices_.end(), std::begin(quads), std::end(quads));
  colors_.push_back(color);
  Rect box(std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::fabs(d.x) + 2 * radius,
           std::fabs(d.y) + 2 * radius);
  if (segmentCount() == 1) {
    bounds_ = box;
  } else {
    float x0 = std::min(bounds_.minX(), box.minX()), y0 = std::min(bounds_.minY(), box.minY());
    float x1 = std::max(bounds_.maxX(), box.maxX()), y1 = std::max(bounds_.maxY(), box.maxY());
    bounds_ = Rect(x0, y0, x1 - x0, y1 - y0);
  }
}

void DrawNode::clear() {
  changed();
  vertices_.clear();
  colors_.clear();
  scratch_.clear();
  scratchSegments_ = 0;
  bounds_ = Rect();
  bakedAway_ = 0;
  if (canvas_) canvasNeedsClear_ = true;
}

void DrawNode::draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B tint) {
  if (canvas_) {
    drawWithCanvas(r, world, opacity, tint);
    return;
  }
  if (colors_.empty()) return;
  if (!world.applyRect(bounds_).intersectsRect(r.viewport())) return;
  // A paint layer only grows while the finger moves and rarely moves itself: transform just the
  // segments added since the last frame.
  bool same = world.a == lastWorld_.a && world.b == lastWorld_.b && world.c == lastWorld_.c &&
              world.d == lastWorld_.d && world.tx == lastWorld_.tx && world.ty == lastWorld_.ty &&
              opacity == lastOpacity_ && tint == lastTint_;
  size_t from = same ? std::min(scratchSegments_, colors_.size()) : 0;
  lastWorld_ = world;
  lastOpacity_ = opacity;
  lastTint_ = tint;
  scratch_.resize(vertices_.size());
  float op = float(opacity) / 255.0f;
  for (size_t s = from; s < colors_.size(); ++s) {
    const Color4F& c = colors_[s];
    float alpha = std::clamp(c.a, 0.0f, 1.0f) * op;
    auto ch = [alpha](float v, uint8_t t) {
      return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * alpha * float(t)));
    };
    uint8_t cr = ch(c.r, tint.r), cg = ch(c.g, tint.g), cb = ch(c.b, tint.b);
    uint8_t ca = uint8_t(std::lround(alpha * 255.0f));
    for (size_t i = s * kVerticesPerSegment; i < (s + 1) * kVerticesPerSegment; ++i) {
      Vertex out = vertices_[i];
      Vec2 p = world.apply({out.x, out.y});
      out.x = p.x;
      out.y = p.y;
      out.r = cr;
      out.g = cg;
      out.b = cb;
      out.a = ca;
      scratch_[i] = out;
    }
  }
  scratchSegments_ = colors_.size();
  r.drawQuads(disc_.get(), scratch_, blend_);
}

}  // namespace engine
