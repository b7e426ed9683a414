/*
 * Reads the atlas table into pages and slots, answers lookups, and copies image pixels onto a
 * page. parse goes line by line and stops at the first bad row; a page row must come before the
 * rows that use it, because their boxes are checked against its size. Slots sit in one vector, and
 * the pages and the file map refer to them by index, which stays valid as the vector grows.
 * blitToPage relies on the bounds that parse has checked.
 */
#include "engine/atlas.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace engine {

namespace {

// Accepts plain digits only, so signs and spaces fail. Six digits at most keep v far from
// overflow, and out is written only on success.
bool number(const std::string& s, int lo, int hi, int& out) {
  if (s.empty() || s.size() > 6) return false;
  long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < lo || v > hi) return false;
  out = int(v);
  return true;
}

// A trailing tab adds no empty field, as getline finds nothing after it. A line with any text
// gives at least one field, so the caller may read f[0] once it has skipped empty lines.
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::string f;
  std::istringstream in(line);
  while (std::getline(in, f, '\t')) out.push_back(f);
  return out;
}

}  // namespace

std::optional<AtlasTable> AtlasTable::parse(const std::string& text, int maxSide, std::string* error) {
  AtlasTable t;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  bool header = false;
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(n) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    // Counts blank and comment lines too, so the number in an error matches the text.
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    auto f = fields(line);
    if (!header) {
      if (f.size() != 2 || f[0] != "atlas" || f[1] != "1") return fail("not an atlas table of version 1");
      header = true;
      continue;
    }
    if (f[0] == "page") {
      AtlasPage p;
      if (f.size() != 4 || f[1].empty() || !number(f[2], 1, maxSide, p.width) || !number(f[3], 1, maxSide, p.height))
        return fail("a page needs an id and a size of 1 to " + std::to_string(maxSide) + " pixels");
      p.id = f[1];
      // Splits at the last dash, so a group may contain dashes itself: "shop-front-2" belongs to
      // "shop-front".
      auto dash = p.id.rfind('-');
      if (dash == std::string::npos || dash == 0) return fail("page " + p.id + " is not named <group>-<n>");
      p.group = p.id.substr(0, dash);
      if (t.pages_.count(p.id)) return fail("page " + p.id + " listed twice");
      t.pages_[p.id] = p;
    } else if (f[0] == "image" || f[0] == "uniform") {
      AtlasSlot s;
      // Bounds each number so that the sums of position and size below stay small, at most 131072.
      constexpr int kBig = 1 << 16;
      s.uniform = f[0] == "uniform";
      bool ok = s.uniform ? f.size() == 7 && number(f[3], 0, kBig, s.x) && number(f[4], 0, kBig, s.y) &&
                                number(f[5], 1, kBig, s.imageW) && number(f[6], 1, kBig, s.imageH)
                          : f.size() == 11 && number(f[3], 0, kBig, s.x) && number(f[4], 0, kBig, s.y) &&
                                number(f[5], 0, kBig, s.boxX) && number(f[6], 0, kBig, s.boxY) &&
                                number(f[7], 1, kBig, s.boxW) && number(f[8], 1, kBig, s.boxH) &&
                                number(f[9], 1, kBig, s.imageW) && number(f[10], 1, kBig, s.imageH);
      if (!ok) return fail("an " + f[0] + " row needs a page, a file and " + (s.uniform ? "four" : "eight") + " whole numbers");
      // Set here so that the page check below covers uniform slots too. The check against the
      // image skips them, since the image may be smaller than this square.
      if (s.uniform) s.boxW = s.boxH = kUniformSide;
      s.page = f[1];
      s.file = f[2];
      auto p = t.pages_.find(s.page);
      if (p == t.pages_.end()) return fail("image " + s.file + " on an unknown page " + s.page);
      // The group is part of the key, so a file may appear in several groups but only once in
      // each, even across pages.
      std::string key = p->second.group + '/' + s.file;
      if (s.file.empty() || t.byFile_.count(key)) return fail("image " + s.file + " placed twice in " + p->second.group);
      if (!s.uniform && (s.boxX + s.boxW > s.imageW || s.boxY + s.boxH > s.imageH))
        return fail("image " + s.file + ": its box leaves the image");
      // Touching the edge is allowed: on a page 256 wide, a box at x 250 may be 6 wide but not 7.
      if (s.x + s.boxW > p->second.width || s.y + s.boxH > p->second.height)
        return fail("image " + s.file + ": its box leaves page " + s.page);
      // The index is taken before the push, when the size is still the new slot's position.
      t.byFile_[key] = t.slots_.size();
      p->second.slots.push_back(t.slots_.size());
      t.slots_.push_back(std::move(s));
    } else {
      return fail("unknown row kind \"" + f[0] + "\"");
    }
  }
  if (!header) {
    if (error) *error = "empty";
    return std::nullopt;
  }
  return t;
}

// The result points into the table, so it must not be used after the table is gone.
const AtlasSlot* AtlasTable::find(const std::string& group, const std::string& file) const {
  auto it = byFile_.find(group + '/' + file);
  return it == byFile_.end() ? nullptr : &slots_[it->second];
}

std::vector<std::string> AtlasTable::groupPages(const std::string& group) const {
  std::vector<std::string> out;
  // Map order compares ids as text, so "shop-10" comes before "shop-2".
  for (auto& [id, p] : pages_)
    if (p.group == group) out.push_back(id);
  return out;
}

const AtlasPage* AtlasTable::page(const std::string& id) const {
  auto it = pages_.find(id);
  return it == pages_.end() ? nullptr : &it->second;
}

// page must already hold pageW * pageH * 4 bytes, and image must hold the slot's full image size
// in the same format.
void blitToPage(std::vector<uint8_t>& page, int pageW, int pageH, const std::vector<uint8_t>& image,
                const AtlasSlot& s) {
  // Fills the square from the image's first pixel alone.
  if (s.uniform) {
    for (int y = 0; y < s.boxH; ++y)
      for (int x = 0; x < s.boxW; ++x) std::memcpy(&page[(size_t(s.y + y) * size_t(pageW) + size_t(s.x + x)) * 4], image.data(), 4);
    return;
  }
  auto src = [&](int x, int y) { return &image[(size_t(y) * size_t(s.imageW) + size_t(x)) * 4]; };
  auto dst = [&](int x, int y) { return &page[(size_t(y) * size_t(pageW) + size_t(x)) * 4]; };
  for (int y = 0; y < s.boxH; ++y)
    std::memcpy(dst(s.x, s.y + y), src(s.boxX, s.boxY + y), size_t(s.boxW) * 4);
  // The image's own edges, one pixel out, corners included.
  bool left = s.boxX == 0 && s.x > 0, right = s.boxX + s.boxW == s.imageW && s.x + s.boxW < pageW;
  bool top = s.boxY == 0 && s.y > 0, bottom = s.boxY + s.boxH == s.imageH && s.y + s.boxH < pageH;
  // The side columns take in the extra rows above and below, which is what fills the corners.
  int y0 = s.y - (top ? 1 : 0), y1 = s.y + s.boxH + (bottom ? 1 : 0);
  for (int y = y0; y < y1; ++y) {
    // Clamps to the box's rows: for a box at y 10 and 4 high, row 9 copies row 10 and row 14
    // copies row 13.
    int from = std::min(std::max(y, s.y), s.y + s.boxH - 1);
    if (left) std::memcpy(dst(s.x - 1, y), dst(s.x, from), 4);
    if (right) std::memcpy(dst(s.x + s.boxW, y), dst(s.x + s.boxW - 1, from), 4);
  }
  // The borders are read back from the page, so the box must have been copied first.
  if (top) std::memcpy(dst(s.x, s.y - 1), dst(s.x, s.y), size_t(s.boxW) * 4);
  if (bottom) std::memcpy(dst(s.x, s.y + s.boxH), dst(s.x, s.y + s.boxH - 1), size_t(s.boxW) * 4);
}

}  // namespace engine
