#include "engine/sprite.h"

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
  texture_ = std::move(texture);
  file_ = texture_ ? texture_->name() : std::string();
  Size s = texture_ ? texture_->size() : Size();
  texRect_ = Rect(0, 0, s.width, s.height);
  setContentSize(s);
}

void Sprite::setTextureRect(const Rect& r) {
  texRect_ = r;
  setContentSize(r.size);
}

void Sprite::draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) {
  if (!texture_ || texture_->width() == 0) return;
  Size cs = contentSize();
  Rect box = world.applyRect(Rect(0, 0, cs.width, cs.height));
  if (!box.intersectsRect(r.viewport())) return;  // parked or off screen
  float tw = float(texture_->width()), th = float(texture_->height());
  float u0 = texRect_.minX() / tw, u1 = texRect_.maxX() / tw;
  float v0 = texRect_.minY() / th, v1 = texRect_.maxY() / th;  // v0 = top row
  if (flippedY_) std::swap(v0, v1);
  uint8_t a = opacity;
  auto pm = [a](uint8_t c) { return uint8_t((unsigned(c) * a + 127) / 255); };
  uint8_t cr = pm(color.r), cg = pm(color.g), cb = pm(color.b);
  Vec2 bl = world.apply({0, 0}), br = world.apply({cs.width, 0});
  Vec2 tl = world.apply({0, cs.height}), tr = world.apply({cs.width, cs.height});
  Vertex v[4] = {
      {bl.x, bl.y, u0, v1, cr, cg, cb, a},
      {br.x, br.y, u1, v1, cr, cg, cb, a},
      {tl.x, tl.y, u0, v0, cr, cg, cb, a},
      {tr.x, tr.y, u1, v0, cr, cg, cb, a},
  };
  BlendFunc blend = blend_;
  // Opaque images drawn fully opaque need no blending: saves fill rate on backgrounds.
  if (blend == BlendFunc::premultiplied() && a == 255 && texture_->opaque()) blend = BlendFunc::opaque();
  r.drawQuads(texture_.get(), v, blend);
}

}  // namespace engine
