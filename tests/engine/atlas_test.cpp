// Atlas pages: the table the asset build writes, pages composed from the images' own files, and
// every way a table or an image can be wrong (one line, the image drawn on its own).
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/atlas.h"
#include "engine/headless.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The log sink is a free function, so the lines land in a global; SetUp empties it because the
// tests share it.
std::vector<std::string> gLines;
void capture(const std::string& l) { gLines.push_back(l); }

// An RGBA PNG of f(x, y) (straight alpha), no compression tricks.
template <class F>
std::string png(int w, int h, F f) {
  // PNG stores its integers with the high byte first, whatever the order of the machine.
  auto be = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
  // The length counts the body alone, while the checksum covers the kind and the body, hence the
  // joined string.
  auto chunk = [&](const std::string& kind, const std::string& body) {
    std::string k = kind + body;
    uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(k.data()), uInt(k.size())));
    return be(uint32_t(body.size())) + k + be(crc);
  };
  std::string raw;
  for (int y = 0; y < h; ++y) {
    // Every row starts with its filter type; 0 means the bytes are stored as they are.
    raw += '\0';
    for (int x = 0; x < w; ++x) {
      std::array<uint8_t, 4> c = f(x, y);
      raw.append(reinterpret_cast<const char*>(c.data()), 4);
    }
  }
  // n goes in as the room available and comes out as the size used, so the string is cut to it
  // afterwards.
  uLongf n = compressBound(uLong(raw.size()));
  std::string z(n, '\0');
  compress(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
  z.resize(n);
  // The tail of the header holds zero bytes, and without the explicit length of 5 the string would
  // end at the first of them. It says 8 bits per channel, RGBA, not interlaced.
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", be(uint32_t(w)) + be(uint32_t(h)) + std::string("\x08\x06\x00\x00\x00", 5)) +
         chunk("IDAT", z) + chunk("IEND", "");
}

// A 10x8 image: transparent but for a 4x3 block at (3, 2) of colour (x*20, y*20, 200).
std::string blockImage() {
  return png(10, 8, [](int x, int y) -> std::array<uint8_t, 4> {
    // Pixels outside the block keep their colour and lose only their alpha, so what is visible can
    // be told from alpha alone. The first visible pixel, (3, 2), is (60, 40, 200, 255).
    bool in = x >= 3 && x < 7 && y >= 2 && y < 5;
    return {uint8_t(x * 20), uint8_t(y * 20), 200, uint8_t(in ? 255 : 0)};
  });
}

struct Folder {
  fs::path path;
  Folder() {
    std::random_device rd;
    // A random name gives each test its own folder, and the destructor removes it with whatever
    // was written there.
    path = fs::temp_directory_path() / ("salon-atlas-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  void write(const std::string& name, const std::string& bytes) { std::ofstream(path / name, std::ios::binary) << bytes; }
};

// An image row gives the page, the file, the place on the page, the box inside the image, the
// box's size and the size of the whole image. For block.png the 4x3 box at (3, 2) of a 10x8 image
// lies at (5, 6) on the page. A uniform row has no box: only a place and the image size.
const char* kTable =
    "atlas\t1\n"
    "page\tScreen-0\t16\t16\n"
    "image\tScreen-0\tblock.png\t5\t6\t3\t2\t4\t3\t10\t8\n"
    "image\tScreen-0\tedge.png\t1\t1\t0\t0\t2\t2\t2\t2\n"
    "uniform\tScreen-0\tdim.png\t10\t1\t64\t48\n";

// Counts what it is asked to upload.
struct Uploads : Renderer {
  std::vector<std::string> prepared;
  // A null texture is noted as "-", so an upload without one would still show up in the list.
  void prepare(Texture* t) override { prepared.push_back(t ? t->name() : "-"); }
  void drawQuads(Texture*, std::span<const Vertex>, BlendFunc, Shader) override {}
  void drawTriangles(Texture*, std::span<const Vertex>, std::span<const uint16_t>, BlendFunc, Shader) override {}
  void flush() override {}
  void beginClipMask(float, bool) override {}
  void endClipMask() override {}
  void endClip() override {}
  void pushTarget(RenderTarget*) override {}
  void popTarget() override {}
  void clear(Color4F) override {}
  Rect viewport() const override { return Rect(0, 0, 768, 1024); }
  const FrameStats& stats() const override { return stats_; }
  FrameStats stats_;
};

struct AtlasCache : ::testing::Test {
  // Declared before app, so it is destroyed after it and the files outlast the app that reads
  // them.
  Folder res;
  std::unique_ptr<Headless> app;
  void SetUp() override {
    gLines.clear();
    log::setSink(capture);
    res.write("block.png", blockImage());
    res.write("edge.png", png(2, 2, [](int x, int y) -> std::array<uint8_t, 4> {
                return {uint8_t(100 + x), uint8_t(100 + y), 0, 255};
              }));
    res.write("dim.png", png(64, 48, [](int, int) -> std::array<uint8_t, 4> { return {0, 0, 0, 128}; }));
    res.write("alone.png", blockImage());
  }
  void TearDown() override { log::setSink(nullptr); }
  // Writes the table, if one is given, before the app is built, then builds the app and selects
  // the group before any image is asked for. With null the folder is left alone, so a table from
  // an earlier call would still be found. The reference returned belongs to app and ends with it
  // or with the next call.
  TextureCache& start(const char* table) {
    if (table) res.write("atlas.tsv", table);
    app = std::make_unique<Headless>(Headless::Options{res.path, {}, 1});
    TextureCache& c = app->director().textureCache();
    c.setDecodeOnLoad(true);
    c.setAtlasGroup("Screen");
    return c;
  }
};

TEST(AtlasTable, ReadsPagesAndSlotsAndRefusesWhatCannotBeRight) {
  std::string why;
  auto t = AtlasTable::parse(kTable, 4096, &why);
  ASSERT_TRUE(t) << why;
  const AtlasSlot* s = t->find("Screen", "block.png");
  ASSERT_NE(s, nullptr);
  // x is the place on the page, not the box's offset inside the image, which is 3.
  EXPECT_EQ(s->x, 5);
  EXPECT_EQ(s->boxW, 4);
  EXPECT_EQ(t->find("Other", "block.png"), nullptr) << "a slot belongs to its screen's group";
  EXPECT_TRUE(t->find("Screen", "dim.png")->uniform);
  EXPECT_EQ(t->groupPages("Screen"), std::vector<std::string>{"Screen-0"});

  // Each text breaks one rule. The box off the page starts at 6 and is 4 wide, reaching 10 on a
  // page of 8; the box off the image starts at 2 and reaches 6 in an image of 4.
  struct Case {
    const char* name;
    std::string text;
    int maxSide;
  } bad[] = {
      {"no header", "page\tA-0\t8\t8\n", 4096},
      {"another version", "atlas\t2\n", 4096},
      {"a page bigger than the device takes", "atlas\t1\npage\tA-0\t8192\t8\n", 4096},
      {"a page not named group-n", "atlas\t1\npage\tA\t8\t8\n", 4096},
      {"an image on no page", "atlas\t1\nimage\tA-0\tx.png\t0\t0\t0\t0\t1\t1\t1\t1\n", 4096},
      {"a box off the page", "atlas\t1\npage\tA-0\t8\t8\nimage\tA-0\tx.png\t6\t0\t0\t0\t4\t1\t4\t1\n", 4096},
      {"a box off the image", "atlas\t1\npage\tA-0\t8\t8\nimage\tA-0\tx.png\t0\t0\t2\t0\t4\t1\t4\t1\n", 4096},
      {"a number that is not one", "atlas\t1\npage\tA-0\t8\t8\nimage\tA-0\tx.png\t0\t0\t0\t0\t-1\t1\t4\t1\n", 4096},
      {"an image twice in a group", "atlas\t1\npage\tA-0\t8\t8\nuniform\tA-0\tx.png\t0\t0\t4\t4\nuniform\tA-0\tx.png\t4\t4\t4\t4\n", 4096},
      {"an unknown row", "atlas\t1\nsprite\tA-0\n", 4096},
      {"empty", "", 4096},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, or a reason left by the one before would satisfy the second check.
    why.clear();
    EXPECT_FALSE(AtlasTable::parse(c.text, c.maxSide, &why));
    EXPECT_FALSE(why.empty());
  }
}

TEST(AtlasTable, ABoxAtTheImagesEdgeRepeatsItsPixelsOneOutElsewhereThePageStaysClear) {
  // A 2x2 image placed whole at (1, 1) on a 4x4 page: its edge pixels are copied one out on
  // every side, so sampling at its border sees what the clamped texture would.
  std::vector<uint8_t> image = {1, 0, 0, 255, 2, 0, 0, 255, 3, 0, 0, 255, 4, 0, 0, 255};
  AtlasSlot s;
  s.x = s.y = 1;
  s.boxW = s.boxH = s.imageW = s.imageH = 2;
  std::vector<uint8_t> page(4 * 4 * 4, 0);
  blitToPage(page, 4, 4, image, s);
  // Reads the red byte only, which is enough because the four pixels differ in red: 1 to 4.
  auto r = [&](int x, int y) { return int(page[size_t(y * 4 + x) * 4]); };
  // The image fills the middle 2x2, and the corners are filled too: (0, 0) repeats pixel 1 and (3,
  // 3) repeats pixel 4.
  const int want[4][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(r(x, y), want[y][x]) << x << "," << y;
  // A trimmed box inside its image leaves the gutter transparent, as the image is around it.
  s.boxX = 1;
  // The box is now the middle column of a 3x2 image, so it touches the image's top and bottom
  // edges but neither side.
  s.boxW = 1;
  s.imageW = 3;
  std::vector<uint8_t> wide(3 * 2 * 4, 0), page2(4 * 4 * 4, 0);
  // The alpha byte of pixel (1, 0), the top pixel of the box and the only one that shows.
  wide[4 + 3] = 255;
  blitToPage(page2, 4, 4, wide, s);
  EXPECT_EQ(page2[size_t(1 * 4 + 0) * 4 + 3], 0) << "left of the box";
  EXPECT_EQ(page2[size_t(1 * 4 + 2) * 4 + 3], 0) << "right of the box";
  EXPECT_EQ(page2[size_t(0 * 4 + 1) * 4 + 3], 255) << "above, the image's top edge";
}

TEST_F(AtlasCache, AnImageOfTheScreensGroupComesFromItsPageAtItsFullSize) {
  TextureCache& cache = start(kTable);
  auto block = cache.get("block.png");
  ASSERT_NE(block->atlas(), nullptr);
  EXPECT_EQ(block->size(), Size(10, 8)) << "hit tests and layout use the whole image";
  EXPECT_EQ(block->visibleBounds(), Rect(3, 2, 4, 3));
  Texture* page = block->drawnTexture();
  EXPECT_EQ(page->width(), 16);
  // The block's top-left visible pixel (3, 2) is page pixel (5, 6).
  EXPECT_FLOAT_EQ(block->u(3), 5.0f / 16);
  // A coordinate inside the image is shifted by the box's offset: 6 + (2 - 2) = 6 on a page 16
  // high.
  EXPECT_FLOAT_EQ(block->v(2), 6.0f / 16);
  const auto& px = page->pixels();
  const uint8_t* p = &px[size_t(6 * 16 + 5) * 4];
  // The colour of image pixel (3, 2), that is 3 * 20, 2 * 20 and 200, which proves the box was
  // copied from the right place.
  EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{60, 40, 200, 255}));
  EXPECT_EQ(cache.get("edge.png")->drawnTexture(), page) << "its neighbours share the page";
  auto dim = cache.get("dim.png");
  EXPECT_EQ(dim->size(), Size(64, 48));
  EXPECT_FLOAT_EQ(dim->u(0), dim->u(64)) << "one colour: all of it samples one pixel";
  // The centre of page pixel 11, one in from the x of 10 in the table, so the sample stays clear
  // of the neighbours.
  EXPECT_FLOAT_EQ(dim->u(0), 11.5f / 16);
  EXPECT_EQ(cache.get("alone.png")->atlas(), nullptr) << "not in the table: its own texture";
  // Another screen's group has no page for these.
  cache.setAtlasGroup("Other");
  // The lookup goes by the group set at the time of the call, so the slot under "Screen" no longer
  // counts.
  EXPECT_EQ(cache.get("block.png")->atlas(), nullptr);
  // front() is evaluated only if the check fails, which is when there is a line to show.
  EXPECT_TRUE(gLines.empty()) << gLines.front();
}

TEST_F(AtlasCache, ATableOrImageThatIsWrongCostsOneLineAndTheImageIsDrawnOnItsOwn) {
  // The first two cases spoil the table as a whole. The last two keep a good table and spoil only
  // block.png: 12 wide instead of 10, or opaque in column 0 although the box starts at 3.
  struct Case {
    const char* name;
    const char* table;
    std::string block;  // what block.png holds
    const char* says;
  } cases[] = {
      {"no table", nullptr, blockImage(), "atlas.tsv is missing"},
      {"a corrupt table", "atlas\t1\npage\tScreen-0\tsixteen\t16\n", blockImage(), "atlas.tsv is unusable"},
      {"an image of another size", kTable, png(12, 8, [](int, int) -> std::array<uint8_t, 4> { return {1, 2, 3, 255}; }),
       "not what the atlas table says"},
      {"pixels outside the box", kTable, png(10, 8, [](int x, int) -> std::array<uint8_t, 4> { return {1, 2, 3, uint8_t(x == 0 ? 255 : 0)}; }),
       "not what the atlas table says"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gLines.clear();
    // start writes nothing for the case without a table, so one left in the folder would be picked
    // up. Removing a file that does not exist is no error.
    fs::remove(res.path / "atlas.tsv");
    res.write("block.png", c.block);
    TextureCache& cache = start(c.table);
    auto block = cache.get("block.png");
    EXPECT_EQ(block->atlas(), nullptr);
    EXPECT_FALSE(block->isStandIn()) << "the image itself is fine";
    EXPECT_FALSE(block->pixels().empty());
    // Asserted rather than expected, because the next check reads gLines[0].
    ASSERT_EQ(gLines.size(), 1u);
    EXPECT_NE(gLines[0].find(c.says), std::string::npos) << gLines[0];
    // Compares pointers, which picks out the cases that use the good table; with the others no
    // image can have a page.
    if (c.table == kTable) {
      EXPECT_NE(cache.get("edge.png")->atlas(), nullptr) << "the rest of the page is fine";
    }
    // Ends this case's app first; the assignment in start would otherwise build the new one while
    // the old one still lives.
    app.reset();
  }
}

TEST_F(AtlasCache, PreparingComposesTheWholeGroupAndTheDirectorKeepsItWhileTheScreenLives) {
  // edge.png is listed in two groups, which is allowed: an image may appear only once within a
  // group, and the group decides which page it comes from.
  const char* twoPages =
      "atlas\t1\n"
      "page\tScreen-0\t16\t16\n"
      "page\tScreen-1\t8\t8\n"
      "page\tOther-0\t8\t8\n"
      "image\tScreen-0\tblock.png\t5\t6\t3\t2\t4\t3\t10\t8\n"
      "image\tScreen-1\tedge.png\t1\t1\t0\t0\t2\t2\t2\t2\n"
      "image\tOther-0\tedge.png\t1\t1\t0\t0\t2\t2\t2\t2\n";
  TextureCache& cache = start(twoPages);
  Uploads gpu;
  auto block = cache.get("block.png");
  cache.prepare(gpu);
  // Both pages of the screen, the second though nothing uses it yet; not the other screen's.
  std::sort(gpu.prepared.begin(), gpu.prepared.end());
  EXPECT_EQ(gpu.prepared, (std::vector<std::string>{"atlas:Screen-0", "atlas:Screen-1"}));
  cache.holdGroups({"Screen"});
  cache.purge();
  // The shared pointer from get is dropped at once; the page stays valid because its group is
  // held.
  Texture* second = cache.get("edge.png")->drawnTexture();
  EXPECT_EQ(second->name(), "atlas:Screen-1") << "kept, not composed again";
  EXPECT_EQ(cache.memory().textures, 2u);
  // (256 + 64) * 4 = 1280 bytes: the two pages are all that counts, as images drawn from a page
  // add nothing.
  EXPECT_EQ(cache.memory().gpuBytes, size_t(16 * 16 + 8 * 8) * 4);
  // The screen goes: what nothing uses goes with it.
  block.reset();
  cache.holdGroups({});
  cache.purge();
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
