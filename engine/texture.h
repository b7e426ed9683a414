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

class Texture;

// Where an image sits in an atlas page: page pixel = image pixel + offset. Only the image's
// visible box is on the page (its margins are transparent and never drawn).
struct AtlasPlacement {
  std::shared_ptr<Texture> page;
  Vec2 offset;
  float scale = 1;  // 0 for an image of one colour: all of it samples one page pixel
};

class Texture {
 public:
  // A texture with pixels (RGBA8, premultiplied alpha, rows top to bottom).
  Texture(std::string name, int width, int height, std::vector<uint8_t> pixels);
  // A texture known only by size until pixels are needed (headless runs never decode).
  Texture(std::string name, int width, int height, std::string path);
  // A texture whose pixels are made on demand, and again after releasePixels (atlas pages).
  using PixelSource = std::function<std::vector<uint8_t>()>;
  Texture(std::string name, int width, int height, PixelSource source, std::vector<uint8_t> pixels = {});

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Size size() const { return Size(float(width_), float(height_)); }
  // Decodes on first use. Empty if the file turned unreadable.
  const std::vector<uint8_t>& pixels();
  void releasePixels() { pixels_.clear(); pixels_.shrink_to_fit(); }
  // Pixels already decoded for a texture made from a path (so they can be released and read again).
  void setPixels(std::vector<uint8_t> pixels) { pixels_ = std::move(pixels); }
  // Whether pixels() can bring the pixels back after releasePixels (from the file or a source):
  // a renderer that holds them on the GPU may then drop the CPU copy.
  bool reloadable() const { return !path_.empty() || bool(source_); }
  // Bytes of decoded pixels held in memory now.
  size_t pixelBytes() const { return pixels_.size(); }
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
  void setVisibleBounds(Rect r) { visible_ = r; }
  // What a trimmed quad covers: the visible box and one texel round it (inside the image), where
  // filtering still blends the edge into a magnified picture. Transparent beyond that.
  Rect drawnBounds() const;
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

  // Set when the image is drawn from an atlas page; sizes, bounds and opacity stay its own.
  const AtlasPlacement* atlas() const { return atlas_.page ? &atlas_ : nullptr; }
  void setAtlas(AtlasPlacement a) { atlas_ = std::move(a); }
  // The texture a draw binds: the atlas page, or this one.
  Texture* drawnTexture() { return atlas_.page ? atlas_.page.get() : this; }
  // Image pixel coordinates (top-left origin) to texture coordinates of drawnTexture().
  float u(float x) const;
  float v(float y) const;

  GpuResource* gpu() const { return gpu_.get(); }
  void setGpu(std::unique_ptr<GpuResource> g) { gpu_ = std::move(g); }

 private:
  std::string name_;
  int width_, height_;
  std::vector<uint8_t> pixels_;
  std::string path_;
  PixelSource source_;
  AtlasPlacement atlas_;
  bool standIn_ = false;
  bool nearest_ = false;
  bool opaque_ = false;
  Rect visible_;
  uint32_t version_ = 1;
  uint64_t drawPasses_ = 0;
  std::unique_ptr<GpuResource> gpu_;
};

class Resources;
class Renderer;
class AtlasTable;

class TextureCache {
 public:
  explicit TextureCache(Resources& res);
  ~TextureCache();
  // Never null: a missing or broken image gives a visible stand-in and one message.
  // With decoding on, an image the atlas table places comes from its page: the whole page is
  // composed from its images at once, so its neighbours cost nothing more.
  std::shared_ptr<Texture> get(const std::string& file);
  // Drops every texture no node uses any more, but not the pages of held groups.
  void purge();
  // The atlas groups of the screens alive (the running one and those paused under it): their
  // pages stay, used or not, so a later choice shows at once. Others are let go at the next purge.
  void holdGroups(const std::vector<std::string>& groups);
  size_t size() const { return cache_.size(); }
  // When set, images are decoded at load (a renderer needs them); headless runs read only sizes.
  void setDecodeOnLoad(bool on) { decode_ = on; }
  // No texture, image or stand-in, gets a side longer than this.
  void setMaxSide(int side) { maxSide_ = side; }
  int maxSide() const { return maxSide_; }
  // Atlas pages are off: every image is its own texture (also when the table is missing).
  void setAtlasEnabled(bool on) { atlasEnabled_ = on; }
  // The screen whose atlas pages images come from (its class name; empty: none). The director
  // sets the running scene's; a screen being built sets its own meanwhile (AtlasGroupScope).
  void setAtlasGroup(std::string group) { group_ = std::move(group); }
  const std::string& atlasGroup() const { return group_; }

  // Composes every page of the current atlas group, then hands every cached texture to the
  // renderer to upload now: a scene built then draws its first frame, and shows what its popups
  // and a child's choices will show, with no upload.
  void prepare(Renderer& r);
  // What the cached images hold: GPU bytes (each page or own texture once, RGBA8) and decoded
  // pixels still kept in memory.
  struct Memory {
    size_t gpuBytes = 0;
    size_t cpuBytes = 0;
    size_t textures = 0;  // distinct textures drawn from: pages and images on their own
  };
  Memory memory() const;

 private:
  std::shared_ptr<Texture> load(const std::string& file);
  // Composes the page `id`, caching a texture for each image on it; false when it cannot.
  bool composePage(const std::string& id);
  const AtlasTable* atlasTable();
  Resources& res_;
  std::map<std::string, std::shared_ptr<Texture>> cache_;
  std::map<std::string, std::weak_ptr<Texture>> pages_;
  std::map<std::string, std::vector<std::shared_ptr<Texture>>> held_;  // group -> its pages
  struct Placed {
    Rect visible;
    bool opaque = false;
  };
  std::map<std::string, Placed> placedBounds_;  // images that made it onto their page
  std::unique_ptr<AtlasTable> atlas_;
  bool atlasLoaded_ = false;
  bool atlasEnabled_ = true;
  std::string group_;
  bool decode_ = false;
  int maxSide_ = kMaxTextureSide;
};

// Makes `group` the atlas group while it lives, and puts the one before back.
class AtlasGroupScope {
 public:
  AtlasGroupScope(TextureCache& cache, std::string group) : cache_(cache), before_(cache.atlasGroup()) {
    cache_.setAtlasGroup(std::move(group));
  }
  ~AtlasGroupScope() { cache_.setAtlasGroup(before_); }
  AtlasGroupScope(const AtlasGroupScope&) = delete;
  AtlasGroupScope& operator=(const AtlasGroupScope&) = delete;

 private:
  TextureCache& cache_;
  std::string before_;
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
