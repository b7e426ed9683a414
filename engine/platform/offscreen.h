#pragma once
// A window nobody sees (SDL's offscreen driver on Mesa) with our renderer attached to the
// director: draw the running scene and read pixels back at design points. Tests, screenshots
// and benchmarks use it.
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/platform/gl_renderer.h"
#include "engine/platform/sdl_gl.h"

namespace engine {

class Director;

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba8&) const = default;
};

class Offscreen {
 public:
  // Selects the offscreen video driver unless one was chosen. Null with the reason when no GL
  // context can be made (tests skip then).
  static std::unique_ptr<Offscreen> create(int width = 768, int height = 1024, std::string* error = nullptr);
  ~Offscreen();

  GLRenderer& renderer() { return *renderer_; }
  GLWindow& window() { return *window_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Attaches the renderer to the director (design size = the director's window size).
  void attach(Director& d);
  // One frame of the running scene into the back buffer, fitted as the director says; not presented.
  void draw(Director& d);
  void setBars(Color4F c) { bars_ = c; }
  // The drawn frame at a design point (origin bottom-left).
  Rgba8 pixelAt(Director& d, Vec2 designPoint);
  // The whole frame, rows top to bottom.
  std::vector<uint8_t> frame();
  bool writePng(const std::string& path);

 private:
  Offscreen() = default;
  std::unique_ptr<GLWindow> window_;
  std::unique_ptr<GLRenderer> renderer_;
  Director* attached_ = nullptr;
  int width_ = 0, height_ = 0;
  Color4F bars_{0, 0, 0, 1};
};

// Writes RGBA rows (top to bottom, premultiplied) as a PNG, un-premultiplying on the way.
bool writePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba);

}  // namespace engine
