#include "engine/textured_quad.h"

#include "engine/texture.h"

namespace engine {

void drawTexturedRect(Renderer& r, Texture* texture, const Affine& world, const TexturedRect& q, uint8_t opacity,
                      Color3B color, BlendFunc blend) {
  if (!texture || texture->width() == 0 || q.content.size.width <= 0 || q.content.size.height <= 0) return;
  if (!world.applyRect(q.content).intersectsRect(r.viewport())) return;
  uint8_t a = opacity;
  auto pm = [a](uint8_t c) { return uint8_t((unsigned(c) * a + 127) / 255); };
  uint8_t cr = pm(color.r), cg = pm(color.g), cb = pm(color.b);
  const Rect& c = q.content;
  Vec2 bl = world.apply({c.minX(), c.minY()}), br = world.apply({c.maxX(), c.minY()});
  Vec2 tl = world.apply({c.minX(), c.maxY()}), tr = world.apply({c.maxX(), c.maxY()});
  Vertex v[4] = {
      {bl.x, bl.y, q.u0, q.vBottom, cr, cg, cb, a},
      {br.x, br.y, q.u1, q.vBottom, cr, cg, cb, a},
      {tl.x, tl.y, q.u0, q.vTop, cr, cg, cb, a},
      {tr.x, tr.y, q.u1, q.vTop, cr, cg, cb, a},
  };
  if (blend == BlendFunc::premultiplied() && a == 255 && texture->opaque()) blend = BlendFunc::opaque();
  r.drawQuads(texture, v, blend);
}

}  // namespace engine
