// Pixels of the drawing nodes on real GL frames: render targets, clipping, strokes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/clipping_node.h"
#include "engine/draw_node.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "render_fixture.h"

using namespace engine;
using render_test::painted;
using render_test::RenderTest;
using render_test::solid;

namespace {

// Draws small scenes and off-screen targets through the engine and compares the pixels, or the
// renderer's counters, with values worked out beforehand. A typical test builds a Scene, keeps raw
// pointers to nodes it will change, and gives the scene to show(), which draws a first frame.
// After a change, redraw() must run before at() or stats() reflects it, whereas pixelAt() and
// readPixels() read a target directly once its pass has ended. Screen positions use a 768 x 1024
// space with y upwards, while painted() counts y from the top row.
constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kClear{0, 0, 0, 0};

// Compares channel by channel with an inclusive tolerance, to absorb rounding in the blend
// arithmetic: with the default of 2, 126 matches 128 and 125 does not. The subtraction is done in
// int, so 0 - 255 gives -255 and does not wrap.
bool near(Rgba8 a, Rgba8 b, int tol = 2) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
         std::abs(a.a - b.a) <= tol;
}

// The position is the sprite's centre, so a 768 x 1024 texture at (384, 512) covers the whole
// screen. The caller owns the result until it moves it into a parent's add(), which hands back a
// raw pointer for later changes.
std::unique_ptr<Sprite> spriteAt(std::shared_ptr<Texture> t, Vec2 p) {
  auto s = std::make_unique<Sprite>(std::move(t));
  s->setPosition(p);
  return s;
}

// ---- render targets ---------------------------------------------------------------------------

// The brush of a mask snapshot: a fully transparent stamp drawn with the multiply blend into a
// target must clear it (colour and alpha) exactly where it lands.
TEST_F(RenderTest, MultiplyStampClearsTargetOnlyWhereItLands) {
  auto scene = std::make_unique<Scene>();
  scene->add(spriteAt(solid(768, 1024, kBlue), {384, 512}));  // what shows through a hole
  auto* rt = scene->add(RenderTexture::create(768, 1024));
  rt->setPosition(384, 512);
  show(std::move(scene));

  // The snapshot: opaque green everywhere.
  Sprite green(solid(768, 1024, kGreen));
  green.setPosition(384, 512);
  // The target is as large as the screen and centred on it, so a position inside the target and
  // the same position on the screen name the same pixel. The probes below rely on that to use one
  // x, y for both.
  rt->begin();
  rt->visitNode(green);
  rt->end();

  // Left half transparent, right half opaque white: only the left half may clear anything.
  auto stampTex = painted(100, 100, [](int x, int) { return x < 50 ? kClear : Rgba8{255, 255, 255, 255}; });
  Sprite stamp(stampTex);
  stamp.setBlendFunc(BlendFunc::multiply());
  // Centred here, the 100 x 100 stamp covers x 250..350 and y 350..450, with its transparent half
  // at x 250..300. Multiplying by (0, 0, 0, 0) zeroes colour and alpha; multiplying by opaque
  // white leaves the green as it was.
  stamp.setPosition(300, 400);
  // Plain begin() keeps what the target already holds. With beginWithClear() here the green of the
  // first pass would be lost, and the probes outside the stamp would fail.
  rt->begin();
  rt->visitNode(stamp);
  rt->end();

  // Each probe is checked twice: in the target's own pixels, and on the screen after compositing.
  // Where the target was cleared, the blue sprite behind it must show; x 240 and y 460 lie 10
  // units outside the stamp's edges.
  struct Probe {
    const char* where;
    int x, y;
    Rgba8 inTarget;
    Rgba8 onScreen;
  } probes[] = {
      {"under the stamp's transparent half", 270, 400, kClear, kBlue},
      {"under the stamp's opaque half", 330, 400, kGreen, kGreen},
      {"left of the stamp", 240, 400, kGreen, kGreen},
      {"above the stamp", 270, 460, kGreen, kGreen},
      {"far away", 600, 900, kGreen, kGreen},
  };
  // The frame drawn by show() predates both passes into the target, so the screen has to be drawn
  // again before at() is compared.
  redraw();
  for (const Probe& p : probes) {
    auto px = rt->pixelAt(p.x, p.y);
    EXPECT_TRUE(near({px.r, px.g, px.b, px.a}, p.inTarget)) << p.where;
    EXPECT_TRUE(near(at(float(p.x), float(p.y)), p.onScreen)) << p.where << ": " << at(float(p.x), float(p.y));
  }
  savePng("render_multiply_stamp.png");
}

// Into a target, "over" must leave alpha = a + dst * (1 - a), not a squared: a half-transparent
// sprite on an empty target stays half transparent, on an opaque one stays opaque.
TEST_F(RenderTest, BlendingIntoTargetKeepsAlphaRight) {
  // The source is (128, 0, 0, 128). Premultiplied over opaque blue leaves 255 * (1 - 128/255) =
  // 127 of the blue, and alpha 128 + 127 = 255. With straight alpha the red is scaled to 128 *
  // 128/255 = 64 but alpha must stay 128; scaling alpha by the same factor would also give 64.
  struct Case {
    const char* name;
    Color4F clear;
    BlendFunc blend;
    Rgba8 expected;
  } cases[] = {
      {"premultiplied over empty", {0, 0, 0, 0}, BlendFunc::premultiplied(), {128, 0, 0, 128}},
      {"premultiplied over opaque", {0, 0, 1, 1}, BlendFunc::premultiplied(), {128, 0, 127, 255}},
      {"straight alpha over empty",
       {0, 0, 0, 0},
       {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha},
       {64, 0, 0, 128}},
  };
  auto scene = std::make_unique<Scene>();
  auto* rt = scene->add(RenderTexture::create(64, 64));
  show(std::move(scene));
  for (const Case& c : cases) {
    Sprite s(solid(64, 64, {128, 0, 0, 128}));
    s.setPosition(32, 32);
    s.setBlendFunc(c.blend);
    // The same target serves all the cases, so the clear both sets the destination colour under
    // test and removes the previous case's result.
    rt->beginWithClear(c.clear);
    rt->visitNode(s);
    rt->end();
    auto px = rt->pixelAt(10, 10);
    EXPECT_TRUE(near({px.r, px.g, px.b, px.a}, c.expected, 3)) << c.name << ": " << Rgba8{px.r, px.g, px.b, px.a};
  }
}

// The target's sprite shows the picture upright; a plain sprite of its texture shows it upside
// down (what a negative y scale undoes); readPixels returns rows top first.
TEST_F(RenderTest, RenderTargetOrientation) {
  auto scene = std::make_unique<Scene>();
  auto* rt = scene->add(RenderTexture::create(768, 1024));
  rt->setPosition(384, 512);
  show(std::move(scene));

  auto topRed = painted(768, 1024, [](int, int y) { return y < 512 ? kRed : kBlue; });
  Sprite picture(topRed);
  picture.setPosition(384, 512);
  rt->beginWithClear({0, 0, 0, 0});
  rt->visitNode(picture);
  rt->end();

  redraw();
  EXPECT_EQ(at(384, 900), kRed) << "sprite() shows the top at the top";
  EXPECT_EQ(at(384, 100), kBlue);
  rt->setNearest(true);  // a sampling change must not wipe what is only on the GPU
  redraw();
  EXPECT_EQ(at(384, 900), kRed) << "after switching to nearest-neighbour sampling";

  auto pixels = rt->readPixels();
  // Fatal on a mismatch, because the checks below index into the buffer and would read out of
  // bounds if it came back empty.
  ASSERT_EQ(pixels.size(), size_t(768) * 1024 * 4);
  EXPECT_EQ(pixels[0], 255) << "first row read back is the top row";
  // Pixels are four bytes in r, g, b, a order, so the second byte from the end is the blue channel
  // of the last pixel, while pixels[0] is the red channel of the first.
  EXPECT_EQ(pixels[pixels.size() - 2], 255) << "last row read back is the bottom row (blue)";

  // Hides the target's own upright sprite, so that the pixels read next come from the plain sprite
  // sharing its texture.
  rt->setVisible(false);
  auto* plain = director().runningScene()->add(spriteAt(rt->texture(), {384, 512}));
  redraw();
  EXPECT_EQ(at(384, 900), kBlue) << "a plain sprite of the texture is upside down";
  plain->setScale(1, -1);
  redraw();
  EXPECT_EQ(at(384, 900), kRed) << "a negative y scale turns it upright";
}

TEST_F(RenderTest, ARenderTargetShownOnlyInPartKeepsThatPartInPlace) {
  auto scene = std::make_unique<Scene>();
  // Green occurs in neither half of the picture, so a green probe proves that the target drew
  // nothing there, rather than drawing the wrong half.
  scene->add(spriteAt(solid(768, 1024, kGreen), {384, 512}));
  auto* rt = scene->add(RenderTexture::create(768, 1024));
  rt->setPosition(384, 512);
  show(std::move(scene));
  auto topRed = painted(768, 1024, [](int, int y) { return y < 512 ? kRed : kBlue; });
  Sprite picture(topRed);
  picture.setPosition(384, 512);
  rt->beginWithClear({0, 0, 0, 0});
  rt->visitNode(picture);
  rt->end();
  // The colour boundary at y 512 falls inside the shown part, so one probe above it and one below
  // reveal a flip, and a picture squeezed or shifted into the rectangle would move the boundary.
  rt->showOnly(Rect(100, 400, 300, 300));  // x 100..400, y 400..700: blue below 512, red above
  redraw();
  EXPECT_EQ(at(250, 650), kRed) << "inside, upright, in place";
  EXPECT_EQ(at(250, 450), kBlue);
  EXPECT_EQ(at(600, 650), kGreen) << "outside the part nothing of the target is drawn";
  EXPECT_EQ(at(250, 900), kGreen);
}

TEST(RenderTextureHeadless, DrawingIsANoOpButSizesAreReal) {
  // Uses TEST rather than the RenderTest fixture, so no frame is drawn to GL. The app is declared
  // first and therefore destroyed last, after the target and the sprite.
  Headless app;
  RenderTexture rt(300, 200);
  EXPECT_EQ(rt.contentSize(), Size(300, 200));
  ASSERT_NE(rt.sprite(), nullptr);
  EXPECT_EQ(rt.sprite()->contentSize(), Size(300, 200));
  Sprite s(render_test::solid(10, 10, kRed));
  rt.beginWithClear({1, 0, 0, 1});
  rt.visitNode(s);
  rt.end();
  rt.clear({0, 0, 0, 0});
  // Without a GL target there is nothing to read back, and the result is an empty buffer, not a
  // zero-filled one of 300 * 200 * 4 bytes. Callers have to check the size before indexing.
  EXPECT_TRUE(rt.readPixels().empty());
  rt.setOpacity(254);
  EXPECT_EQ(rt.sprite()->opacity(), 254);
}

// ---- clipping ----------------------------------------------------------------------------------

// A nail mask: an opaque disc on a faint (alpha 0.03) square. With threshold 0.05 only the disc
// lets the content through; inverted, everything but the disc does.
TEST_F(RenderTest, ClippingNodeShowsContentOnlyInsideMask) {
  // The disc has radius 80 in an image reaching 100 from its centre. That gives three zones to
  // probe along x: 60 out is in the disc, 95 out is on the faint square, 200 out is past the
  // image. The faint alpha is 8/255 = 0.031, under the 0.05 threshold. At 30 degrees the point 95
  // out is still on the square, about (82, 47) from its centre along the square's own axes.
  auto mask = painted(200, 200, [](int x, int y) {
    float dx = float(x) - 100, dy = float(y) - 100;
    if (dx * dx + dy * dy < 80 * 80) return Rgba8{255, 255, 255, 255};
    return Rgba8{8, 8, 8, 8};  // about 0.03
  });
  struct Case {
    const char* name;
    bool inverted;
    Vec2 scale;
    float rotation;
  } cases[] = {
      {"plain", false, {1, 1}, 0},
      {"inverted", true, {1, 1}, 0},
      {"flipped and rotated like a pasted nail", false, {1, -1}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto scene = std::make_unique<Scene>();
    auto clip = ClippingNode::create(spriteAt(mask, {0, 0}));
    clip->setAlphaThreshold(0.05f);
    clip->setInverted(c.inverted);
    clip->setPosition(384, 512);
    clip->setScale(c.scale.x, c.scale.y);
    clip->setRotation(c.rotation);
    clip->add(spriteAt(solid(768, 1024, kRed), {0, 0}));
    scene->add(std::move(clip));
    show(std::move(scene));
    // Inverting swaps the two expectations. The faint square and the area beyond the image count
    // as outside alike, so in the inverted case the red content must appear in both.
    Rgba8 inside = c.inverted ? kBlack : kRed, outside = c.inverted ? kRed : kBlack;
    EXPECT_EQ(at(384, 512), inside) << "centre of the disc";
    EXPECT_EQ(at(384 + 60, 512), inside) << "inside the disc";
    EXPECT_EQ(at(384 + 95, 512 + 95 * 0 + 0.5f), outside) << "faint corner area, alpha under threshold";
    EXPECT_EQ(at(384 + 200, 512), outside) << "outside the mask image";
    EXPECT_EQ(at(100, 100), outside);
    // Nothing of the clip lingers: a plain sprite drawn after it is whole.
    director().runningScene()->add(spriteAt(solid(20, 20, kGreen), {700, 50}), 10);
    redraw();
    EXPECT_EQ(at(700, 50), kGreen);
  }
}

// A stencil clip's content is also held to a scissor box round its mask: the same pixels, at
// any place, scale or turn, nested in another clip, drawn into a render target too.
TEST_F(RenderTest, AStencilClipBoxedToItsMaskGivesTheSamePicture) {
  auto disc = painted(200, 200, [](int x, int y) {
    float dx = float(x) - 99.5f, dy = float(y) - 99.5f;
    return dx * dx + dy * dy < 90.0f * 90.0f ? Rgba8{255, 255, 255, 255} : Rgba8{0, 0, 0, 0};
  });
  // Colour changes with position in both directions, so content that is shifted or cut differently
  // changes bytes in the frame. The divisions keep the values in a byte: 767 / 3 and 1023 / 4 are
  // both 255.
  auto picture = painted(768, 1024, [](int x, int y) { return Rgba8{uint8_t(x / 3), 90, uint8_t(y / 4), 255}; });
  struct Case {
    const char* name;
    Vec2 at, scale;
    float rotation;
    bool nested;
  } cases[] = {
      {"upright", {384, 512}, {1, 1}, 0, false},
      {"half-pixel place, scaled", {200.37f, 701.5f}, {0.73f, 1.31f}, 0, false},
      {"flipped and turned like a pasted nail", {500, 300}, {1, -1}, 33, false},
      {"partly off the screen", {740, 20}, {1.5f, 1.5f}, 10, false},
      {"inside another clip", {384, 512}, {1, 1}, 15, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto scene = std::make_unique<Scene>();
    scene->add(spriteAt(solid(768, 1024, kBlack), {384, 512}));
    auto clip = ClippingNode::create(spriteAt(disc, {0, 0}));
    clip->setAlphaThreshold(0.05f);
    clip->setPosition(c.at);
    clip->setScale(c.scale.x, c.scale.y);
    clip->setRotation(c.rotation);
    auto content = spriteAt(picture, {0, 0});
    content->setBlendFunc(BlendFunc::premultiplied());
    clip->add(std::move(content));
    if (c.nested) {
      // The inner disc is offset by 40, so its green appears just where the two discs overlap. It
      // is added after the picture and drawn over it, which puts the box of the inner clip inside
      // that of the outer one.
      auto inner = ClippingNode::create(spriteAt(disc, {40, 0}));
      inner->add(spriteAt(solid(768, 1024, kGreen), {0, 0}));
      clip->add(std::move(inner));
    }
    scene->add(std::move(clip));
    show(std::move(scene));
    // The same scene is drawn twice with nothing but this switch changed: first without boxes as
    // the reference, then with them. Both frames are copied out, since the second redraw replaces
    // the first.
    gl->renderer().setMaskBoxes(false);
    redraw();
    std::vector<uint8_t> plain = gl->frame();
    gl->renderer().setMaskBoxes(true);
    redraw();
    std::vector<uint8_t> boxed = gl->frame();
    size_t differ = 0;
    // Counts differing bytes, not pixels, and the expected count is zero with no tolerance: a box
    // one pixel too tight would cut the disc's edge and show up here.
    for (size_t i = 0; i < plain.size(); ++i) differ += plain[i] != boxed[i];
    EXPECT_EQ(differ, 0u);
    // Two frames in which the clip drew nothing would also be identical, so the centre of the mask
    // must differ from the black background.
    EXPECT_EQ(at(c.at.x, c.at.y) == kBlack, false) << "the clip shows its content";
  }
}

TEST_F(RenderTest, AViewSquashedToScaleZeroCostsNoDrawing) {
  // A closed view (a layer at scale 0, as the nail art keeps its zoom views) with sprites and a
  // clip inside: nothing of it is drawn, not even the clip's stencil pass.
  auto scene = std::make_unique<Scene>();
  scene->add(spriteAt(solid(768, 1024, kGreen), {384, 512}));
  auto view = std::make_unique<Layer>();
  view->setScale(0);
  auto clip = ClippingNode::create(spriteAt(solid(100, 100, {255, 255, 255, 255}), {0, 0}));
  clip->add(spriteAt(solid(200, 200, kRed), {0, 0}));
  view->add(std::move(clip));
  view->add(spriteAt(solid(50, 50, kRed), {10, 10}));
  // Moving the view into the scene transfers ownership; the raw pointer is kept so the same view
  // can be opened again below.
  Layer* raw = scene->add(std::move(view));
  show(std::move(scene));
  EXPECT_EQ(gl->renderer().stats().drawCalls, 1u) << "the background alone";
  raw->setScale(1);
  redraw();
  // At scale 1 the clip's mask, its content and the loose sprite are drawn on top of the
  // background, which takes the count past two.
  EXPECT_GT(gl->renderer().stats().drawCalls, 2u);
}

TEST_F(RenderTest, NestedClippingIntersectsMasks) {
  auto scene = std::make_unique<Scene>();
  // The outer mask spans x 184..584 and the inner one x 384..784, so both cover just x 384..584.
  // The probes at 500, 300 and 700 fall in the overlap, the outer mask alone and the inner mask
  // alone.
  auto outer = ClippingNode::create(spriteAt(solid(400, 400, {255, 255, 255, 255}), {384, 512}));
  auto inner = ClippingNode::create(spriteAt(solid(400, 400, {255, 255, 255, 255}), {584, 512}));
  inner->add(spriteAt(solid(768, 1024, kRed), {384, 512}));
  outer->add(std::move(inner));
  // Added after the inner clip and placed outside its mask, so it is visible only if the end of
  // the inner clip restores the outer clip's stencil state.
  outer->add(spriteAt(solid(20, 20, kGreen), {200, 512}));  // clipped by the outer mask only
  scene->add(std::move(outer));
  show(std::move(scene));
  EXPECT_EQ(at(500, 512), kRed) << "inside both masks";
  EXPECT_EQ(at(300, 512), kBlack) << "inside the outer mask only";
  EXPECT_EQ(at(700, 512), kBlack) << "inside the inner mask only";
  EXPECT_EQ(at(200, 512), kGreen) << "outer content after the inner clip ended";
}

// Each clip erases its own stencil bits when it ends: a sibling clip, and the next frames, see
// only their own masks.
TEST_F(RenderTest, SiblingClipsAndLaterFramesSeeOnlyTheirOwnMask) {
  auto scene = std::make_unique<Scene>();
  auto left = ClippingNode::create(spriteAt(solid(200, 200, {255, 255, 255, 255}), {200, 512}));
  // Both clips hold content that covers the screen, so the masks alone decide what is seen. If the
  // left mask's bits outlived its clip, the green drawn later would spread over x 100..300.
  left->add(spriteAt(solid(768, 1024, kRed), {384, 512}));
  auto right = ClippingNode::create(spriteAt(solid(200, 200, {255, 255, 255, 255}), {560, 512}));
  right->add(spriteAt(solid(768, 1024, kGreen), {384, 512}));
  auto* leftRaw = scene->add(std::move(left));
  scene->add(std::move(right));
  show(std::move(scene));
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(at(200, 512), kRed);
    EXPECT_EQ(at(560, 512), kGreen) << "the right clip shows only under its own mask";
    EXPECT_EQ(at(384, 512), kBlack);
    EXPECT_EQ(at(200, 800), kBlack);
    redraw();
  }
  // The old mask covered y 412..612 and the new one covers y 600..800. The probe at y 512 is
  // therefore outside the new mask and turns red if old stencil bits remain.
  leftRaw->stencil()->setPosition(200, 700);  // the mask moves: no trace is left behind
  redraw();
  EXPECT_EQ(at(200, 512), kBlack) << "where the left mask was";
  EXPECT_EQ(at(200, 700), kRed) << "where it is now";
}

// ---- strokes -----------------------------------------------------------------------------------

TEST_F(RenderTest, DrawNodeSegmentsHaveRoundEnds) {
  const float r = 40;
  struct Case {
    const char* name;
    Vec2 a, b;
  } cases[] = {
      {"horizontal", {200, 500}, {500, 500}},
      {"diagonal", {200, 300}, {450, 650}},
      {"a dot", {384, 512}, {384, 512}},
  };
  for (bool baked : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (baked ? ", baked into a canvas" : ""));
      auto scene = std::make_unique<Scene>();
      auto* dn = scene->add(DrawNode::create());
      if (baked) dn->setCanvas(Rect(0, 0, 768, 1024));
      dn->drawSegment(c.a, c.b, r, {1, 1, 1, 1});
      show(std::move(scene));
      Vec2 d = c.b - c.a;
      // A dot has no direction, and dividing by its zero length would give NaN coordinates. Any
      // unit vector will do, since a dot is a full disc and its probes depend on distance alone.
      Vec2 dir = d.length() > 0 ? d / d.length() : Vec2(1, 0);
      Vec2 n(-dir.y, dir.x);
      constexpr Rgba8 kWhite{255, 255, 255, 255};
      Vec2 mid = (c.a + c.b) * 0.5f;
      Vec2 pastEnd = c.b + dir * (r * 0.7f), pastStart = c.a - dir * (r * 0.7f);
      // With r = 40 this point is 36 along and 36 across, about 51 from the end point. A square
      // cap would cover it, as 36 < 40, but a round one does not, as 51 > 40.
      Vec2 capCorner = c.b + dir * (r * 0.9f) + n * (r * 0.9f);
      Vec2 startCorner = c.a - dir * (r * 0.9f) - n * (r * 0.9f);
      Vec2 side = mid + n * (r * 0.9f), beyondSide = mid + n * (r * 1.2f);
      EXPECT_EQ(at(mid.x, mid.y), kWhite) << "middle";
      EXPECT_EQ(at(side.x, side.y), kWhite) << "near the side edge";
      EXPECT_EQ(at(beyondSide.x, beyondSide.y), kBlack) << "beyond the side edge";
      EXPECT_EQ(at(pastEnd.x, pastEnd.y), kWhite) << "past the end along the axis";
      EXPECT_EQ(at(pastStart.x, pastStart.y), kWhite) << "before the start along the axis";
      EXPECT_EQ(at(capCorner.x, capCorner.y), kBlack) << "corner of a square cap at the end";
      EXPECT_EQ(at(startCorner.x, startCorner.y), kBlack) << "corner of a square cap at the start";
    }
}

TEST_F(RenderTest, DrawNodeTintsAndClears) {
  for (bool baked : {false, true}) {
    SCOPED_TRACE(baked ? "baked into a canvas" : "drawn every frame");
    auto scene = std::make_unique<Scene>();
    auto* dn = scene->add(DrawNode::create());
    // The canvas covers the node's own area; moving the node moves the canvas with it.
    if (baked) dn->setCanvas(Rect(0, 0, 400, 800));
    dn->drawSegment({100, 100}, {200, 100}, 20, {1, 0, 0, 1});
    // Half-opaque blue over the black screen gives 0.5 * 255, about 128, with the screen's alpha
    // still 255. A baked stroke is blended into the canvas and then onto the screen, and must end
    // at the same value.
    dn->drawSegment({100, 300}, {200, 300}, 20, {0, 0, 1, 0.5f});
    show(std::move(scene));
    EXPECT_EQ(at(150, 100), kRed);
    EXPECT_TRUE(near(at(150, 300), {0, 0, 128, 255}, 2)) << at(150, 300);
    // Strokes added, the node moved or faded between frames: every frame shows the current state.
    dn->drawSegment({100, 500}, {200, 500}, 20, {0, 1, 0, 1});
    redraw();
    EXPECT_EQ(at(150, 500), kGreen) << "a stroke added after the last frame";
    EXPECT_EQ(at(150, 100), kRed);
    // The strokes at x 100..200 move to x 400..500, hence the probes at 450 from here on.
    dn->setPosition(300, 0);
    redraw();
    EXPECT_EQ(at(150, 100), kBlack) << "moved away";
    EXPECT_EQ(at(450, 100), kRed) << "moved here";
    EXPECT_EQ(at(450, 500), kGreen);
    // The tint multiplies the strokes' own colours: pure green times red is black. It stays set
    // after clear(), so the last stroke is drawn in red, which the tint leaves unchanged.
    dn->setColor({255, 0, 0});
    redraw();
    EXPECT_EQ(at(450, 500), kBlack) << "a red tint leaves nothing of green";
    dn->clear();
    EXPECT_EQ(dn->segmentCount(), 0u);
    redraw();
    EXPECT_EQ(at(450, 100), kBlack);
    dn->drawSegment({100, 700}, {200, 700}, 20, {1, 0, 0, 1});
    redraw();
    EXPECT_EQ(at(450, 700), kRed) << "drawing again after a clear";
  }
}

// Baked strokes cost one quad a frame, however many there are; new ones are drawn once.
TEST_F(RenderTest, CanvasStrokesCostOneQuadPerFrame) {
  auto scene = std::make_unique<Scene>();
  auto* dn = scene->add(DrawNode::create());
  dn->setCanvas(Rect(0, 0, 768, 1024));
  for (int i = 0; i < 3000; ++i) {
    // Scatters the strokes while keeping them inside the canvas: centres lie at x 50..709 and y
    // 50..969, and adding 30 for the half length and 20 for the radius reaches at most x 759 and y
    // 1019.
    Vec2 p(float(50 + (i * 37) % 660), float(50 + (i * 53) % 920));
    dn->drawSegment(p - Vec2(30, 30), p + Vec2(30, 30), 20, {0.5f, 0.2f, 0.8f, 1});
  }
  show(std::move(scene));
  // A segment costs three quads, and showing the canvas costs one: 3000 * 3 + 1 = 9001. With
  // nothing new the next frame costs 1, and one more stroke costs 3 + 1 = 4, because the strokes
  // already baked are not drawn again.
  EXPECT_EQ(gl->renderer().stats().quads, 3000u * 3 + 1) << "the first frame bakes them all";
  redraw();
  EXPECT_EQ(gl->renderer().stats().quads, 1u);
  EXPECT_EQ(gl->renderer().stats().drawCalls, 1u);
  dn->drawSegment({10, 10}, {20, 20}, 5, {1, 1, 1, 1});
  redraw();
  EXPECT_EQ(gl->renderer().stats().quads, 3u + 1);
}

}  // namespace

namespace {

// ---- batching ----------------------------------------------------------------------------------

TEST_F(RenderTest, BatchingCountsDrawCalls) {
  auto a = solid(32, 32, {200, 100, 50, 200}, "a"), b = solid(32, 32, {50, 100, 200, 200}, "b");
  constexpr int n = 50;
  // Neighbouring quads share a draw call while texture and blend function both stay the same.
  // Fifty sprites with one texture make 1 call, a single switch at i = 25 makes 2, and changing
  // either property at every sprite makes 50. The quad count is 50 throughout.
  struct Case {
    const char* name;
    std::function<std::shared_ptr<Texture>(int)> texture;
    std::function<BlendFunc(int)> blend;
    uint32_t drawCalls;
  } cases[] = {
      {"one texture", [&](int) { return a; }, [](int) { return BlendFunc::premultiplied(); }, 1},
      {"alternating textures", [&](int i) { return i % 2 ? b : a; }, [](int) { return BlendFunc::premultiplied(); }, n},
      {"two runs of textures", [&](int i) { return i < n / 2 ? a : b; }, [](int) { return BlendFunc::premultiplied(); },
       2},
      {"alternating blend", [&](int) { return a; },
       [](int i) { return i % 2 ? BlendFunc::additive() : BlendFunc::premultiplied(); }, n},
  };
  for (const Case& c : cases) {
    auto scene = std::make_unique<Scene>();
    for (int i = 0; i < n; ++i) {
      auto s = std::make_unique<Sprite>(c.texture(i));
      s->setPosition(float(20 + (i % 10) * 70), float(100 + (i / 10) * 70));
      s->setBlendFunc(c.blend(i));
      scene->add(std::move(s));
    }
    show(std::move(scene));
    EXPECT_EQ(gl->renderer().stats().drawCalls, c.drawCalls) << c.name;
    EXPECT_EQ(gl->renderer().stats().quads, uint32_t(n)) << c.name;
  }
}

// Thousands of strokes are one draw call; more than 16-bit indices can address split cleanly.
TEST_F(RenderTest, StrokesBatchIntoFewCalls) {
  // A segment is three quads, or 12 vertices, and 16-bit indices reach 65536 vertices. So 5461
  // segments (65532 vertices) fit in one call, 5462 (65544) need a second, and 12000 (144000) need
  // three. No canvas is set, so the strokes themselves go to the screen.
  struct Case {
    int segments;
    uint32_t drawCalls;
  } cases[] = {{1, 1}, {3000, 1}, {5461, 1}, {5462, 2}, {12000, 3}};
  for (const Case& c : cases) {
    auto scene = std::make_unique<Scene>();
    auto* dn = scene->add(DrawNode::create());
    for (int i = 0; i < c.segments; ++i) {
      Vec2 p(float(50 + (i * 37) % 660), float(50 + (i * 53) % 920));
      dn->drawSegment(p - Vec2(30, 30), p + Vec2(30, 30), 20, {0.5f, 0.2f, 0.8f, 1});
    }
    show(std::move(scene));
    EXPECT_EQ(gl->renderer().stats().drawCalls, c.drawCalls) << c.segments << " segments";
    EXPECT_EQ(gl->renderer().stats().quads, uint32_t(c.segments) * 3);
  }
}

TEST_F(RenderTest, OpaqueImagesDrawWithoutBlending) {
  // An image flagged opaque that (against its flag) holds alpha 128: drawn without blending it
  // replaces the screen's pixel, alpha included; blended, the screen would stay opaque.
  auto tex = solid(768, 1024, {10, 20, 30, 128});
  tex->setOpaque(true);
  auto scene = std::make_unique<Scene>();
  scene->add(spriteAt(solid(768, 1024, kRed), {384, 512}));
  auto* bg = scene->add(spriteAt(tex, {384, 512}));
  show(std::move(scene));
  EXPECT_EQ(at(100, 100), (Rgba8{10, 20, 30, 128}));
  // The effective alpha becomes 128 * 200/255, about 100, so the red below keeps about 155 of its
  // 255, well over the bound of 100. Alpha returns to 255 because blending onto an opaque screen
  // leaves it opaque.
  bg->setOpacity(200);  // faded, it must blend again
  redraw();
  EXPECT_EQ(at(100, 100).a, 255);
  EXPECT_GT(at(100, 100).r, 100) << "the red below shows through";
}

}  // namespace

namespace {

// The nail capture path both ways round: a clip drawn into a target (the target's own stencil),
// on either kind of stencil buffer a driver may give us.
TEST_F(RenderTest, ClippingInsideARenderTarget) {
  for (bool packed : {true, false}) {
    SCOPED_TRACE(packed ? "packed depth-stencil" : "stencil only");
    // Set before the target is created, so that each round uses a new target with the chosen kind
    // of stencil buffer.
    gl->renderer().setPackedDepthStencil(packed);
    auto scene = std::make_unique<Scene>();
    auto* rt = scene->add(RenderTexture::create(256, 256));
    rt->setPosition(384, 512);
    show(std::move(scene));

    // The clip lives on the stack and belongs to no scene; visitNode() draws it straight into the
    // target. Its mask covers 78..178 on both axes, so (128, 128) is red and (20, 20) keeps the
    // blue clear colour.
    ClippingNode clip(spriteAt(solid(100, 100, {255, 255, 255, 255}), {128, 128}));
    clip.add(spriteAt(solid(256, 256, kRed), {128, 128}));
    rt->beginWithClear({0, 0, 1, 1});
    rt->visitNode(clip);
    rt->end();
    auto in = rt->pixelAt(128, 128), out = rt->pixelAt(20, 20);
    EXPECT_EQ((Rgba8{in.r, in.g, in.b, in.a}), kRed);
    EXPECT_EQ((Rgba8{out.r, out.g, out.b, out.a}), kBlue);
    redraw();
    EXPECT_EQ(at(384, 512), kRed);
    // The 256 x 256 target is centred on the screen with its lower left corner at (256, 384), so
    // this is target pixel (28, 28), outside the mask.
    EXPECT_EQ(at(384 - 100, 512 - 100), kBlue);
  }
}

// The renderer's own primitives, as other nodes use them directly.
TEST_F(RenderTest, RendererPrimitives) {
  struct Case {
    const char* name;
    std::function<void(Renderer&)> draw;
    Vec2 probe;
    Rgba8 expected;
    uint32_t quads, triangles;
  } cases[] = {
      {"untextured quad",
       [](Renderer& r) {
         // A vertex is x, y, then two texture coordinates, unused here, then r, g, b, a. The
         // corners go row by row, lower pair first, not round the outline. The colour is
         // premultiplied: 128 green at alpha 128 over opaque black stays 128, and alpha comes to
         // 128 + 127 = 255.
         Vertex v[4] = {{100, 100, 0, 0, 0, 128, 0, 128},
                        {200, 100, 0, 0, 0, 128, 0, 128},
                        {100, 200, 0, 0, 0, 128, 0, 128},
                        {200, 200, 0, 0, 0, 128, 0, 128}};
         r.drawQuads(nullptr, v, BlendFunc::premultiplied(), Shader::Color);
       },
       {150, 150},
       {0, 128, 0, 255},
       1,
       0},
      {"indexed triangles",
       [](Renderer& r) {
         Vertex v[3] = {
             {100, 100, 0, 0, 255, 0, 0, 255}, {300, 100, 0, 0, 255, 0, 0, 255}, {100, 300, 0, 0, 255, 0, 0, 255}};
         uint16_t idx[3] = {0, 1, 2};
         r.drawTriangles(nullptr, v, idx, BlendFunc::premultiplied(), Shader::Color);
       },
       {130, 130},
       {255, 0, 0, 255},
       0,
       1},
      {"an index out of range draws nothing",
       [](Renderer& r) {
         Vertex v[3] = {
             {100, 100, 0, 0, 255, 0, 0, 255}, {300, 100, 0, 0, 255, 0, 0, 255}, {100, 300, 0, 0, 255, 0, 0, 255}};
         // Three vertices allow indices 0 to 2. The 7 makes the renderer drop the call, so the
         // triangle counter stays at 0 and the probe shows the black background.
         uint16_t idx[3] = {0, 1, 7};
         r.drawTriangles(nullptr, v, idx, BlendFunc::premultiplied(), Shader::Color);
       },
       {130, 130},
       {0, 0, 0, 255},
       0,
       0},
      {"multiply darkens the screen",
       [](Renderer& r) {
         // Multiplying onto the black of an empty frame would give black whatever the source, so
         // the screen is first filled with white. Then (128, 255, 0) passes through unchanged, and
         // the fill counts as one of the two quads.
         Vertex white[4] = {{0, 0, 0, 0, 255, 255, 255, 255},
                            {768, 0, 0, 0, 255, 255, 255, 255},
                            {0, 1024, 0, 0, 255, 255, 255, 255},
                            {768, 1024, 0, 0, 255, 255, 255, 255}};
         r.drawQuads(nullptr, white, BlendFunc::opaque(), Shader::Color);
         Vertex half[4] = {{100, 100, 0, 0, 128, 255, 0, 255},
                           {200, 100, 0, 0, 128, 255, 0, 255},
                           {100, 200, 0, 0, 128, 255, 0, 255},
                           {200, 200, 0, 0, 128, 255, 0, 255}};
         r.drawQuads(nullptr, half, BlendFunc::multiply(), Shader::Color);
       },
       {150, 150},
       {128, 255, 0, 255},
       2,
       0},
  };
  for (const Case& c : cases) {
    auto scene = std::make_unique<Scene>();
    show(std::move(scene));
    // The empty scene contributes no quads or triangles, so the counters after redraw() belong to
    // the overlay alone. It is removed before the checks, which read the finished frame, and so
    // does not draw again in the next case's show().
    director().setOverlay(c.draw);
    redraw();
    director().setOverlay(nullptr);
    EXPECT_EQ(at(c.probe.x, c.probe.y), c.expected) << c.name;
    EXPECT_EQ(gl->renderer().stats().quads, c.quads) << c.name;
    EXPECT_EQ(gl->renderer().stats().triangles, c.triangles) << c.name;
  }
}

}  // namespace
