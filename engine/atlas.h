#pragma once
// The atlas table the asset build writes (res/atlas.tsv): which images share a page, and where
// each image's visible box sits on it. The pixels stay in the images' own files; the engine
// composes a page from them when one of its images is first asked for.
//
//   atlas    1
//   page     <group>-<n>  <width>  <height>
//   image    <page id>  <file>  <x>  <y>  <box x>  <box y>  <box width>  <box height>  <image width>  <image height>
//   uniform  <page id>  <file>  <x>  <y>  <image width>  <image height>
//
// Tab-separated. A group is one screen's pages (named after the screen); an image may be in
// several groups. (x, y) is where the box's top-left pixel goes on the page; the box is in the
// image's pixels, top-left origin, and holds every pixel that is not fully transparent. An image
// of one colour takes only kUniformSide pixels square of it.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kUniformSide = 3;

struct AtlasSlot {
  std::string page;
  std::string file;
  bool uniform = false;
  int x = 0, y = 0;                          // on the page
  int boxX = 0, boxY = 0, boxW = 0, boxH = 0;  // in the image
  int imageW = 0, imageH = 0;
};

struct AtlasPage {
  std::string id;
  std::string group;
  int width = 0, height = 0;
  std::vector<size_t> slots;  // into AtlasTable::slots()
};

class AtlasTable {
 public:
  // Nothing on a malformed table: `error` says where, in one line.
  static std::optional<AtlasTable> parse(const std::string& text, int maxSide, std::string* error = nullptr);
  const AtlasSlot* find(const std::string& group, const std::string& file) const;
  const AtlasPage* page(const std::string& id) const;
  // The page ids of a group, in order.
  std::vector<std::string> groupPages(const std::string& group) const;
  const std::vector<AtlasSlot>& slots() const { return slots_; }
  const std::map<std::string, AtlasPage>& pages() const { return pages_; }

 private:
  std::vector<AtlasSlot> slots_;
  std::map<std::string, size_t> byFile_;
  std::map<std::string, AtlasPage> pages_;
};

// Copies the box of an image (RGBA rows, top to bottom) onto a page at (x, y). Where the box
// meets the image's own edge its outer pixels are repeated one pixel out, so filtering at that
// edge sees what it sees in the image on its own (clamped); elsewhere the page stays transparent
// around it, as the image is.
void blitToPage(std::vector<uint8_t>& page, int pageW, int pageH, const std::vector<uint8_t>& image,
                const AtlasSlot& slot);

}  // namespace engine
