#include "engine/render_texture.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/sprite.h"

namespace engine {

RenderTarget::RenderTarget(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      texture_(std::make_shared<Texture>("render-target", width_, height_, std::vector<uint8_t>{})) {}

namespace {
Renderer* currentRenderer() { return Director::exists() ? Director::instance().renderer() : nullptr; }
}  // namespace

RenderTexture::RenderTexture(int width, int height) : target_(std::make_unique<RenderTarget>(width, height)) {
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Size(float(target_->width()), float(target_->height())));
  auto s = std::make_unique<Sprite>(target_->texture());
  // Drawn bottom row first, so the picture is upright only when flipped.
  s->setFlippedY(true);
  s->setPosition(float(target_->width()) / 2, float(target_->height()) / 2);
  sprite_ = add(std::move(s));
}

RenderTexture::~RenderTexture() {
  // Never leave the renderer pointing at a target that is going away.
  if (begunOn_ && begunOn_ == currentRenderer()) end();
}

void RenderTexture::begin() {
  Renderer* r = currentRenderer();
  if (!r || begunOn_) return;
  r->flush();
  r->pushTarget(target_.get());
  begunOn_ = r;
}

void RenderTexture::beginWithClear(Color4F color) {
  begin();
  if (begunOn_) begunOn_->clear(color);
}

void RenderTexture::end() {
  if (!begunOn_) return;
  begunOn_->flush();
  begunOn_->popTarget();
  begunOn_ = nullptr;
}

void RenderTexture::clear(Color4F color) {
  if (begunOn_) {
    begunOn_->clear(color);
    return;
  }
  begin();
  if (begunOn_) begunOn_->clear(color);
  end();
}

void RenderTexture::visitNode(Node& node) { visitNode(node, Affine::identity()); }

void RenderTexture::visitNode(Node& node, const Affine& parentTransform) {
  if (!begunOn_) return;
  VisitState state;
  state.transform = parentTransform;
  node.visit(*begunOn_, state);
}

void RenderTexture::setNearest(bool on) { target_->texture()->setNearest(on); }

void RenderTexture::setOpacity(uint8_t o) {
  Node::setOpacity(o);
  if (sprite_) sprite_->setOpacity(o);
}

std::vector<uint8_t> RenderTexture::readPixels() {
  std::vector<uint8_t> out;
  Renderer* r = currentRenderer();
  if (!r) return out;
  r->flush();
  if (!r->readPixels(target_.get(), 0, 0, target_->width(), target_->height(), out)) out.clear();
  return out;
}

RenderTexture::Rgba RenderTexture::pixelAt(int x, int y) {
  Rgba px;
  Renderer* r = currentRenderer();
  if (!r || x < 0 || y < 0 || x >= target_->width() || y >= target_->height()) return px;
  r->flush();
  std::vector<uint8_t> out;
  if (r->readPixels(target_.get(), x, y, 1, 1, out) && out.size() >= 4) px = {out[0], out[1], out[2], out[3]};
  return px;
}

}  // namespace engine
