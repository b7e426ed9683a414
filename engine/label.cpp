#include "engine/label.h"

// stb_truetype built here from its header, so the sanitizers and the font fuzzer see inside it.
// Its asserts guard states a hostile font can reach (edges out of order in the rasteriser): they
// raise a flag instead of stopping the game, and the glyph that raised it is left out.
static bool gTrueTypeFault = false;
#define STBTT_assert(x) ((x) ? (void)0 : (void)(gTrueTypeFault = true))
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "engine/textured_quad.h"

namespace engine {

namespace detail {

// stb_truetype trusts the file completely, so a font is checked before it is handed over: every
// table must lie inside the file, and the tables it indexes into must be as long as the counts
// they hold. Outlines are checked per glyph before they are rasterised. Zero padding after the
// data keeps the remaining, unchecked reads (cmap and kerning searches, point lists, all
// bounded by 16-bit counts and offsets) inside our buffer.
struct Font {
  std::vector<uint8_t> data;
  stbtt_fontinfo info{};
  size_t size = 0;  // bytes of the file, without the padding
  uint32_t loca = 0, glyf = 0, glyfLen = 0;
  bool longLoca = false, hasGlyf = false;
  int numGlyphs = 0;
  float ascent = 0, descent = 0, lineGap = 0;  // font units

  uint32_t u32(size_t at) const {
    return at + 4 <= size ? (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) |
                                (uint32_t(data[at + 2]) << 8) | data[at + 3]
                          : 0;
  }
  uint16_t u16(size_t at) const { return at + 2 <= size ? uint16_t((data[at] << 8) | data[at + 1]) : 0; }

  // Byte range of a glyph's outline inside glyf; false when loca points outside it.
  bool glyphRange(int g, uint32_t& begin, uint32_t& end) const {
    if (g < 0 || g >= numGlyphs) return false;
    if (longLoca) {
      begin = u32(loca + size_t(g) * 4);
      end = u32(loca + size_t(g) * 4 + 4);
    } else {
      begin = uint32_t(u16(loca + size_t(g) * 2)) * 2;
      end = uint32_t(u16(loca + size_t(g) * 2 + 2)) * 2;
    }
    return begin <= end && end <= glyfLen;
  }

  // Simple outlines must hold their own headers; composites must stay shallow, place their parts
  // by offsets, and point at real glyphs (a composite that contains itself would recurse
  // without end).
  bool glyphSafe(int g, int depth = 0) const {
    if (!hasGlyf) return true;  // CFF outlines: stb_truetype bounds-checks those itself
    if (depth > 8) return false;
    uint32_t b = 0, e = 0;
    if (!glyphRange(g, b, e)) return false;
    if (b == e) return true;  // empty glyph, e.g. the space
    size_t at = size_t(glyf) + b, end = size_t(glyf) + e;
    if (end - at < 10) return false;
    int16_t contours = int16_t(u16(at));
    if (contours >= 0) {
      size_t need = 10 + size_t(contours) * 2 + 2;
      if (end - at < need) return false;
      // stb_truetype reads one point past a last contour that starts off the curve; a last
      // contour of one point (or end points out of order) would take it past the outline.
      if (contours > 0) {
        int last = u16(at + 10 + size_t(contours) * 2 - 2);
        int before = contours > 1 ? int(u16(at + 10 + size_t(contours) * 2 - 4)) : -1;
        if (last - before < 2) return false;
      }
      size_t points = contours ? size_t(u16(at + 10 + size_t(contours) * 2 - 2)) + 1 : 0;
      size_t instructions = u16(at + 10 + size_t(contours) * 2);
      return end - at >= need + instructions + (contours ? points : 0);
    }
    size_t p = at + 10;
    for (;;) {
      if (p + 4 > end) return false;
      uint16_t flags = u16(p), component = u16(p + 2);
      // Components placed by matching points rather than by offsets stop stb_truetype on an
      // assertion (it has no code for them); no font of ours needs them.
      if (!(flags & 2)) return false;
      p += 4 + ((flags & 1) ? 4 : 2);
      if (flags & 8)
        p += 2;
      else if (flags & 0x40)
        p += 4;
      else if (flags & 0x80)
        p += 8;
      if (p > end || !glyphSafe(component, depth + 1)) return false;
      if (!(flags & 0x20)) return true;
    }
  }
};

namespace {

constexpr size_t kPadding = 1u << 20;

uint32_t tag(const char* t) {
  return (uint32_t(uint8_t(t[0])) << 24) | (uint32_t(uint8_t(t[1])) << 16) | (uint32_t(uint8_t(t[2])) << 8) |
         uint8_t(t[3]);
}

std::shared_ptr<Font> parseFont(std::vector<uint8_t> bytes) {
  auto f = std::make_shared<Font>();
  f->size = bytes.size();
  f->data = std::move(bytes);
  if (f->size < 12) return nullptr;
  size_t off = 0;
  if (f->u32(0) == tag("ttcf")) off = f->u32(12);  // a collection: use its first font
  uint32_t version = f->u32(off);
  if (version != 0x00010000u && version != tag("true") && version != tag("OTTO")) return nullptr;
  size_t tables = f->u16(off + 4);
  if (off + 12 + tables * 16 > f->size) return nullptr;
  std::map<uint32_t, std::pair<uint32_t, uint32_t>> dir;
  for (size_t i = 0; i < tables; ++i) {
    size_t rec = off + 12 + i * 16;
    uint64_t at = f->u32(rec + 8), len = f->u32(rec + 12);
    if (at + len > f->size) return nullptr;
    dir[f->u32(rec)] = {uint32_t(at), uint32_t(len)};
  }
  auto has = [&](const char* t, uint32_t minLen) {
    auto it = dir.find(tag(t));
    return it != dir.end() && it->second.second >= minLen;
  };
  if (!has("head", 54) || !has("hhea", 36) || !has("maxp", 6) || !has("cmap", 4) || !has("hmtx", 4)) return nullptr;
  uint32_t head = dir[tag("head")].first, hhea = dir[tag("hhea")].first, maxp = dir[tag("maxp")].first;
  f->numGlyphs = f->u16(maxp + 4);
  size_t longMetrics = f->u16(hhea + 34), glyphs = size_t(f->numGlyphs);
  if (longMetrics == 0) return nullptr;
  size_t hmtxNeed = longMetrics * 4 + (glyphs > longMetrics ? (glyphs - longMetrics) * 2 : 0);
  if (dir[tag("hmtx")].second < hmtxNeed) return nullptr;
  auto [cmap, cmapLen] = dir[tag("cmap")];
  size_t encodings = f->u16(cmap + 2);
  if (4 + encodings * 8 > cmapLen) return nullptr;
  // The same subtable stb_truetype picks (the last Unicode one) must be whole and of a format
  // it can read; it asserts on the others.
  uint64_t chosen = 0;
  bool found = false;
  for (size_t i = 0; i < encodings; ++i) {
    size_t rec = cmap + 4 + i * 8;
    uint16_t platform = f->u16(rec), encoding = f->u16(rec + 2);
    if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
      chosen = f->u32(rec + 4);
      found = true;
    }
  }
  if (!found || chosen + 8 > cmapLen) return nullptr;
  uint16_t format = f->u16(cmap + chosen);
  if (format != 0 && format != 4 && format != 6 && format != 12 && format != 13) return nullptr;
  uint64_t subLen = format >= 12 ? f->u32(cmap + chosen + 4) : f->u16(cmap + chosen + 2);
  if (chosen + subLen > cmapLen) return nullptr;
  if (dir.count(tag("glyf"))) {
    if (!has("loca", 0)) return nullptr;
    f->hasGlyf = true;
    f->longLoca = f->u16(head + 50) != 0;
    f->loca = dir[tag("loca")].first;
    f->glyf = dir[tag("glyf")].first;
    f->glyfLen = dir[tag("glyf")].second;
    if (dir[tag("loca")].second < (glyphs + 1) * (f->longLoca ? 4 : 2)) return nullptr;
  } else if (!dir.count(tag("CFF "))) {
    return nullptr;
  }
  f->data.resize(f->size + kPadding, 0);
  if (!stbtt_InitFont(&f->info, f->data.data(), int(off))) return nullptr;
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&f->info, &asc, &desc, &gap);
  f->ascent = float(asc);
  f->descent = float(desc);
  f->lineGap = float(gap);
  return f;
}

// Fonts are few and labels many: each file is read and checked once per process. A file that
// failed stays failed, so its message is printed once.
std::shared_ptr<const Font> loadFont(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const Font>> cache;
  Resources& res = Director::instance().resources();
  std::string key = (res.root() / name).string();
  std::lock_guard<std::mutex> lock(mutex);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::shared_ptr<const Font> font;
  if (auto bytes = res.readBytes(name)) {
    font = parseFont(std::move(*bytes));
    if (!font) log::warn("font \"" + name + "\" is not a usable TrueType font; its labels stay empty");
  } else {
    log::warn("font \"" + name + "\" is missing; its labels stay empty");
  }
  cache[key] = font;
  return font;
}

// UTF-8 to code points; a broken sequence becomes U+FFFD rather than being dropped silently.
std::vector<std::vector<int>> splitLines(const std::string& s) {
  std::vector<std::vector<int>> lines(1);
  size_t i = 0, n = s.size();
  while (i < n) {
    auto c = uint8_t(s[i]);
    int cp = 0xFFFD, len = 1;
    if (c < 0x80)
      cp = c;
    else if ((c >> 5) == 6) {
      cp = c & 0x1F;
      len = 2;
    } else if ((c >> 4) == 14) {
      cp = c & 0x0F;
      len = 3;
    } else if ((c >> 3) == 30) {
      cp = c & 0x07;
      len = 4;
    } else
      len = 0;
    bool ok = len > 0 && i + size_t(len) <= n;
    for (int k = 1; ok && k < len; ++k) {
      auto cc = uint8_t(s[i + size_t(k)]);
      if ((cc >> 6) != 2)
        ok = false;
      else
        cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      cp = 0xFFFD;
      len = 1;
    }
    i += size_t(len);
    if (cp == '\n')
      lines.emplace_back();
    else if (cp != '\r')
      lines.back().push_back(cp);
  }
  return lines;
}

constexpr int kMaxTextureSide = 4096;

}  // namespace
}  // namespace detail

Label::Label(const std::string& text, const std::string& fontFile, float fontSize, TextHAlignment align)
    : text_(text), fontFile_(fontFile), fontSize_(fontSize), align_(align) {
  setAnchorPoint({0.5f, 0.5f});
  font_ = detail::loadFont(fontFile_);
  rebuild();
}

Label::~Label() = default;

std::unique_ptr<Label> Label::createWithFontData(const std::string& text, std::vector<uint8_t> fontBytes,
                                                 float fontSize) {
  auto label = std::make_unique<Label>(text, "", fontSize);
  label->font_ = detail::parseFont(std::move(fontBytes));
  label->rebuild();
  return label;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  rebuild();
}

void Label::setHorizontalAlignment(TextHAlignment a) {
  if (a == align_) return;
  align_ = a;
  rebuild();
}

void Label::rebuild() {
  changed();
  texture_.reset();
  if (!font_ || text_.empty() || !(fontSize_ > 0) || !std::isfinite(fontSize_)) {
    setContentSize({0, 0});
    return;
  }
  const detail::Font& f = *font_;
  const stbtt_fontinfo* info = &f.info;
  float scale = stbtt_ScaleForMappingEmToPixels(info, fontSize_);

  struct Glyph {
    int index;
    float x;
  };
  auto lines = detail::splitLines(text_);
  std::vector<std::vector<Glyph>> placed(lines.size());
  std::vector<float> widths(lines.size(), 0);
  float width = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    float pen = 0;
    int prev = -1;
    for (int cp : lines[li]) {
      int g = stbtt_FindGlyphIndex(info, cp);
      if (prev >= 0) pen += scale * float(stbtt_GetGlyphKernAdvance(info, prev, g));
      placed[li].push_back({g, pen});
      int advance = 0, bearing = 0;
      stbtt_GetGlyphHMetrics(info, g, &advance, &bearing);
      pen += scale * float(advance);
      prev = g;
    }
    widths[li] = pen;
    width = std::max(width, pen);
  }
  float lineExtent = (f.ascent - f.descent) * scale, lineStep = (f.ascent - f.descent + f.lineGap) * scale;
  float height = lineExtent + float(lines.size() - 1) * lineStep;
  // A font with no em size or absurd metrics has no extent to speak of (and NaN has no int).
  if (!std::isfinite(scale) || !std::isfinite(width) || !std::isfinite(height) || width > 1e6f || height > 1e6f) {
    log::warnOnce("font \"" + fontFile_ + "\" gives no usable size for its text; the label stays empty");
    setContentSize({0, 0});
    return;
  }
  int w = int(std::ceil(width)), h = int(std::ceil(height));
  setContentSize({float(w), float(h)});
  if (w <= 0 || h <= 0) return;  // only spaces of zero advance: nothing to draw
  if (w > detail::kMaxTextureSide || h > detail::kMaxTextureSide) {
    log::warnOnce("label text in \"" + fontFile_ + "\" is too large to draw");
    return;
  }

  std::vector<uint8_t> coverage(size_t(w) * size_t(h), 0);
  std::vector<uint8_t> glyphBitmap;
  for (size_t li = 0; li < lines.size(); ++li) {
    float shift =
        align_ == TextHAlignment::Left ? 0 : (width - widths[li]) * (align_ == TextHAlignment::Center ? 0.5f : 1);
    float baseline = std::round(float(li) * lineStep + f.ascent * scale);
    for (const Glyph& gl : placed[li]) {
      if (!f.glyphSafe(gl.index)) continue;
      float x = gl.x + shift;
      float fx = std::floor(x);
      int x0, y0, x1, y1;
      stbtt_GetGlyphBitmapBoxSubpixel(info, gl.index, scale, scale, x - fx, 0, &x0, &y0, &x1, &y1);
      int gw = x1 - x0, gh = y1 - y0;
      if (gw <= 0 || gh <= 0 || gw > detail::kMaxTextureSide || gh > detail::kMaxTextureSide) continue;
      glyphBitmap.assign(size_t(gw) * size_t(gh), 0);
      gTrueTypeFault = false;
      stbtt_MakeGlyphBitmapSubpixel(info, glyphBitmap.data(), gw, gh, gw, scale, scale, x - fx, 0, gl.index);
      if (gTrueTypeFault) {
        log::warnOnce("font \"" + fontFile_ + "\" has a glyph that cannot be drawn; it is left out");
        continue;
      }
      int ox = int(fx) + x0, oy = int(baseline) + y0;
      for (int yy = 0; yy < gh; ++yy) {
        int ty = oy + yy;
        if (ty < 0 || ty >= h) continue;
        for (int xx = 0; xx < gw; ++xx) {
          int tx = ox + xx;
          if (tx < 0 || tx >= w) continue;
          uint8_t& dst = coverage[size_t(ty) * size_t(w) + size_t(tx)];
          // Neighbouring glyphs may overlap by a pixel; adding keeps joined strokes solid.
          dst = uint8_t(std::min(255, int(dst) + int(glyphBitmap[size_t(yy) * size_t(gw) + size_t(xx)])));
        }
      }
    }
  }
  std::vector<uint8_t> rgba(coverage.size() * 4);
  for (size_t i = 0; i < coverage.size(); ++i) std::fill_n(&rgba[i * 4], 4, coverage[i]);
  texture_ = std::make_shared<Texture>("label:" + fontFile_, w, h, std::move(rgba));
}

void Label::draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) {
  if (!texture_) return;
  Size s = contentSize();
  TexturedRect q;
  q.content = Rect(0, 0, s.width, s.height);
  drawTexturedRect(r, texture_.get(), world, q, opacity, color, blend_);
}

}  // namespace engine
