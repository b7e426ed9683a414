#pragma once
// An SDL window with a GL ES 2.0 context, as one RAII object; shared by the desktop loop, the
// offscreen test helper and the benchmarks.
#include <SDL2/SDL.h>

#include <memory>
#include <string>

namespace engine {

struct GLWindowOptions {
  int width = 768;
  int height = 1024;
  bool resizable = false;
  bool fullscreen = false;
  bool hidden = false;
  bool vsync = true;
  const char* title = "";
};

class GLWindow {
 public:
  // Initialises SDL video when needed. Null with the reason when no window or context can be made.
  static std::unique_ptr<GLWindow> create(const GLWindowOptions& opts, std::string* error);
  ~GLWindow();
  GLWindow(const GLWindow&) = delete;
  GLWindow& operator=(const GLWindow&) = delete;

  SDL_Window* window() const { return window_; }
  void makeCurrent();
  void swap();
  // Drawable size in pixels (may differ from the window size on high-density screens).
  void drawableSize(int& w, int& h) const;
  void windowSize(int& w, int& h) const;

 private:
  GLWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool ownsVideo_ = false;
};

// Points Mesa's shader cache somewhere writable when nobody chose a place.
void ensureShaderCacheDir();

}  // namespace engine
