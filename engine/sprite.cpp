#include "engine/sprite.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/texture.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite::Sprite(const std::string& file) : Sprite() { setTexture(file); }

Sprite::Sprite(std::shared_ptr<Texture> texture) : Sprite() { setTexture(std::move(texture)); }

void Sprite::setTexture(const std::string& file) {
  setTexture(Director::instance().textureCache().get(file));
  file_ = file;  // a stand-in keeps the name it was asked for
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
  changed();
  texture_ = std::move(texture);
  file_ = texture_ ? texture_->name() : std::string();
  Size s = texture_ ? texture_->size() : Size();
  texRect_ = Rect(0, 0, s.width, s.height);
  setContentSize(s);
}

namespace {
bool trimming = true;
}

void Sprite::setTrimming(bool on) { trimming = on; }

void Sprite::setTextureRect(const Rect& r) {
  if (!(r == texRect_)) changed();
  texRect_ = r;
  setContentSize(r.size);
}

uint64_t Sprite::contentStamp() const { return texture_ ? texture_->contentStamp() : 0; }

bool Sprite::drawCovers(const Affine& world, uint8_t opacity, const Rect& view) const {
  // An opaque image at full opacity, drawn "over" or without blending, upright: the quad is its
  // whole content rect, and what it paints does not depend on what was there.
  if (!texture_ || opacity != 255 || !texture_->opaque() || texture_->isStandIn()) return false;
  if (!(blend_ == BlendFunc::premultiplied() || blend_ == BlendFunc::opaque())) return false;
  if (world.b != 0 || world.c != 0) return false;
  Rect shown = texRect_;
  if (shown.minX() < 0 || shown.minY() < 0 || shown.maxX() > float(texture_->width()) ||
      shown.maxY() > float(texture_->height()))
    return false;
  Size cs = contentSize();
  Rect box = world.applyRect(Rect(0, 0, cs.width, cs.height));
  return box.minX() <= view.minX() && box.minY() <= view.minY() && box.maxX() >= view.maxX() &&
         box.maxY() >= view.maxY();
}

void Sprite::draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) {
  if (!texture_ || texture_->width() == 0) return;
  // Draw only the part of the shown rect that holds visible pixels (texture pixels, top-left
  // origin), mapped back into content space.
  Rect shown = texRect_;
  // An image on an atlas page has only its visible box there, so it is always drawn trimmed.
  Rect vis = trimming || texture_->atlas() ? texture_->drawnBounds()
                                           : Rect(0, 0, float(texture_->width()), float(texture_->height()));
  float sx0 = std::max(shown.minX(), vis.minX()), sx1 = std::min(shown.maxX(), vis.maxX());
  float sy0 = std::max(shown.minY(), vis.minY()), sy1 = std::min(shown.maxY(), vis.maxY());
  if (sx1 <= sx0 || sy1 <= sy0) return;
  Size cs = contentSize();
  float kx = shown.size.width > 0 ? cs.width / shown.size.width : 1;
  float ky = shown.size.height > 0 ? cs.height / shown.size.height : 1;
  // Content y grows upward while texture rows grow downward.
  float cx0 = (sx0 - shown.minX()) * kx, cx1 = (sx1 - shown.minX()) * kx;
  float cy0 = (shown.maxY() - sy1) * ky, cy1 = (shown.maxY() - sy0) * ky;
  if (flippedY_) {
    float t0 = cs.height - cy1, t1 = cs.height - cy0;
    cy0 = t0;
    cy1 = t1;
  }
  Rect box = world.applyRect(Rect(cx0, cy0, cx1 - cx0, cy1 - cy0));
  if (!box.intersectsRect(r.viewport())) return;  // parked or off screen
  // From an atlas page only the visible box is there, and this quad stays inside it.
  float u0 = texture_->u(sx0), u1 = texture_->u(sx1);
  float vTop = texture_->v(sy0), vBottom = texture_->v(sy1);
  if (flippedY_) std::swap(vTop, vBottom);
  uint8_t a = opacity;
  auto pm = [a](uint8_t c) { return uint8_t((unsigned(c) * a + 127) / 255); };
  uint8_t cr = pm(color.r), cg = pm(color.g), cb = pm(color.b);
  Vec2 bl = world.apply({cx0, cy0}), br = world.apply({cx1, cy0});
  Vec2 tl = world.apply({cx0, cy1}), tr = world.apply({cx1, cy1});
  Vertex v[4] = {
      {bl.x, bl.y, u0, vBottom, cr, cg, cb, a},
      {br.x, br.y, u1, vBottom, cr, cg, cb, a},
      {tl.x, tl.y, u0, vTop, cr, cg, cb, a},
      {tr.x, tr.y, u1, vTop, cr, cg, cb, a},
  };
  BlendFunc blend = blend_;
  // Opaque images drawn fully opaque need no blending: saves fill rate on backgrounds.
  if (blend == BlendFunc::premultiplied() && a == 255 && texture_->opaque()) blend = BlendFunc::opaque();
  r.drawQuads(texture_->drawnTexture(), v, blend);
}

}  // namespace engine
