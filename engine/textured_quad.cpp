#include "engine/textured_quad.h"

#include <algorithm>

#include "engine/texture.h"

namespace engine {

void drawTexturedRect(Renderer& r, Texture* texture, const Affine& world, const TexturedRect& q, uint8_t opacity,
                      Color3B color, BlendFunc blend) {
  if (!texture || texture->width() == 0 || q.content.size.width <= 0 || q.content.size.height <= 0) return;
  TexturedRect cut = q;
  if (texture->atlas()) {
    // An atlas page holds only the image's visible box and a transparent texel round it: keep
    // the quad inside that, the rest is transparent anyway, and the page's neighbours must not show.
    float w = float(texture->width()), h = float(texture->height());
    Rect vis = texture->drawnBounds();
    auto clip = [](float a0, float a1, float lo, float hi, float c0, float c1, float& o0, float& o1, float& d0,
                   float& d1) {
      // Texture span a0..a1 (pixels) drawn over content c0..c1; cut to lo..hi.
      if (a0 == a1) return false;
      float t0 = (std::clamp(a0, std::min(lo, hi), std::max(lo, hi)) - a0) / (a1 - a0);
      float t1 = (std::clamp(a1, std::min(lo, hi), std::max(lo, hi)) - a0) / (a1 - a0);
      o0 = a0 + (a1 - a0) * t0;
      o1 = a0 + (a1 - a0) * t1;
      d0 = c0 + (c1 - c0) * t0;
      d1 = c0 + (c1 - c0) * t1;
      return t1 > t0;
    };
    float x0, x1, cx0, cx1, y0, y1, cy0, cy1;
    // Texture rows run down while content y runs up: vTop meets the content's top.
    if (!clip(q.u0 * w, q.u1 * w, vis.minX(), vis.maxX(), q.content.minX(), q.content.maxX(), x0, x1, cx0, cx1) ||
        !clip(q.vTop * h, q.vBottom * h, vis.minY(), vis.maxY(), q.content.maxY(), q.content.minY(), y0, y1, cy1, cy0))
      return;
    cut.content = Rect(cx0, cy0, cx1 - cx0, cy1 - cy0);
    cut.u0 = texture->u(x0);
    cut.u1 = texture->u(x1);
    cut.vTop = texture->v(y0);
    cut.vBottom = texture->v(y1);
  }
  if (!world.applyRect(cut.content).intersectsRect(r.viewport())) return;
  uint8_t a = opacity;
  auto pm = [a](uint8_t c) { return uint8_t((unsigned(c) * a + 127) / 255); };
  uint8_t cr = pm(color.r), cg = pm(color.g), cb = pm(color.b);
  const Rect& c = cut.content;
  Vec2 bl = world.apply({c.minX(), c.minY()}), br = world.apply({c.maxX(), c.minY()});
  Vec2 tl = world.apply({c.minX(), c.maxY()}), tr = world.apply({c.maxX(), c.maxY()});
  Vertex v[4] = {
      {bl.x, bl.y, cut.u0, cut.vBottom, cr, cg, cb, a},
      {br.x, br.y, cut.u1, cut.vBottom, cr, cg, cb, a},
      {tl.x, tl.y, cut.u0, cut.vTop, cr, cg, cb, a},
      {tr.x, tr.y, cut.u1, cut.vTop, cr, cg, cb, a},
  };
  if (blend == BlendFunc::premultiplied() && a == 255 && texture->opaque()) blend = BlendFunc::opaque();
  r.drawQuads(texture->drawnTexture(), v, blend);
}

}  // namespace engine
