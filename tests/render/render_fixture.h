#pragma once
// Offscreen GL frames for pixel probes. Each test gets a fresh director and a fresh context;
// without any GL the test is skipped with the reason.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/headless.h"
#include "engine/platform/offscreen.h"
#include "engine/texture.h"

namespace render_test {

inline void useOffscreenGL() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Strict ES 2.0 catches calls WebGL 1 would not have.
  setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
  setenv("MESA_SHADER_CACHE_DIR", SALON_BINARY_DIR "/mesa-shader-cache", 0);
  // Video stays up for the whole run: one EGL display, not one per test.
  static bool videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  (void)videoUp;
}

// A w x h texture of one premultiplied colour.
inline std::shared_ptr<engine::Texture> solid(int w, int h, engine::Rgba8 c, const char* name = "solid") {
  std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = c.r;
    px[i + 1] = c.g;
    px[i + 2] = c.b;
    px[i + 3] = c.a;
  }
  auto t = std::make_shared<engine::Texture>(name, w, h, std::move(px));
  t->setOpaque(c.a == 255);
  return t;
}

// A texture from a per-pixel function of (x, y), y = 0 at the top row.
template <class F>
std::shared_ptr<engine::Texture> painted(int w, int h, F f, const char* name = "painted") {
  std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      engine::Rgba8 c = f(x, y);
      uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  return std::make_shared<engine::Texture>(name, w, h, std::move(px));
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    useOffscreenGL();
    app = std::make_unique<engine::Headless>();
    std::string why;
    gl = engine::Offscreen::create(768, 1024, &why);
    if (!gl) GTEST_SKIP() << "no GL ES 2.0 context: " << why;
    gl->attach(app->director());
  }
  void TearDown() override {
    gl.reset();
    app.reset();
  }
  engine::Director& director() { return app->director(); }
  // Runs `scene` and draws one frame.
  engine::Scene* show(std::unique_ptr<engine::Scene> scene) {
    engine::Scene* raw = scene.get();
    director().runWithScene(std::move(scene));
    app->step();
    gl->draw(director());
    return raw;
  }
  void redraw() { gl->draw(director()); }
  engine::Rgba8 at(float x, float y) { return gl->pixelAt(director(), {x, y}); }
  void savePng(const std::string& name) { gl->writePng(std::string(SALON_BINARY_DIR "/") + name); }

  std::unique_ptr<engine::Headless> app;
  std::unique_ptr<engine::Offscreen> gl;
};

}  // namespace render_test

namespace engine {
inline std::ostream& operator<<(std::ostream& os, const Rgba8& c) {
  return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace engine
