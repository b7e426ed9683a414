// The design drawn whole and centred in a frame of another shape: the bars keep their colour
// whatever the scene does, and render targets, clipping and scissored drawing land where they
// would in a frame of the design's own shape.
#include <gtest/gtest.h>

#include "engine/clipping_node.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "render_fixture.h"

using namespace engine;
using render_test::painted;
using render_test::solid;

namespace {

constexpr Rgba8 kBars{255, 0, 255, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};

std::unique_ptr<Sprite> spriteAt(std::shared_ptr<Texture> t, Vec2 p) {
  auto s = std::make_unique<Sprite>(std::move(t));
  s->setPosition(p);
  return s;
}

TEST(Letterbox, BarsStayBarsAndTheDesignIsCentredWithTargetsClipsAndScissors) {
  render_test::useOffscreenGL();
  struct Case {
    const char* shape;
    int w, h;
    int boxX, boxY, boxW, boxH;  // where the design must land, pixels from the bottom-left
  } cases[] = {
      {"wide", 1000, 500, 312, 0, 375, 500},
      {"tall", 300, 800, 0, 200, 300, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    Headless app;
    std::string why;
    auto gl = Offscreen::create(c.w, c.h, &why);
    if (!gl) GTEST_SKIP() << "no GL ES 2.0 context: " << why;
    Director& d = app.director();
    d.setFitPolicy(FitPolicy::ShowAll);
    gl->setBars({1, 0, 1, 1});
    gl->attach(d);

    auto scene = std::make_unique<Scene>();
    // Green all over the design, red in its bottom-left corner and blue in its top-right one.
    // Sprites far outside the design would land on the bars if nothing kept them off.
    scene->add(spriteAt(solid(768, 1024, kGreen), {384, 512}));
    scene->add(spriteAt(solid(80, 80, kRed), {40, 40}));
    scene->add(spriteAt(solid(80, 80, kBlue), {728, 984}));
    scene->add(spriteAt(solid(400, 2000, kWhite), {-200, 512}));
    scene->add(spriteAt(solid(2000, 400, kWhite), {384, -200}));
    // A stencil clip: red inside a 200-point square around (384, 300).
    auto clip = ClippingNode::create(spriteAt(solid(200, 200, kWhite), {0, 0}));
    clip->setAlphaThreshold(0.5f);
    clip->setPosition(384, 300);
    clip->add(spriteAt(solid(768, 1024, kRed), {0, 0}));
    scene->add(std::move(clip));
    // A render target the size of the design, drawn into, shown in place: blue in its upper
    // middle; a stroke erased across it uses the target's own scissor.
    auto* rt = scene->add(RenderTexture::create(768, 1024));
    rt->setPosition(384, 512);
    d.runWithScene(std::move(scene));
    app.step();
    auto blueBand = painted(768, 1024, [](int, int y) { return y > 200 && y < 400 ? kBlue : Rgba8{}; });
    Sprite picture(blueBand);
    picture.setPosition(384, 512);
    rt->beginWithClear({0, 0, 0, 0});
    rt->visitNode(picture);
    rt->eraseStroke({100, 724}, {200, 724}, 30);
    rt->end();
    // Drawing on the screen limited to a box by the scissor: white over (500..600, 500..600).
    d.setOverlay([](Renderer& r) {
      r.setScissor(Rect(500, 500, 100, 100));
      Vertex v[4] = {{0, 0, 0, 0, 255, 255, 255, 255},
                     {768, 0, 0, 0, 255, 255, 255, 255},
                     {0, 1024, 0, 0, 255, 255, 255, 255},
                     {768, 1024, 0, 0, 255, 255, 255, 255}};
      r.drawQuads(nullptr, v, BlendFunc::opaque(), Shader::Color);
      r.setScissor(std::nullopt);
    });
    gl->draw(d);

    std::vector<uint8_t> frame = gl->frame();
    ASSERT_EQ(frame.size(), size_t(c.w) * size_t(c.h) * 4);
    // Pixel (x, y) from the bottom-left; the frame's rows run top to bottom.
    auto px = [&](int x, int y) {
      const uint8_t* p = &frame[(size_t(c.h - 1 - y) * size_t(c.w) + size_t(x)) * 4];
      return Rgba8{p[0], p[1], p[2], p[3]};
    };
    int x0 = c.boxX, y0 = c.boxY, x1 = c.boxX + c.boxW - 1, y1 = c.boxY + c.boxH - 1;
    EXPECT_EQ(px(x0 + 1, y0 + 1), kRed) << "the design's bottom-left corner";
    EXPECT_EQ(px(x1 - 1, y1 - 1), kBlue) << "the design's top-right corner";
    EXPECT_EQ(px(x0 + c.boxW / 2, y0 + 1), kGreen) << "nothing from below the design";
    EXPECT_EQ(px(x0 + 1, y0 + c.boxH / 2), kGreen) << "nothing from left of the design";
    // Every pixel outside the box is bar.
    int off = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        if ((x < x0 || x > x1 || y < y0 || y > y1) && !(px(x, y) == kBars)) ++off;
    EXPECT_EQ(off, 0) << "bar pixels drawn over";
    EXPECT_EQ(gl->pixelAt(d, {384, 300}), kRed) << "inside the clip";
    EXPECT_EQ(gl->pixelAt(d, {384, 460}), kGreen) << "outside the clip";
    EXPECT_EQ(gl->pixelAt(d, {384, 700}), kBlue) << "the target, in place";
    EXPECT_EQ(gl->pixelAt(d, {150, 724}), kGreen) << "erased from the target";
    EXPECT_EQ(gl->pixelAt(d, {550, 550}), kWhite) << "inside the scissor";
    EXPECT_EQ(gl->pixelAt(d, {550, 480}), kGreen) << "below the scissor";
    EXPECT_EQ(gl->pixelAt(d, {620, 550}), kGreen) << "beside the scissor";
    // A second frame finds the stencil and the bars as clean as the first.
    gl->draw(d);
    frame = gl->frame();
    EXPECT_EQ(gl->pixelAt(d, {384, 460}), kGreen);
    EXPECT_EQ(px(0, 0), kBars);
    EXPECT_EQ(px(c.w - 1, c.h - 1), kBars);
    d.setOverlay(nullptr);
  }
}

}  // namespace
