#include "engine/label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/headless.h"
#include "engine/log.h"
#include "engine/texture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> gMessages;
void capture(const std::string& line) { gMessages.push_back(line); }

const char* kSystemFont = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// A resource folder of its own per test: "arial.ttf" is a real font, the others are broken.
struct LabelTest : ::testing::Test {
  fs::path dir;
  std::unique_ptr<Headless> app;

  void SetUp() override {
    if (!fs::exists(kSystemFont)) GTEST_SKIP() << "fonts-liberation is not installed (tools/setup.sh installs it)";
    std::random_device rd;
    dir = fs::temp_directory_path() / ("salon-label-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir);
    fs::copy_file(kSystemFont, dir / "arial.ttf");
    std::ifstream in(kSystemFont, std::ios::binary);
    std::vector<char> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    write("truncated.ttf", std::vector<char>(font.begin(), font.begin() + 2000));
    write("garbage.ttf", std::vector<char>(5000, '\x5a'));
    // Intact table directory, but every loca entry points far beyond glyf.
    write("loca.ttf", font);
    app = std::make_unique<Headless>(Headless::Options{dir, {}, {}});
    gMessages.clear();
    log::setSink(capture);
  }
  void TearDown() override {
    log::setSink(nullptr);
    app.reset();
    if (!dir.empty()) fs::remove_all(dir);
  }
  void write(const std::string& name, const std::vector<char>& bytes) {
    std::ofstream(dir / name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  }
};

// Coverage of the rasterised text: how many pixels carry ink.
size_t inkedPixels(Label& l) {
  if (!l.texture()) return 0;
  const auto& px = l.texture()->pixels();
  size_t n = 0;
  for (size_t i = 3; i < px.size(); i += 4) n += px[i] > 0;
  return n;
}

TEST_F(LabelTest, MeasuresTheTextItShows) {
  Label loading("Loading...", "arial.ttf", 40);
  ASSERT_TRUE(loading.hasFont());
  EXPECT_GT(loading.contentSize().width, 100);
  EXPECT_LT(loading.contentSize().width, 300);
  EXPECT_GT(loading.contentSize().height, 40);  // ascent plus descent of a 40-point em
  EXPECT_LT(loading.contentSize().height, 60);
  EXPECT_GT(inkedPixels(loading), 500u);
  EXPECT_EQ(loading.anchorPoint(), Vec2(0.5f, 0.5f));

  Label empty("", "arial.ttf", 40);
  EXPECT_EQ(empty.contentSize().width, 0);
  EXPECT_EQ(empty.texture(), nullptr);

  // The width is the advance, not the ink: "%3.0f%%" pads with spaces, and they must count.
  Label two("2%", "arial.ttf", 40), padded("  2%", "arial.ttf", 40);
  EXPECT_GT(padded.contentSize().width, two.contentSize().width + 10);
  EXPECT_NEAR(double(inkedPixels(padded)), double(inkedPixels(two)), inkedPixels(two) * 0.05);  // sub-pixel shifts

  // Changing the text re-rasterises; setting the same text again keeps the texture.
  Label percent("0%", "arial.ttf", 40);
  float narrow = percent.contentSize().width;
  percent.setString("100%");
  EXPECT_EQ(percent.string(), "100%");
  EXPECT_GT(percent.contentSize().width, narrow);
  auto tex = percent.texture();
  percent.setString("100%");
  EXPECT_EQ(percent.texture(), tex);
  percent.setString("");
  EXPECT_EQ(percent.contentSize(), Size(0, 0));
  EXPECT_TRUE(gMessages.empty());
}

TEST_F(LabelTest, AlignsLinesWithinTheWidest) {
  struct Case {
    TextHAlignment align;
    int inkFrom;  // where the short second line's ink may start, as a share of the width
    int inkTo;
  };
  const Case cases[] = {
      {TextHAlignment::Left, 0, 10}, {TextHAlignment::Center, 35, 50}, {TextHAlignment::Right, 85, 100}};
  for (const Case& c : cases) {
    Label l("WWWWWWWW\ni", "arial.ttf", 40, c.align);
    ASSERT_TRUE(l.texture());
    int w = l.texture()->width(), h = l.texture()->height();
    const auto& px = l.texture()->pixels();
    int first = w;
    for (int y = h / 2 + 5; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (px[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] > 0) first = std::min(first, x);
    EXPECT_GE(first * 100 / w, c.inkFrom) << int(c.align);
    EXPECT_LE(first * 100 / w, c.inkTo) << int(c.align);
  }
}

TEST_F(LabelTest, UnusableFontsGiveAnEmptyLabelAndOneMessage) {
  for (const char* name : {"missing.ttf", "truncated.ttf", "garbage.ttf"}) {
    gMessages.clear();
    Label a("Loading...", name, 40);
    Label b("0%", name, 40);
    b.setString("52%");
    EXPECT_FALSE(a.hasFont()) << name;
    EXPECT_EQ(a.contentSize(), Size(0, 0)) << name;
    EXPECT_EQ(b.contentSize().width, 0) << name;
    EXPECT_EQ(b.texture(), nullptr) << name;
    ASSERT_EQ(gMessages.size(), 1u) << name;
    EXPECT_NE(gMessages[0].find(name), std::string::npos) << gMessages[0];
  }
}

TEST_F(LabelTest, GlyphsOutsideTheirTableAreSkippedNotRead) {
  // Point every loca entry of the copy past the end of glyf: tables look fine, outlines do not.
  std::fstream f(dir / "loca.ttf", std::ios::in | std::ios::out | std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  auto u16 = [&](size_t at) { return size_t(bytes[at] << 8 | bytes[at + 1]); };
  auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
  size_t tables = u16(4), loca = 0, locaLen = 0, head = 0;
  for (size_t i = 0; i < tables; ++i) {
    size_t rec = 12 + i * 16;
    std::string tag(bytes.begin() + long(rec), bytes.begin() + long(rec) + 4);
    if (tag == "loca") {
      loca = u32(rec + 8);
      locaLen = u32(rec + 12);
    }
    if (tag == "head") head = u32(rec + 8);
  }
  ASSERT_GT(locaLen, 0u);
  bool longLoca = u16(head + 50) != 0;
  for (size_t at = loca + (longLoca ? 4 : 2); at + (longLoca ? 4 : 2) <= loca + locaLen; at += longLoca ? 4 : 2) {
    bytes[at] = 0x7f;
    bytes[at + 1] = 0xff;
  }
  f.seekp(0);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  f.close();

  Label l("Loading...", "loca.ttf", 40);
  EXPECT_TRUE(l.hasFont());
  EXPECT_GT(l.contentSize().width, 100);  // metrics are intact
  EXPECT_EQ(inkedPixels(l), 0u);          // but no outline was trusted
}

}  // namespace
