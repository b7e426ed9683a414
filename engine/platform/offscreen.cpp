#include "engine/platform/offscreen.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>

#include "engine/director.h"

namespace engine {

std::unique_ptr<Offscreen> Offscreen::create(int width, int height, std::string* error) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::unique_ptr<Offscreen> o(new Offscreen());
  GLWindowOptions opts;
  opts.width = width;
  opts.height = height;
  opts.hidden = true;
  opts.vsync = false;
  opts.title = "offscreen";
  o->window_ = GLWindow::create(opts, error);
  if (!o->window_) return nullptr;
  int w = 0, h = 0;
  o->window_->drawableSize(w, h);
  o->width_ = w > 0 ? w : width;
  o->height_ = h > 0 ? h : height;
  o->renderer_ = GLRenderer::create(error);
  if (!o->renderer_) return nullptr;
  o->renderer_->setScreenSize(o->width_, o->height_);
  return o;
}

Offscreen::~Offscreen() {
  if (attached_ && Director::exists() && &Director::instance() == attached_ && attached_->renderer() == renderer_.get())
    attached_->setRenderer(nullptr);
  // GL objects go while the context still exists.
  renderer_.reset();
  window_.reset();
}

void Offscreen::attach(Director& d) {
  d.setFrameSize(Size(float(width_), float(height_)));
  renderer_->setDesignSize(d.winSize());
  d.setRenderer(renderer_.get());
  attached_ = &d;
}

void Offscreen::draw(Director& d) {
  if (d.renderer() != renderer_.get()) attach(d);
  renderer_->setDesignSize(d.winSize());
  renderer_->setScreenViewport(d.viewportInFrame(), bars_);
  renderer_->beginFrame();
  d.drawScene();
  renderer_->flush();
}

Rgba8 Offscreen::pixelAt(Director& d, Vec2 p) {
  Rect box = d.viewportInFrame();
  int x = int(box.minX() + p.x * d.scaleX()), y = int(box.minY() + p.y * d.scaleY());
  Rgba8 out;
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return out;
  std::vector<uint8_t> px;
  if (renderer_->readPixels(nullptr, x, y, 1, 1, px) && px.size() >= 4) out = {px[0], px[1], px[2], px[3]};
  return out;
}

std::vector<uint8_t> Offscreen::frame() {
  std::vector<uint8_t> px;
  renderer_->readPixels(nullptr, 0, 0, width_, height_, px);
  return px;
}

bool Offscreen::writePng(const std::string& path) { return engine::writePng(path, width_, height_, frame()); }

bool writePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
  if (w <= 0 || h <= 0 || rgba.size() < size_t(w) * size_t(h) * 4) return false;
  std::vector<uint8_t> straight(rgba.begin(), rgba.begin() + ptrdiff_t(size_t(w) * size_t(h) * 4));
  for (size_t i = 0; i < straight.size(); i += 4) {
    unsigned a = straight[i + 3];
    if (a == 0 || a == 255) continue;
    for (int c = 0; c < 3; ++c)
      straight[i + size_t(c)] = uint8_t(std::min(255u, (straight[i + size_t(c)] * 255u + a / 2) / a));
  }
  return stbi_write_png(path.c_str(), w, h, 4, straight.data(), w * 4) != 0;
}

}  // namespace engine
