// Sprites drawn from an atlas page give the very pixels they give from their own textures, in
// every way they are drawn; hit tests keep the whole image; a built scene's first frame uploads
// nothing.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/director.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "render_fixture.h"

using namespace engine;
using render_test::RenderTest;
namespace fs = std::filesystem;

namespace {

struct Image {
  const char* name;
  int w, h;
  Rgba8 (*f)(int x, int y);
};

// Soft edges, a box inside wide margins, a box that meets the image's edges (the extruded
// border), one colour (a dim layer), and an opaque one (stays on its own).
const Image kImages[] = {
    {"disc.png", 90, 70,
     [](int x, int y) {
       float dx = float(x) - 50, dy = float(y) - 30, d = std::sqrt(dx * dx + dy * dy);
       uint8_t a = uint8_t(std::clamp(26.0f - d, 0.0f, 1.0f) * 255);
       return Rgba8{uint8_t(x * 255 / 90 * a / 255), uint8_t(y * 3 * a / 255), uint8_t(a / 2), a};
     }},
    {"stripes.png", 40, 64,
     [](int x, int y) {
       uint8_t v = uint8_t((x * 37 + y * 11) % 256);
       return Rgba8{v, uint8_t(255 - v), uint8_t(y * 4), uint8_t(255 - (x + y) % 2 * 40)};
     }},
    {"dim.png", 64, 48, [](int, int) { return Rgba8{10, 20, 30, 128}; }},
    {"wall.png", 32, 32, [](int x, int y) { return Rgba8{uint8_t(x * 8), uint8_t(y * 8), 90, 255}; }},
};

// The image's box of visible pixels.
std::array<int, 4> box(const Image& im) {
  int x0 = im.w, y0 = im.h, x1 = -1, y1 = -1;
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x)
      if (im.f(x, y).a) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

struct AtlasRender : RenderTest {
  fs::path res;
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    std::random_device rd;
    res = fs::temp_directory_path() / ("salon-atlas-gl-" + std::to_string(rd()));
    fs::create_directories(res);
    // The images, then a table placing each box in a row on one page, a gutter between.
    std::string table = "atlas\t1\npage\tTest-0\t256\t128\n";
    int x = 2;
    for (const Image& im : kImages) {
      std::vector<uint8_t> px;
      for (int y = 0; y < im.h; ++y)
        for (int xx = 0; xx < im.w; ++xx) {
          Rgba8 c = im.f(xx, y);
          px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
      ASSERT_TRUE(writePng((res / im.name).string(), im.w, im.h, px));
      if (std::string(im.name) == "wall.png") continue;  // opaque: drawn alone
      if (std::string(im.name) == "dim.png") {
        table += "uniform\tTest-0\tdim.png\t" + std::to_string(x) + "\t2\t64\t48\n";
        x += 7;
        continue;
      }
      auto b = box(im);
      table += "image\tTest-0\t" + std::string(im.name) + "\t" + std::to_string(x) + "\t2\t" + std::to_string(b[0]) +
               "\t" + std::to_string(b[1]) + "\t" + std::to_string(b[2]) + "\t" + std::to_string(b[3]) + "\t" +
               std::to_string(im.w) + "\t" + std::to_string(im.h) + "\n";
      x += b[2] + 4;  // the asset build's gutter: two texels each side
    }
    std::ofstream(res / "atlas.tsv") << table;
    director().resources().setRoot(res);
  }
  void TearDown() override {
    RenderTest::TearDown();
    if (!res.empty()) fs::remove_all(res);
  }

  // Every way an image is drawn, on a grey ground (so premultiplied edges show).
  struct Drawn {
    std::vector<uint8_t> frame;
    std::vector<Rect> boxes;
    std::vector<bool> fromPage;
  };
  Drawn drawAll(bool atlas) {
    TextureCache& cache = director().textureCache();
    cache.setAtlasEnabled(atlas);
    cache.setAtlasGroup("Test");
    auto scene = std::make_unique<Scene>();
    auto ground = std::make_unique<Sprite>(render_test::solid(768, 1024, {120, 120, 120, 255}));
    ground->setPosition(384, 512);
    scene->add(std::move(ground));
    std::vector<Node*> nodes;
    auto sprite = [&](const char* file, Vec2 at, float scale, float angle) {
      Sprite* s = scene->add(std::make_unique<Sprite>(file));
      s->setPosition(at);
      s->setScale(scale);
      s->setRotation(angle);
      nodes.push_back(s);
      return s;
    };
    sprite("disc.png", {100, 900}, 1, 0);
    sprite("disc.png", {300, 880}, 2.37f, 0);
    sprite("disc.png", {560, 860}, 1.6f, 33);
    sprite("stripes.png", {100, 650}, 1, 0);
    sprite("stripes.png", {260, 650}, 3.3f, 0);           // magnified: the edge filters against the border
    sprite("stripes.png", {470, 640}, 0.61f, 0)->setFlippedY(true);
    sprite("stripes.png", {620, 640}, 2, 17)->setTextureRect(Rect(5, 10, 30, 40));
    sprite("dim.png", {384, 420}, 5.5f, 0);
    sprite("wall.png", {650, 420}, 2.2f, 0);
    Sprite* faded = sprite("disc.png", {150, 420}, 1.9f, 0);
    faded->setOpacity(140);
    faded->setColor({255, 180, 90});
    auto bar = std::make_unique<ProgressTimer>("stripes.png");
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(63);
    bar->setPosition(200, 200);
    bar->setScale(2.5f);
    nodes.push_back(scene->add(std::move(bar)));
    auto button = Button::create("disc.png");
    button->setPosition(520, 200);
    button->setScale(1.3f);
    nodes.push_back(scene->add(std::move(button)));
    Drawn d;
    for (Node* n : nodes) d.boxes.push_back(n->boundingBox());
    for (Node* n : nodes)
      if (auto* s = dynamic_cast<Sprite*>(n)) d.fromPage.push_back(s->texture()->atlas() != nullptr);
    show(std::move(scene));
    d.frame = gl->frame();
    director().replaceScene(std::make_unique<Scene>());
    app->step();
    cache.purge();
    return d;
  }
};

TEST_F(AtlasRender, SpritesBarsAndButtonsDrawTheSamePixelsFromAPageAsFromTheirOwnTextures) {
  Drawn own = drawAll(false), paged = drawAll(true);
  EXPECT_EQ(own.fromPage, std::vector<bool>(own.fromPage.size(), false));
  // Every image but the opaque wall is on the page.
  EXPECT_EQ(paged.fromPage, (std::vector<bool>{true, true, true, true, true, true, true, true, false, true}));
  EXPECT_EQ(own.boxes, paged.boxes) << "hit tests use the whole image either way";
  ASSERT_EQ(own.frame.size(), paged.frame.size());
  // The same texels with the same weights; only the rounding of a texture coordinate on a page
  // four times the image's size can tip a channel by one, where a quad is turned or scaled.
  size_t differ = 0, first = 0;
  int worst = 0;
  for (size_t i = 0; i < own.frame.size(); ++i) {
    int d = std::abs(int(own.frame[i]) - int(paged.frame[i]));
    if (d > 0 && differ++ == 0) first = i;
    worst = std::max(worst, d);
  }
  EXPECT_LE(worst, 1) << differ << " channels differ, the first at pixel " << first / 4 % 768 << "," << first / 4 / 768;
  EXPECT_LT(differ, own.frame.size() / 2000);
}

TEST_F(AtlasRender, APageDrawsInOneCallWhereOwnTexturesTakeOneEach) {
  drawAll(false);
  uint32_t own = gl->renderer().stats().drawCalls;
  drawAll(true);
  uint32_t paged = gl->renderer().stats().drawCalls;
  // Runs of one image batch on their own: the ground, the discs, the stripes, the dim layer, the
  // wall, the faded disc, the bar, the button.
  EXPECT_EQ(own, 8u);
  // From the page: the ground, the page, the wall (opaque, on its own), the page again.
  EXPECT_EQ(paged, 4u);
}

TEST_F(AtlasRender, ASceneThatPreparesItsTexturesUploadsNothingInItsFirstFrame) {
  TextureCache& cache = director().textureCache();
  cache.setAtlasGroup("Test");
  auto scene = std::make_unique<Scene>();
  scene->setAtlasGroup("Test");
  for (const char* f : {"disc.png", "wall.png", "stripes.png"}) scene->add(std::make_unique<Sprite>(f))->setPosition(300, 300);
  director().prepareTextures(scene.get());
  EXPECT_EQ(gl->renderer().stats().uploads, 2u) << "the page and the wall, now";
  director().runWithScene(std::move(scene));
  app->step();
  gl->draw(director());
  EXPECT_EQ(gl->renderer().stats().uploads, 0u);
  EXPECT_GT(gl->renderer().stats().drawCalls, 0u);
  // An image of the page not yet shown (the dim layer) shows without an upload too.
  Sprite* later = director().runningScene()->add(std::make_unique<Sprite>("dim.png"));
  later->setPosition(400, 400);
  gl->draw(director());
  EXPECT_EQ(gl->renderer().stats().uploads, 0u);
}

}  // namespace
