#include "engine/progress_timer.h"

#include <algorithm>
#include <cmath>

#include "engine/texture.h"
#include "engine/textured_quad.h"

namespace engine {

namespace {
float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

ProgressTimer::ProgressTimer(std::unique_ptr<Sprite> sprite) {
  setAnchorPoint({0.5f, 0.5f});
  setSprite(std::move(sprite));
}

ProgressTimer::ProgressTimer(const std::string& file) : ProgressTimer(Sprite::create(file)) {}

void ProgressTimer::setSprite(std::unique_ptr<Sprite> sprite) {
  changed();
  sprite_ = std::move(sprite);
  setContentSize(sprite_ ? sprite_->contentSize() : Size());
}

void ProgressTimer::setMidpoint(Vec2 m) {
  changed();
  midpoint_ = {clamp01(m.x), clamp01(m.y)};
}

void ProgressTimer::setBarChangeRate(Vec2 r) {
  changed();
  rate_ = {clamp01(r.x), clamp01(r.y)};
}

void ProgressTimer::setPercentage(float p) {
  float now = std::isnan(p) ? 0.0f : std::clamp(p, 0.0f, 100.0f);
  if (now != percentage_) changed();
  percentage_ = now;
}

uint64_t ProgressTimer::contentStamp() const {
  // Revisions only grow, so a sum of them changes whenever one of them does.
  return sprite_ ? sprite_->revision() + sprite_->contentStamp() : 0;
}

Rect ProgressTimer::visibleRect() const {
  Size s = contentSize();
  float alpha = percentage_ / 100.0f;
  // Along an axis that changes fully the shown fraction is the percentage; along one that does
  // not change the whole extent shows. The fraction is spread around the midpoint.
  auto span = [alpha](float rate, float mid, float extent, float& lo, float& hi) {
    float f = (1.0f - rate) + rate * alpha;
    lo = (mid - f * mid) * extent;
    hi = (mid + f * (1.0f - mid)) * extent;
  };
  float x0, x1, y0, y1;
  span(rate_.x, midpoint_.x, s.width, x0, x1);
  span(rate_.y, midpoint_.y, s.height, y0, y1);
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ProgressTimer::draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) {
  if (!sprite_ || !sprite_->texture()) return;
  Texture* tex = sprite_->texture().get();
  Size s = contentSize();
  if (tex->width() == 0 || tex->height() == 0 || s.width <= 0 || s.height <= 0) return;
  Rect vis = visibleRect();
  // Map the content rect onto the sprite's texture rect; texture rows run top to bottom.
  Rect tr = sprite_->textureRect();
  float tw = float(tex->width()), th = float(tex->height());
  TexturedRect q;
  q.content = vis;
  q.u0 = (tr.minX() + vis.minX() / s.width * tr.size.width) / tw;
  q.u1 = (tr.minX() + vis.maxX() / s.width * tr.size.width) / tw;
  q.vTop = (tr.minY() + (1.0f - vis.maxY() / s.height) * tr.size.height) / th;
  q.vBottom = (tr.minY() + (1.0f - vis.minY() / s.height) * tr.size.height) / th;
  drawTexturedRect(r, tex, world, q, opacity, color, sprite_->blendFunc());
}

}  // namespace engine
