#pragma once
// A renderer that hands every call on to another one and keeps a copy of it: one frame's draw
// list, to be replayed elsewhere (a benchmark draws it again through another graphics API) or
// looked at. Flushes are passed on but not kept: they change no pixel.
#include <optional>
#include <vector>

#include "engine/renderer.h"

namespace engine {

struct DrawCommand {
  enum class Kind : uint8_t {
    Quads,
    Triangles,
    BeginClipMask,
    EndClipMask,
    EndClip,
    PushTarget,
    PopTarget,
    Clear,
    Scissor,
    PushClipRect,  // a rectangular clip the inner renderer took (box in `scissor`)
    PopClipRect
  };
  Kind kind = Kind::Quads;
  Texture* texture = nullptr;  // borrowed: valid while the scene that drew it lives
  BlendFunc blend;
  Shader shader = Shader::Textured;
  std::vector<Vertex> vertices;   // quads: 4 per quad, as drawQuads takes them
  std::vector<uint16_t> indices;  // triangles only
  float alphaThreshold = 0;
  bool inverted = false;
  RenderTarget* target = nullptr;
  Color4F color;
  std::optional<Rect> scissor;
};

class RecordingRenderer : public Renderer {
 public:
  explicit RecordingRenderer(Renderer& inner) : inner_(inner) {}
  const std::vector<DrawCommand>& commands() const { return commands_; }
  void clearCommands() { commands_.clear(); }

  void drawQuads(Texture* texture, std::span<const Vertex> vertices, BlendFunc blend, Shader shader) override;
  void drawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                     BlendFunc blend, Shader shader) override;
  void flush() override { inner_.flush(); }
  void beginClipMask(float alphaThreshold, bool inverted) override;
  void endClipMask() override;
  void endClip() override;
  void pushTarget(RenderTarget* target) override;
  void popTarget() override;
  void clear(Color4F color) override;
  void setScissor(std::optional<Rect> box) override;
  // Rectangular clips go on as the inner renderer takes them, so the frame is the straight one.
  // Kept pictures of still parts are not: a recorded frame lists every node's own draws.
  bool pushClipRect(const Rect& box) override;
  void popClipRect() override;
  Rect viewport() const override { return inner_.viewport(); }
  const FrameStats& stats() const override { return inner_.stats(); }
  int maxTextureSide() const override { return inner_.maxTextureSide(); }
  bool readPixels(RenderTarget* target, int x, int y, int w, int h, std::vector<uint8_t>& out) override {
    return inner_.readPixels(target, x, y, w, h, out);
  }

 private:
  DrawCommand& add(DrawCommand::Kind kind);
  Renderer& inner_;
  std::vector<DrawCommand> commands_;
};

}  // namespace engine
