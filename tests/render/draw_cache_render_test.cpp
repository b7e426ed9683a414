// The kept picture of a scene's still part and the scissor-box clip of scroll views, on real GL
// frames: each must give exactly the frame drawn without it, and the picture must be drawn
// again whenever anything under it changes.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "engine/action.h"
#include "engine/draw_cache.h"
#include "engine/draw_node.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/progress_timer.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "render_fixture.h"

using namespace engine;
using render_test::painted;
using render_test::RenderTest;
using render_test::solid;

namespace {

using Use = DrawCache::Use;

// Soft edges and every alpha: a blend that goes wrong anywhere shows somewhere.
std::shared_ptr<Texture> blob(int side, Rgba8 c, const char* name) {
  return painted(
      side, side,
      [=](int x, int y) {
        float dx = float(x) - side / 2.0f, dy = float(y) - side / 2.0f;
        float k = std::max(0.0f, 1.0f - (dx * dx + dy * dy) / (side * side / 4.0f));
        auto a = uint8_t(255 * k);
        auto pm = [&](uint8_t v) { return uint8_t(v * a / 255); };
        return Rgba8{pm(c.r), pm(c.g), pm(c.b), a};
      },
      name);
}

Sprite* addSprite(Node* parent, std::shared_ptr<Texture> t, Vec2 at, int z = 0) {
  auto s = std::make_unique<Sprite>(std::move(t));
  s->setPosition(at);
  return parent->add(std::move(s), z);
}

// A paused activity under a popup: an opaque background, soft and tinted sprites, an additive
// glow, a shown render target, a label, a bar, strokes; then the dim (the kept part ends there),
// and the popup panel over it.
class DrawCacheTest : public RenderTest {
 public:
  void SetUp() override {
    RenderTest::SetUp();
    if (!gl) return;
    DrawCache::setEnabled(true);
    auto scene = std::make_unique<Scene>();
    layer = scene->add(std::make_unique<Layer>());
    addSprite(layer,
              painted(768, 1024,
                      [](int x, int y) {
                        return Rgba8{uint8_t(x / 3), uint8_t(y / 4), 90, 255};
                      }),
              {384, 512});
    soft = addSprite(layer, blob(200, {255, 40, 120, 255}, "soft"), {250, 700});
    tinted = addSprite(layer, blob(160, {255, 255, 255, 255}, "white"), {500, 650});
    tinted->setColor({90, 200, 255});
    tinted->setOpacity(170);
    glow = addSprite(layer, blob(180, {255, 200, 60, 255}, "glow"), {400, 450});
    glow->setBlendFunc(BlendFunc::additive());
    snapshot = layer->add(RenderTexture::create(256, 256));
    snapshot->setPosition(600, 300);
    snapshot->clear({0.2f, 0.9f, 0.3f, 0.5f});
    auto bar = std::make_unique<ProgressTimer>(std::make_unique<Sprite>(solid(300, 40, {250, 250, 40, 255})));
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(40);
    bar->setPosition(384, 150);
    this->bar = layer->add(std::move(bar));
    strokes = layer->add(DrawNode::create());
    strokes->drawSegment({100, 200}, {300, 260}, 14, {0.3f, 0.1f, 0.9f, 0.7f});
    dim = addSprite(layer, solid(768, 1024, {0, 0, 0, 140}, "dim"), {384, 512}, 10);
    panel = addSprite(layer, blob(300, {250, 250, 250, 255}, "panel"), {384, 512}, 11);
    DrawCache::keepThrough(dim);
    show(std::move(scene));
  }
  void TearDown() override {
    DrawCache::setEnabled(true);
    RenderTest::TearDown();
  }

  // Draws a frame with the picture in use and one drawn in full, and expects the same pixels.
  // Returns what the first of them did.
  Use frameMatchesFullDrawing(const std::string& what) {
    redraw();
    Use use = DrawCache::lastUse();
    uint32_t calls = gl->renderer().stats().drawCalls;
    std::vector<uint8_t> kept = gl->frame();
    DrawCache::setEnabled(false);
    redraw();
    EXPECT_EQ(DrawCache::lastUse(), Use::Off);
    fullCalls = gl->renderer().stats().drawCalls;
    std::vector<uint8_t> full = gl->frame();
    DrawCache::setEnabled(true);
    lastCalls = calls;
    EXPECT_EQ(kept.size(), full.size());
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < std::min(kept.size(), full.size()); ++i)
      if (kept[i] != full[i] && differ++ == 0) first = i;
    EXPECT_EQ(differ, 0u) << what << ": first at pixel " << first / 4 << " (" << int(kept[first]) << " vs "
                          << int(full[first]) << ")";
    return use;
  }
  // Frames until the picture is in use (a frame to see the part still, one to take it).
  void settle() {
    for (int i = 0; i < 70 && DrawCache::lastUse() != Use::Reused; ++i) redraw();
    ASSERT_EQ(DrawCache::lastUse(), Use::Reused);
  }

  using RenderTest::app;
  Node* layer = nullptr;
  Sprite *soft = nullptr, *tinted = nullptr, *glow = nullptr, *dim = nullptr, *panel = nullptr;
  RenderTexture* snapshot = nullptr;
  ProgressTimer* bar = nullptr;
  DrawNode* strokes = nullptr;
  uint32_t lastCalls = 0, fullCalls = 0;
};

// A full-screen opaque view opened over the kept part (the nail art's zoom view over the hand):
// the part is not drawn, nor its picture, as when nothing is kept; the picture taken before comes
// back when the view goes, unless something under it changed meanwhile.
TEST_F(DrawCacheTest, KeptPartUnderAFullScreenViewIsNotDrawn) {
  settle();
  Sprite* cover = addSprite(layer, solid(768, 1024, {30, 120, 60, 255}, "cover"), {384, 512}, 12);
  addSprite(cover, blob(120, {250, 250, 250, 255}, "on cover"), {200, 300});
  EXPECT_EQ(frameMatchesFullDrawing("covered"), Use::Covered);
  EXPECT_EQ(lastCalls, 2u);  // the cover and what is on it
  EXPECT_EQ(lastCalls, fullCalls);
  EXPECT_EQ(frameMatchesFullDrawing("still covered"), Use::Covered);
  cover->setVisible(false);
  EXPECT_EQ(frameMatchesFullDrawing("cover gone"), Use::Reused);
  cover->setVisible(true);
  EXPECT_EQ(frameMatchesFullDrawing("covered again"), Use::Covered);
  soft->setPosition(260, 690);
  EXPECT_EQ(frameMatchesFullDrawing("moved under the cover"), Use::Covered);
  cover->setVisible(false);
  EXPECT_EQ(frameMatchesFullDrawing("cover gone after the move"), Use::Drawn);
  settle();
  // A cover that lets the part show through somewhere hides nothing.
  cover->setVisible(true);
  cover->setOpacity(200);
  EXPECT_NE(frameMatchesFullDrawing("see-through cover"), Use::Covered);
}

// A full-screen opaque node inside the kept part: what lies under it is neither drawn when the
// picture is taken nor watched for changes, as Node::visit does not draw it.
TEST_F(DrawCacheTest, WhatACoverInTheKeptPartHidesIsNotWatched) {
  Sprite* cover = addSprite(layer, solid(768, 1024, {30, 120, 60, 255}, "cover"), {384, 512}, 9);
  redraw();
  EXPECT_EQ(frameMatchesFullDrawing("still frame"), Use::Captured);
  // The cover, the dim and the panel, and the batch split where the picture is taken.
  EXPECT_LE(lastCalls, fullCalls + 1);
  EXPECT_EQ(frameMatchesFullDrawing("kept frame"), Use::Reused);
  soft->setPosition(260, 690);
  glow->setOpacity(90);
  EXPECT_EQ(frameMatchesFullDrawing("moved under the cover"), Use::Reused);
  cover->setVisible(false);
  EXPECT_EQ(frameMatchesFullDrawing("cover gone"), Use::Drawn);
  settle();
  EXPECT_EQ(frameMatchesFullDrawing("after the cover"), Use::Reused);
}

TEST_F(DrawCacheTest, KeptPictureGivesTheFrameDrawnInFull) {
  // show() drew the first frame and took the picture at once; the next frames put it back.
  EXPECT_EQ(frameMatchesFullDrawing("still frame"), Use::Reused);
  EXPECT_EQ(frameMatchesFullDrawing("kept frame"), Use::Reused);
  // One quad for the picture and one for the panel, against every layer under the dim.
  EXPECT_EQ(lastCalls, 2u);
  EXPECT_GT(fullCalls, 6u);
  // What lies over the kept part may change freely.
  panel->setPosition(300, 600);
  panel->setOpacity(120);
  EXPECT_EQ(frameMatchesFullDrawing("panel moved"), Use::Reused);
  addSprite(layer, blob(90, {0, 255, 255, 255}, "over"), {200, 200}, 12);
  EXPECT_EQ(frameMatchesFullDrawing("a sprite added over the dim"), Use::Reused);
  addSprite(layer, blob(90, {0, 255, 255, 255}, "under"), {200, 200}, 9);
  EXPECT_EQ(frameMatchesFullDrawing("a sprite added under the dim"), Use::Drawn);
  EXPECT_EQ(DrawCache::changedLastFrame().size(), 1u) << "names the one that came";
  settle();
  // Changes that do not show keep the picture: a hidden node moving, a value set again.
  soft->setVisible(false);
  frameMatchesFullDrawing("soft hidden");
  frameMatchesFullDrawing("soft hidden, still");
  settle();
  soft->setPosition(10, 10);
  soft->setPosition(200, 300);
  tinted->setColor({90, 200, 255});
  EXPECT_EQ(frameMatchesFullDrawing("nothing that shows changed"), Use::Reused);
  // Nor does a fully transparent sprite breathing, until it shows.
  glow->setOpacity(0);
  frameMatchesFullDrawing("glow faded out");
  settle();
  glow->setScale(1.5f);
  glow->setPosition(420, 470);
  EXPECT_EQ(frameMatchesFullDrawing("transparent glow moved"), Use::Reused);
  glow->setOpacity(200);
  EXPECT_EQ(frameMatchesFullDrawing("glow shows again"), Use::Drawn);
  settle();
  glow->setOpacity(0);
  frameMatchesFullDrawing("glow faded out again");
  settle();
  addSprite(glow, solid(30, 30, {255, 255, 255, 255}), {10, 10});
  EXPECT_EQ(frameMatchesFullDrawing("a child under a transparent sprite"), Use::Drawn);
}

// Every kind of change under the dim draws the part again, and the frame is still the full one.
TEST_F(DrawCacheTest, AnyChangeUnderTheKeptPartDrawsItAgain) {
  struct Change {
    const char* what;
    std::function<void(DrawCacheTest&)> apply;
  };
  const Change changes[] = {
      {"move", [](DrawCacheTest& t) { t.soft->setPosition(260, 690); }},
      {"scale", [](DrawCacheTest& t) { t.soft->setScale(1.2f); }},
      {"rotate", [](DrawCacheTest& t) { t.tinted->setRotation(30); }},
      {"recolour",
       [](DrawCacheTest& t) {
         t.tinted->setColor({255, 0, 0});
       }},
      {"fade", [](DrawCacheTest& t) { t.glow->setOpacity(60); }},
      {"swap texture",
       [](DrawCacheTest& t) {
         t.soft->setTexture(blob(120, {20, 255, 20, 255}, "other"));
       }},
      {"texture rect", [](DrawCacheTest& t) { t.soft->setTextureRect(Rect(0, 0, 100, 100)); }},
      {"blend", [](DrawCacheTest& t) { t.soft->setBlendFunc(BlendFunc::additive()); }},
      {"add a child",
       [](DrawCacheTest& t) {
         addSprite(t.soft, solid(40, 40, {0, 0, 255, 255}), {50, 50});
       }},
      {"remove a child", [](DrawCacheTest& t) { t.layer->removeChild(t.glow); }},
      {"reorder", [](DrawCacheTest& t) { t.soft->setLocalZOrder(5); }},
      {"parent moves", [](DrawCacheTest& t) { t.layer->setPosition(12, -7); }},
      {"draw into a shown target",
       [](DrawCacheTest& t) {
         Sprite s(solid(60, 60, {255, 0, 255, 255}));
         s.setPosition(100, 100);
         t.snapshot->begin();
         t.snapshot->visitNode(s);
         t.snapshot->end();
       }},
      {"clear a shown target",
       [](DrawCacheTest& t) {
         t.snapshot->clear({1, 1, 1, 1});
       }},
      {"bar fills", [](DrawCacheTest& t) { t.bar->setPercentage(75); }},
      {"stroke",
       [](DrawCacheTest& t) {
         t.strokes->drawSegment({400, 800}, {600, 820}, 20, {1, 1, 1, 1});
       }},
      {"a running action",
       [](DrawCacheTest& t) {
         t.tinted->runAction(act::moveBy(1.0f, {100, 0}));
         t.app->step();
       }},
      {"the dim itself", [](DrawCacheTest& t) { t.dim->setOpacity(200); }},
      {"hide", [](DrawCacheTest& t) { t.tinted->setVisible(false); }},
      {"show again", [](DrawCacheTest& t) { t.tinted->setVisible(true); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // A fresh look each time: every case starts from the kept picture.
    settle();
    c.apply(*this);
    EXPECT_NE(frameMatchesFullDrawing(c.what), Use::Reused);
    // Still again: taken anew, then put back, and always the full frame.
    EXPECT_EQ(frameMatchesFullDrawing(std::string(c.what) + ", still"), Use::Captured);
    EXPECT_EQ(frameMatchesFullDrawing(std::string(c.what) + ", kept"), Use::Reused);
  }
}

// A part that changes every other frame: each picture it takes goes unused, so it waits longer
// and longer before taking another, and copies the screen only a few times.
TEST_F(DrawCacheTest, APartThatKeepsChangingTakesFewPictures) {
  // The first, show()'s frame, took one at once.
  int taken = DrawCache::lastUse() == Use::Captured;
  for (int i = 0; i < 40; ++i) {
    if (i % 2 == 0) soft->setPosition(250 + float(i), 700);
    taken += frameMatchesFullDrawing("frame " + std::to_string(i)) == Use::Captured;
  }
  EXPECT_LE(taken, 5);
  EXPECT_GE(taken, 2);
  // Standing still, it is kept again, and once a picture is used the next comes at once.
  settle();
  soft->setPosition(100, 100);
  frameMatchesFullDrawing("moved once");
  EXPECT_EQ(frameMatchesFullDrawing("still"), Use::Captured);
}

TEST_F(DrawCacheTest, LivingParticlesAndNewTextAreNeverKept) {
  std::ifstream font("/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(font)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  auto label = Label::createWithFontData("one", bytes, 40);
  label->setPosition(300, 900);
  Label* text = layer->add(std::move(label), 1);
  settle();
  text->setString("two");
  EXPECT_NE(frameMatchesFullDrawing("new text"), Use::Reused);
  settle();
  // An emitter draws something new every frame while it lives.
  std::string xml = "<plist><dict>";
  for (auto [k, v] : {std::pair{"emitterType", "<integer>0</integer>"},
                      {"maxParticles", "<integer>40</integer>"},
                      {"duration", "<real>-1</real>"},
                      {"particleLifespan", "<real>2</real>"},
                      {"particleLifespanVariance", "<real>0</real>"},
                      {"startParticleSize", "<real>30</real>"},
                      {"finishParticleSize", "<real>-1</real>"},
                      {"startColorRed", "<real>1</real>"},
                      {"startColorGreen", "<real>0.8</real>"},
                      {"startColorBlue", "<real>0.2</real>"},
                      {"startColorAlpha", "<real>1</real>"},
                      {"finishColorRed", "<real>1</real>"},
                      {"finishColorGreen", "<real>0.8</real>"},
                      {"finishColorBlue", "<real>0.2</real>"},
                      {"finishColorAlpha", "<real>0.3</real>"},
                      {"speed", "<real>80</real>"},
                      {"angleVariance", "<real>180</real>"},
                      {"gravityx", "<real>0</real>"},
                      {"gravityy", "<real>0</real>"},
                      {"sourcePositionx", "<real>0</real>"},
                      {"sourcePositiony", "<real>0</real>"},
                      {"blendFuncSource", "<integer>770</integer>"},
                      {"blendFuncDestination", "<integer>1</integer>"}})
    xml += std::string("<key>") + k + "</key>" + v;
  auto sparks = ParticleSystem::createFromText(xml + "</dict></plist>", "sparks");
  ASSERT_TRUE(sparks->isLoaded());
  sparks->setPosition(384, 600);
  layer->add(std::move(sparks), 2);
  for (int i = 0; i < 5; ++i) {
    app->step();
    EXPECT_NE(frameMatchesFullDrawing("particles"), Use::Reused);
  }
}

TEST_F(DrawCacheTest, ANewPixelSizeTakesANewPicture) {
  settle();
  // The same design over half the pixels: the old picture does not fit.
  gl->renderer().setScreenSize(384, 512);
  redraw();
  EXPECT_EQ(DrawCache::lastUse(), Use::Captured);
  std::vector<uint8_t> kept, full;
  redraw();
  EXPECT_EQ(DrawCache::lastUse(), Use::Reused);
  gl->renderer().readPixels(nullptr, 0, 0, 384, 512, kept);
  DrawCache::setEnabled(false);
  redraw();
  gl->renderer().readPixels(nullptr, 0, 0, 384, 512, full);
  EXPECT_TRUE(kept == full);
}

TEST_F(DrawCacheTest, ThePartEndsWhereTheKeptNodeGoes) {
  settle();
  DrawCache::stop(dim);
  EXPECT_EQ(frameMatchesFullDrawing("stopped"), Use::Off);
  DrawCache::keepThrough(dim);
  settle();
  // The kept node leaving its scene, or dying, ends keeping: nothing is skipped by mistake.
  std::unique_ptr<Node> away = layer->detachChild(dim);
  EXPECT_EQ(frameMatchesFullDrawing("kept node detached"), Use::Off);
  const Node* gone = away.get();
  EXPECT_TRUE(DrawCache::isKept(gone));
  away.reset();
  EXPECT_FALSE(DrawCache::isKept(gone));
  EXPECT_EQ(frameMatchesFullDrawing("kept node gone"), Use::Off);
}

// ---- scroll views: a scissor box where the view is upright, the stencil where it is not ------

class ScrollClipTest : public RenderTest {
 protected:
  ScrollView* build(Vec2 at, float scale, float rotation) {
    auto scene = std::make_unique<Scene>();
    addSprite(scene.get(),
              painted(768, 1024,
                      [](int x, int y) {
                        return Rgba8{uint8_t(x / 3), 40, uint8_t(y / 4), 255};
                      }),
              {384, 512});
    auto holder = std::make_unique<Node>();
    holder->setPosition(at);
    holder->setScale(scale);
    holder->setRotation(rotation);
    Node* h = scene->add(std::move(holder));
    auto view = ScrollView::create();
    view->setDirection(ScrollDirection::Vertical);
    view->setContentSize({401.5f, 300.25f});
    view->setInnerContainerSize({401.5f, 900});
    view->setAnchorPoint({0.5f, 0.5f});
    ScrollView* v = h->add(std::move(view));
    for (int k = 0; k < 8; ++k) {
      Sprite* s = addSprite(v->innerContainer(), blob(150, {uint8_t(40 * k), 200, 255, 255}, "row"),
                            {100.0f + float(k % 3) * 110, 60.0f + float(k) * 110});
      if (k % 2) s->setBlendFunc(BlendFunc::additive());
    }
    show(std::move(scene));
    return v;
  }
  // The frame and its draw calls, with rectangles clipped by the scissor or by the stencil.
  std::vector<uint8_t> frame(bool scissor, uint32_t& calls) {
    gl->renderer().setRectClipsAsScissor(scissor);
    redraw();
    calls = gl->renderer().stats().drawCalls;
    return gl->frame();
  }
};

TEST_F(ScrollClipTest, ScissorBoxClipsExactlyLikeTheStencil) {
  struct Case {
    const char* what;
    Vec2 at;
    float scale, rotation;
    bool upright;
  } cases[] = {
      {"whole points", {384, 512}, 1, 0, true},
      {"fractional edges", {383.3f, 511.6f}, 1, 0, true},
      {"half-pixel edges", {384.25f, 512.375f}, 1, 0, true},
      {"scaled", {300.7f, 420.2f}, 0.77f, 0, true},
      {"mirrored", {384, 512}, -1, 0, true},
      {"rotated", {384, 512}, 1, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScrollView* v = build(c.at, c.scale, c.rotation);
    for (float offset : {0.0f, -37.6f, -250.5f}) {
      v->innerContainer()->setPositionY(offset);
      uint32_t scissorCalls = 0, stencilCalls = 0;
      std::vector<uint8_t> a = frame(true, scissorCalls), b = frame(false, stencilCalls);
      size_t differ = 0;
      for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
      EXPECT_EQ(differ, 0u) << "offset " << offset;
      // The stencil costs a mask and an erase pass; the scissor box none.
      EXPECT_EQ(stencilCalls - scissorCalls, c.upright ? 2u : 0u) << "offset " << offset;
    }
  }
}

}  // namespace
