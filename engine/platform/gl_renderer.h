#pragma once
// The OpenGL ES 2.0 backend (kept to what WebGL 1 also offers). One quad batcher: consecutive
// draws that share texture, blend and shader go out as one indexed draw call.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/renderer.h"

namespace engine {

class GLRenderer : public Renderer {
 public:
  // Needs a current GL ES 2.0 context; returns null (with the reason) when shaders or buffers
  // cannot be made.
  static std::unique_ptr<GLRenderer> create(std::string* error = nullptr);
  ~GLRenderer() override;
  GLRenderer(const GLRenderer&) = delete;
  GLRenderer& operator=(const GLRenderer&) = delete;

  // The drawable in pixels; the design is stretched over all of it unless a viewport says where.
  void setScreenSize(int widthPixels, int heightPixels);
  void setDesignSize(Size points);
  Size designSize() const { return design_; }
  // Letterbox: the part of the drawable (pixels, origin bottom-left) the design is drawn into;
  // the rest is painted `bars` at the start of every frame and never drawn over. Nullopt: all.
  void setScreenViewport(std::optional<Rect> pixels, Color4F bars = {0, 0, 0, 1});
  // Starts a frame on the screen: bars, viewport, projection, clean clip state, fresh statistics.
  void beginFrame();
  void resetStats() { stats_ = {}; }
  // Waits until the GPU has finished (benchmarks).
  void finish();
  int maxTextureSide() const override;
  bool packedDepthStencil() const { return packedDepthStencil_; }
  // Off: new render targets get a lone 8-bit stencil buffer, as on drivers without packed
  // depth-stencil (tests use it to cover that path).
  void setPackedDepthStencil(bool on) { packedDepthStencil_ = on && packedSupported_; }
  // Whether leaving a target that was drawn into waits for it (glFinish). On by default on
  // software rasterisers (llvmpipe, softpipe, SwiftShader), where it is cheaper than the wait
  // the driver inserts when the target is sampled later in the frame; off on GPUs.
  bool finishTargetPasses() const { return finishTargetPasses_; }
  void setFinishTargetPasses(bool on) { finishTargetPasses_ = on; }

  void drawQuads(Texture* texture, std::span<const Vertex> vertices, BlendFunc blend,
                 Shader shader = Shader::Textured) override;
  void drawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                     BlendFunc blend, Shader shader = Shader::Textured) override;
  void flush() override;
  void prepare(Texture* texture) override;
  void beginClipMask(float alphaThreshold, bool inverted) override;
  void endClipMask() override;
  void endClip() override;
  void pushTarget(RenderTarget* target) override;
  void popTarget() override;
  void clear(Color4F color) override;
  void setScissor(std::optional<Rect> box) override;
  bool pushClipRect(const Rect& box) override;
  void popClipRect() override;
  bool captureScreen(ScreenCapture& into) override;
  bool drawScreenCapture(const ScreenCapture& capture) override;
  // Off: rectangular clips go through the stencil like any other (to compare the two).
  void setRectClipsAsScissor(bool on) { rectClipsAsScissor_ = on; }
  bool rectClipsAsScissor() const { return rectClipsAsScissor_; }
  // Whether a stencil clip's content is also held to a scissor box round its mask (the same
  // pixels, fewer fragments); off for tests that compare.
  void setMaskBoxes(bool on) { maskBoxes_ = on; }
  Rect viewport() const override;
  const FrameStats& stats() const override { return stats_; }
  bool readPixels(RenderTarget* target, int x, int y, int w, int h, std::vector<uint8_t>& out) override;

  struct Impl;

 private:
  GLRenderer();
  std::unique_ptr<Impl> impl_;
  FrameStats stats_;
  Size design_{768, 1024};
  bool packedDepthStencil_ = false;
  bool packedSupported_ = false;
  bool finishTargetPasses_ = false;
  bool rectClipsAsScissor_ = true;
  bool maskBoxes_ = true;
};

}  // namespace engine
