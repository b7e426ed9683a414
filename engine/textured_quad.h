#pragma once
// One textured rectangle in a node's content space, handed to the renderer as a single quad.
// Shared by the nodes that cut or pick parts of an image (progress fills, labels, buttons).
#include <cstdint>

#include "engine/geometry.h"
#include "engine/renderer.h"

namespace engine {

class Texture;

struct TexturedRect {
  Rect content;                 // node content space, origin bottom-left
  float u0 = 0, u1 = 1;         // left and right texture coordinates
  float vTop = 0, vBottom = 1;  // texture rows are stored top to bottom
};

// Skips empty rects and quads outside the renderer's viewport. Opaque textures drawn fully opaque
// with the ordinary blend go without blending, which saves fill rate.
void drawTexturedRect(Renderer& r, Texture* texture, const Affine& world, const TexturedRect& q, uint8_t opacity,
                      Color3B color, BlendFunc blend);

}  // namespace engine
