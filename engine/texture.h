#pragma once
// Images by file name, decoded with stb_image (engine/image_decoder.cpp), cached by name.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

// The largest side a texture may have: what every phone and browser we aim at holds. A renderer
// that holds less lowers it (TextureCache::setMaxSide).
inline constexpr int kMaxTextureSide = 4096;

// GPU-side resource attached by a renderer; released with its owner.
class GpuResource {
 public:
  virtual ~GpuResource() = default;
};

class Texture {
 public:
  // A texture with pixels (RGBA8, premultiplied alpha, rows top to bottom).
  Texture(std::string name, int width, int height, std::vector<uint8_t> pixels);
  // A texture known only by size until pixels are needed (headless runs never decode).
  Texture(std::string name, int width, int height, std::string path);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Size size() const { return Size(float(width_), float(height_)); }
  // Decodes on first use. Empty if the file turned unreadable.
  const std::vector<uint8_t>& pixels();
  void releasePixels() { pixels_.clear(); pixels_.shrink_to_fit(); }
  bool isStandIn() const { return standIn_; }
  void setStandIn(bool s) { standIn_ = s; }
  bool nearest() const { return nearest_; }
  void setNearest(bool n) { nearest_ = n; ++version_; }
  // True when every pixel is opaque: the renderer may then skip blending.
  bool opaque() const { return opaque_; }
  void setOpaque(bool o) { opaque_ = o; }
  // The box of pixels that are not fully transparent (texture pixels, top-left origin). Sprites
  // draw only this part: wide transparent margins cost fill rate and show nothing.
  Rect visibleBounds() const { return visible_; }
  // Measures visibleBounds and opaque() from the pixels.
  void measurePixels();
  // Bumped when pixels or sampling change so the renderer re-uploads.
  uint32_t version() const { return version_; }
  void markChanged() { ++version_; }
  // Counts the passes that drew into it as a render target's colour (pixels that never reach
  // the CPU, so version() does not see them).
  uint64_t drawPasses() const { return drawPasses_; }
  void markDrawnInto() { ++drawPasses_; }
  // Changes whenever what the texture shows may have changed.
  uint64_t contentStamp() const { return uint64_t(version_) + drawPasses_; }

  GpuResource* gpu() const { return gpu_.get(); }
  void setGpu(std::unique_ptr<GpuResource> g) { gpu_ = std::move(g); }

 private:
  std::string name_;
  int width_, height_;
  std::vector<uint8_t> pixels_;
  std::string path_;
  bool standIn_ = false;
  bool nearest_ = false;
  bool opaque_ = false;
  Rect visible_;
  uint32_t version_ = 1;
  uint64_t drawPasses_ = 0;
  std::unique_ptr<GpuResource> gpu_;
};

class Resources;

class TextureCache {
 public:
  explicit TextureCache(Resources& res) : res_(res) {}
  // Never null: a missing or broken image gives a visible stand-in and one message.
  std::shared_ptr<Texture> get(const std::string& file);
  // Drops every texture no node uses any more.
  void purge();
  size_t size() const { return cache_.size(); }
  // When set, images are decoded at load (a renderer needs them); headless runs read only sizes.
  void setDecodeOnLoad(bool on) { decode_ = on; }
  // No texture, image or stand-in, gets a side longer than this.
  void setMaxSide(int side) { maxSide_ = side; }
  int maxSide() const { return maxSide_; }

 private:
  std::shared_ptr<Texture> load(const std::string& file);
  Resources& res_;
  std::map<std::string, std::shared_ptr<Texture>> cache_;
  bool decode_ = false;
  int maxSide_ = kMaxTextureSide;
};

// Paints a w x h texture from fn(x, y), a straight-alpha colour at the pixel centre (x, y), in
// pixels from the top-left corner. Stored premultiplied, with opacity and visible bounds measured.
std::shared_ptr<Texture> paintTexture(std::string name, int w, int h,
                                      const std::function<Color4F(float x, float y)>& fn);

// Decodes PNG bytes into premultiplied RGBA. False on bad data or a side over maxSide.
bool decodeImage(const std::vector<uint8_t>& bytes, int& w, int& h, std::vector<uint8_t>& rgba,
                 int maxSide = kMaxTextureSide);
bool decodeImageFile(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba,
                     int maxSide = kMaxTextureSide);
// An image's size from its header only.
bool imageSize(const uint8_t* bytes, size_t size, int& w, int& h);
bool imageFileSize(const std::string& path, int& w, int& h);

}  // namespace engine
