#include "engine/texture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/atlas.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/resources.h"

namespace engine {

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> pixels)
    : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(pixels)),
      visible_(0, 0, float(width), float(height)) {}

Texture::Texture(std::string name, int width, int height, std::string path)
    : name_(std::move(name)), width_(width), height_(height), path_(std::move(path)),
      visible_(0, 0, float(width), float(height)) {}

Texture::Texture(std::string name, int width, int height, PixelSource source, std::vector<uint8_t> pixels)
    : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(pixels)),
      source_(std::move(source)), visible_(0, 0, float(width), float(height)) {}

Rect Texture::drawnBounds() const {
  float x0 = std::max(0.0f, visible_.minX() - 1), y0 = std::max(0.0f, visible_.minY() - 1);
  float x1 = std::min(float(width_), visible_.maxX() + 1), y1 = std::min(float(height_), visible_.maxY() + 1);
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

float Texture::u(float x) const {
  if (!atlas_.page) return width_ > 0 ? x / float(width_) : 0;
  return (x * atlas_.scale + atlas_.offset.x) / float(atlas_.page->width());
}

float Texture::v(float y) const {
  if (!atlas_.page) return height_ > 0 ? y / float(height_) : 0;
  return (y * atlas_.scale + atlas_.offset.y) / float(atlas_.page->height());
}

void Texture::measurePixels() {
  if (pixels_.size() != size_t(width_) * size_t(height_) * 4) return;
  int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
  bool allOpaque = true;
  for (int y = 0; y < height_; ++y) {
    const uint8_t* row = &pixels_[size_t(y) * size_t(width_) * 4];
    for (int x = 0; x < width_; ++x) {
      uint8_t a = row[size_t(x) * 4 + 3];
      if (a != 255) allOpaque = false;
      if (a == 0) continue;
      x0 = std::min(x0, x); x1 = std::max(x1, x);
      y0 = std::min(y0, y); y1 = std::max(y1, y);
    }
  }
  opaque_ = allOpaque;
  // A fully transparent image keeps its whole rect: it may be an invisible hit area.
  visible_ = x1 < 0 ? Rect(0, 0, float(width_), float(height_))
                    : Rect(float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1));
}

const std::vector<uint8_t>& Texture::pixels() {
  if (pixels_.empty() && source_) {
    pixels_ = source_();
    if (pixels_.size() != size_t(width_) * size_t(height_) * 4) pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
  } else if (pixels_.empty() && !path_.empty()) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (decodeImageFile(path_, w, h, rgba) && w == width_ && h == height_) {
      pixels_ = std::move(rgba);
    } else {
      log::warnOnce("image \"" + name_ + "\" could not be decoded; showing a stand-in");
      pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
      for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = 255; pixels_[i + 1] = 0; pixels_[i + 2] = 255; pixels_[i + 3] = 255;
      }
      standIn_ = true;
    }
    if (standIn_) path_.clear();
  }
  return pixels_;
}

std::shared_ptr<Texture> paintTexture(std::string name, int w, int h,
                                      const std::function<Color4F(float, float)>& fn) {
  std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
  auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Color4F c = fn(float(x) + 0.5f, float(y) + 0.5f);
      float a = std::clamp(c.a, 0.0f, 1.0f);
      uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
      p[0] = byte(c.r * a);
      p[1] = byte(c.g * a);
      p[2] = byte(c.b * a);
      p[3] = byte(a);
    }
  auto t = std::make_shared<Texture>(std::move(name), w, h, std::move(px));
  t->measurePixels();
  return t;
}

static bool readFile(const std::string& path, std::vector<uint8_t>& out) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size > (64u << 20)) return false;  // no image of ours comes near that
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return true;
}

bool decodeImageFile(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba, int maxSide) {
  std::vector<uint8_t> bytes;
  return readFile(path, bytes) && decodeImage(bytes, w, h, rgba, maxSide);
}

TextureCache::TextureCache(Resources& res) : res_(res) {}
TextureCache::~TextureCache() = default;

const AtlasTable* TextureCache::atlasTable() {
  if (!atlasLoaded_) {
    atlasLoaded_ = true;
    auto text = res_.readText("atlas.tsv");
    std::string why;
    if (!text) {
      log::warn("the atlas table atlas.tsv is missing; every image is drawn as its own texture");
    } else if (auto t = AtlasTable::parse(*text, maxSide_, &why)) {
      atlas_ = std::make_unique<AtlasTable>(std::move(*t));
    } else {
      log::warn("the atlas table atlas.tsv is unusable (" + why + "); every image is drawn as its own texture");
    }
  }
  return atlas_.get();
}

std::shared_ptr<Texture> TextureCache::get(const std::string& file) {
  if (decode_ && atlasEnabled_ && !group_.empty()) {
    if (const AtlasTable* t = atlasTable())
      if (const AtlasSlot* s = t->find(group_, file)) {
        std::string key = group_ + '/' + file;
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        if (composePage(s->page) && (it = cache_.find(key)) != cache_.end()) return it->second;
      }
  }
  auto it = cache_.find(file);
  if (it != cache_.end()) return it->second;
  auto tex = load(file);
  cache_[file] = tex;
  return tex;
}

namespace {

// Decodes the images of a page and puts each one's box in place. Images that cannot be placed
// (missing, unreadable, another size than the table says, pixels outside their box) are left off
// with one line each and drawn on their own.
std::vector<uint8_t> composePixels(const Resources& res, const AtlasTable& table, const AtlasPage& page, int maxSide,
                                   std::vector<std::pair<size_t, Texture>>* placed) {
  // Decoding is most of a screen's build: the images are decoded side by side, a thread a core.
  struct Decoded {
    std::optional<Texture> image;
    std::string problem;
  };
  std::vector<Decoded> decoded(page.slots.size());
  auto work = [&](size_t from, size_t step) {
    for (size_t k = from; k < decoded.size(); k += step) {
      const AtlasSlot& s = table.slots()[page.slots[k]];
      auto path = res.find(s.file);
      int w = 0, h = 0;
      std::vector<uint8_t> rgba;
      if (path.empty() || !decodeImageFile(path.string(), w, h, rgba, maxSide)) continue;  // load() says why
      Texture image(s.file, w, h, std::move(rgba));
      image.measurePixels();
      Rect vis = image.visibleBounds();
      bool fits = s.uniform || (vis.minX() >= float(s.boxX) && vis.minY() >= float(s.boxY) &&
                                vis.maxX() <= float(s.boxX + s.boxW) && vis.maxY() <= float(s.boxY + s.boxH));
      if (s.uniform) {
        const auto& ip = image.pixels();
        for (size_t i = 4; i < ip.size() && fits; ++i) fits = ip[i] == ip[i % 4];
      }
      if (w != s.imageW || h != s.imageH || !fits)
        decoded[k].problem = "image \"" + s.file + "\" is not what the atlas table says (rebuild the assets); it is drawn on its own";
      else
        decoded[k].image.emplace(std::move(image));
    }
  };
#ifdef __EMSCRIPTEN__
  work(0, 1);  // one thread in the browser
#else
  size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
  threads = std::min(threads, std::max<size_t>(1, decoded.size() / 4));
  std::vector<std::thread> pool;
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(work, t, threads);
  work(0, threads);
  for (std::thread& t : pool) t.join();
#endif
  std::vector<uint8_t> px(size_t(page.width) * size_t(page.height) * 4, 0);
  for (size_t k = 0; k < decoded.size(); ++k) {
    if (!decoded[k].problem.empty()) log::warn(decoded[k].problem);
    if (!decoded[k].image) continue;
    Texture& image = *decoded[k].image;
    blitToPage(px, page.width, page.height, image.pixels(), table.slots()[page.slots[k]]);
    if (placed) {
      image.releasePixels();
      placed->emplace_back(page.slots[k], std::move(image));
    }
  }
  return px;
}

}  // namespace

bool TextureCache::composePage(const std::string& id) {
  const AtlasTable* table = atlasTable();
  const AtlasPage* page = table ? table->page(id) : nullptr;
  if (!page) return false;
  std::shared_ptr<Texture> tex = pages_[id].lock();
  auto key = [&](const AtlasSlot& s) { return page->group + '/' + s.file; };
  if (!tex) {
    std::vector<std::pair<size_t, Texture>> placed;
    std::vector<uint8_t> px = composePixels(res_, *table, *page, maxSide_, &placed);
    // After an upload the renderer may drop the page's pixels; they are composed again if needed.
    const Resources* res = &res_;
    AtlasPage copy = *page;
    copy.slots.clear();
    std::vector<AtlasSlot> slots;
    for (auto& [slot, image] : placed) slots.push_back(table->slots()[slot]);
    int side = maxSide_;
    tex = std::make_shared<Texture>(
        "atlas:" + id, page->width, page->height,
        [res, slots, copy, side] {
          std::vector<uint8_t> out(size_t(copy.width) * size_t(copy.height) * 4, 0);
          for (const AtlasSlot& s : slots) {
            auto path = res->find(s.file);
            int w = 0, h = 0;
            std::vector<uint8_t> rgba;
            if (!path.empty() && decodeImageFile(path.string(), w, h, rgba, side) && w == s.imageW && h == s.imageH)
              blitToPage(out, copy.width, copy.height, rgba, s);
          }
          return out;
        },
        std::move(px));
    pages_[id] = tex;
    for (auto& [slot, image] : placed)
      placedBounds_[key(table->slots()[slot])] = {image.visibleBounds(), image.opaque()};
  }
  for (size_t i : page->slots) {
    const AtlasSlot& s = table->slots()[i];
    auto b = placedBounds_.find(key(s));
    if (b == placedBounds_.end() || cache_.count(key(s))) continue;
    auto path = res_.find(s.file);
    auto image = std::make_shared<Texture>(s.file, s.imageW, s.imageH, path.string());
    image->setVisibleBounds(b->second.visible);
    image->setOpaque(b->second.opaque);
    if (s.uniform)
      image->setAtlas({tex, Vec2(float(s.x) + kUniformSide * 0.5f, float(s.y) + kUniformSide * 0.5f), 0});
    else
      image->setAtlas({tex, Vec2(float(s.x - s.boxX), float(s.y - s.boxY))});
    cache_[key(s)] = image;
  }
  return true;
}

void TextureCache::prepare(Renderer& r) {
  if (const AtlasTable* table = decode_ && atlasEnabled_ && !group_.empty() ? atlasTable() : nullptr) {
    std::vector<std::shared_ptr<Texture>>& held = held_[group_];
    held.clear();
    for (const std::string& id : table->groupPages(group_))
      if (composePage(id))
        if (auto page = pages_[id].lock()) held.push_back(page);
  }
  for (auto& [name, tex] : cache_) r.prepare(tex->drawnTexture());
}

TextureCache::Memory TextureCache::memory() const {
  Memory m;
  std::vector<const Texture*> seen;
  for (auto& [name, tex] : cache_) {
    const Texture* drawn = tex->atlas() ? tex->atlas()->page.get() : tex.get();
    if (std::find(seen.begin(), seen.end(), drawn) != seen.end()) continue;
    seen.push_back(drawn);
    m.gpuBytes += size_t(drawn->width()) * size_t(drawn->height()) * 4;
    m.cpuBytes += drawn->pixelBytes();
  }
  for (auto& [name, tex] : cache_)
    if (tex->atlas()) m.cpuBytes += tex->pixelBytes();
  m.textures = seen.size();
  return m;
}

std::shared_ptr<Texture> TextureCache::load(const std::string& file) {
  auto path = res_.find(file);
  auto side = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
  if (!path.empty()) {
    int w = 0, h = 0;
    if (!imageFileSize(path.string(), w, h)) {
      log::warnOnce("image \"" + file + "\" is not a readable image; showing a stand-in");
    } else if (w > maxSide_ || h > maxSide_) {
      log::warnOnce("image \"" + file + "\" is " + side(w, h) + " pixels, more than the " + std::to_string(maxSide_) +
                    " a texture may have here; showing a stand-in");
    } else if (!decode_) {
      return std::make_shared<Texture>(file, w, h, path.string());
    } else {
      std::vector<uint8_t> rgba;
      if (decodeImageFile(path.string(), w, h, rgba, maxSide_)) {
        // Keeps its path, so a renderer may drop the pixels once they are on the GPU.
        auto t = std::make_shared<Texture>(file, w, h, path.string());
        t->setPixels(std::move(rgba));
        t->measurePixels();
        return t;
      }
      log::warnOnce("image \"" + file + "\" is not a readable image; showing a stand-in");
    }
  } else {
    log::warnOnce("image \"" + file + "\" is missing; showing a stand-in");
  }
  // A magenta checker of the intended size, so the mistake is obvious but the game plays on.
  Size s = res_.intendedSize(file).value_or(Size(64, 64));
  int w = std::max(1, int(s.width)), h = std::max(1, int(s.height));
  if (w > maxSide_ || h > maxSide_) {
    int cw = std::min(w, maxSide_), ch = std::min(h, maxSide_);
    log::warnOnce("the manifest gives \"" + file + "\" " + side(w, h) + " pixels, more than the " +
                  std::to_string(maxSide_) + " a texture may have here; its stand-in is " + side(cw, ch));
    w = cw;
    h = ch;
  }
  std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
      bool dark = ((x / 8) + (y / 8)) % 2;
      p[0] = dark ? 160 : 255; p[1] = 0; p[2] = dark ? 160 : 255; p[3] = 255;
    }
  auto t = std::make_shared<Texture>(file, w, h, std::move(px));
  t->setStandIn(true);
  return t;
}

void TextureCache::holdGroups(const std::vector<std::string>& groups) {
  for (auto it = held_.begin(); it != held_.end();)
    if (std::find(groups.begin(), groups.end(), it->first) == groups.end())
      it = held_.erase(it);
    else
      ++it;
}

void TextureCache::purge() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.use_count() == 1)
      it = cache_.erase(it);
    else
      ++it;
  }
}

}  // namespace engine
