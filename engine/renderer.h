#pragma once
// What nodes need from a GPU backend. Nodes compute vertices in world (design) space on the CPU
// and hand them over; the backend batches consecutive draws that share texture, blend and shader.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Texture;

enum class BlendFactor : uint8_t {
  Zero, One, SrcColor, OneMinusSrcColor, SrcAlpha, OneMinusSrcAlpha,
  DstColor, OneMinusDstColor, DstAlpha, OneMinusDstAlpha,
};

struct BlendFunc {
  BlendFactor src = BlendFactor::One;
  BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
  constexpr bool operator==(const BlendFunc&) const = default;
  // Textures hold premultiplied alpha, so this is ordinary "over".
  static constexpr BlendFunc premultiplied() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
  static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
  static constexpr BlendFunc opaque() { return {BlendFactor::One, BlendFactor::Zero}; }
  // Multiplies the destination by the source: a transparent stamp clears what it covers.
  static constexpr BlendFunc multiply() { return {BlendFactor::DstColor, BlendFactor::Zero}; }
  // Destination-out: scales the destination, alpha too, by one minus the source's alpha, so
  // what is drawn wipes the target as far as it covers it.
  static constexpr BlendFunc erase() { return {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}; }
};

// Maps GL blend enum values (as found in particle descriptions) to factors.
BlendFactor blendFactorFromGL(int glEnum, BlendFactor fallback);

struct Vertex {
  float x, y;          // world (design) space
  float u, v;          // texture coordinates, v = 0 at the image's top row
  uint8_t r, g, b, a;  // premultiplied colour
};

enum class Shader : uint8_t { Textured, Color, AlphaTest };

struct FrameStats {
  uint32_t drawCalls = 0;
  uint32_t quads = 0;
  uint32_t triangles = 0;
  uint32_t captures = 0;  // screen captures taken
  uint32_t uploads = 0;  // textures whose pixels (or storage) went to the GPU
};

class RenderTarget;
class GpuResource;

// A copy of the screen's design area, pixel for pixel, kept by the renderer that took it.
struct ScreenCapture {
  ScreenCapture();
  ~ScreenCapture();
  ScreenCapture(ScreenCapture&&) noexcept;
  ScreenCapture& operator=(ScreenCapture&&) noexcept;
  std::unique_ptr<GpuResource> gpu;
  int width = 0, height = 0;  // pixels
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Quads as 4 vertices each, in order bottom-left, bottom-right, top-left, top-right.
  virtual void drawQuads(Texture* texture, std::span<const Vertex> vertices, BlendFunc blend,
                         Shader shader = Shader::Textured) = 0;
  virtual void drawTriangles(Texture* texture, std::span<const Vertex> vertices,
                             std::span<const uint16_t> indices, BlendFunc blend,
                             Shader shader = Shader::Textured) = 0;
  virtual void flush() = 0;
  // Uploads a texture now if it is not on the GPU yet (or changed), so no frame has to.
  virtual void prepare(Texture* /*texture*/) {}

  // Stencil clipping: draw the mask between beginMask/endMask (pixels with alpha above the
  // threshold mark the stencil), then the content, then endClip.
  virtual void beginClipMask(float alphaThreshold, bool inverted) = 0;
  virtual void endClipMask() = 0;
  virtual void endClip() = 0;

  // Off-screen targets; nest like a stack.
  virtual void pushTarget(RenderTarget* target) = 0;
  virtual void popTarget() = 0;
  virtual void clear(Color4F color) = 0;
  // Limits drawing on the current target to a box of its space (origin bottom-left); nullopt
  // lifts the limit. Clears always cover the whole target; a new target starts unlimited.
  // Small passes into a big target then cost their box, not the target, on GPUs that track it.
  virtual void setScissor(std::optional<Rect> /*box*/) {}

  // Rectangular clipping without the stencil: limits drawing to a box of the current level's
  // space (design points on the screen), within any box pushed before. False when the backend
  // does not do it (the caller clips with the stencil then); popClipRect only after a true.
  virtual bool pushClipRect(const Rect& /*box*/) { return false; }
  virtual void popClipRect() {}

  // Copies what is on the screen so far this frame into `into` (its pixels, not the design's).
  // False, leaving it unusable, when drawing is not on the screen or not outside every clip.
  virtual bool captureScreen(ScreenCapture& /*into*/) { return false; }
  // Puts a capture back over the whole design area, exactly the pixels it holds. False, drawing
  // nothing, when it no longer fits (the screen's pixel size changed) or drawing is elsewhere.
  virtual bool drawScreenCapture(const ScreenCapture& /*capture*/) { return false; }

  // Design-space rectangle currently visible; nodes outside it may skip drawing.
  virtual Rect viewport() const = 0;
  virtual const FrameStats& stats() const = 0;
  // The longest texture side the device takes; 0 when it sets no limit of its own.
  virtual int maxTextureSide() const { return 0; }

  // Reads back pixels of a target (null: the screen) as RGBA8, premultiplied, rows top to bottom.
  // The rect is in the target's pixels, origin bottom-left. False when there are no pixels to read.
  virtual bool readPixels(RenderTarget* /*target*/, int /*x*/, int /*y*/, int /*w*/, int /*h*/,
                          std::vector<uint8_t>& /*out*/) {
    return false;
  }
};

}  // namespace engine
