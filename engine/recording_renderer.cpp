#include "engine/recording_renderer.h"

namespace engine {

DrawCommand& RecordingRenderer::add(DrawCommand::Kind kind) {
  commands_.emplace_back();
  commands_.back().kind = kind;
  return commands_.back();
}

void RecordingRenderer::drawQuads(Texture* texture, std::span<const Vertex> vertices, BlendFunc blend, Shader shader) {
  DrawCommand& c = add(DrawCommand::Kind::Quads);
  c.texture = texture;
  c.blend = blend;
  c.shader = shader;
  c.vertices.assign(vertices.begin(), vertices.end());
  inner_.drawQuads(texture, vertices, blend, shader);
}

void RecordingRenderer::drawTriangles(Texture* texture, std::span<const Vertex> vertices,
                                      std::span<const uint16_t> indices, BlendFunc blend, Shader shader) {
  DrawCommand& c = add(DrawCommand::Kind::Triangles);
  c.texture = texture;
  c.blend = blend;
  c.shader = shader;
  c.vertices.assign(vertices.begin(), vertices.end());
  c.indices.assign(indices.begin(), indices.end());
  inner_.drawTriangles(texture, vertices, indices, blend, shader);
}

void RecordingRenderer::beginClipMask(float alphaThreshold, bool inverted) {
  DrawCommand& c = add(DrawCommand::Kind::BeginClipMask);
  c.alphaThreshold = alphaThreshold;
  c.inverted = inverted;
  inner_.beginClipMask(alphaThreshold, inverted);
}

void RecordingRenderer::endClipMask() {
  add(DrawCommand::Kind::EndClipMask);
  inner_.endClipMask();
}

void RecordingRenderer::endClip() {
  add(DrawCommand::Kind::EndClip);
  inner_.endClip();
}

void RecordingRenderer::pushTarget(RenderTarget* target) {
  add(DrawCommand::Kind::PushTarget).target = target;
  inner_.pushTarget(target);
}

void RecordingRenderer::popTarget() {
  add(DrawCommand::Kind::PopTarget);
  inner_.popTarget();
}

void RecordingRenderer::clear(Color4F color) {
  add(DrawCommand::Kind::Clear).color = color;
  inner_.clear(color);
}

void RecordingRenderer::setScissor(std::optional<Rect> box) {
  add(DrawCommand::Kind::Scissor).scissor = box;
  inner_.setScissor(box);
}

bool RecordingRenderer::pushClipRect(const Rect& box) {
  if (!inner_.pushClipRect(box)) return false;
  add(DrawCommand::Kind::PushClipRect).scissor = box;
  return true;
}

void RecordingRenderer::popClipRect() {
  add(DrawCommand::Kind::PopClipRect);
  inner_.popClipRect();
}

}  // namespace engine
