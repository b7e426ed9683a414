/*
 * Builds a self-running showcase scene whose pictures are computed pixel by pixel. makeDemoScene
 * creates the nodes, hands each to the scene with a z order and returns the scene to the caller,
 * who owns it. The texture functions pass a per-pixel formula to generated, and the sprites are
 * built from the results. Later movement comes from three sources: looping actions, scheduled
 * callbacks, and the update methods of PaintCanvas and StrokeSpiral, which keep their own clocks.
 * Most positions are fixed numbers laid out for a 768 by 1024 design; only the background follows
 * the real window size.
 */
#include "engine/platform/demo_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/clipping_node.h"
#include "engine/director.h"
#include "engine/draw_node.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/progress_timer.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/ui.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Rgb {
  float r, g, b;
};

// Pixels from a function returning straight colour and coverage; stored premultiplied.
template <class F>
std::shared_ptr<Texture> generated(const char* name, int w, int h, F f) {
  // Coverage starts at 1 for each pixel, so a formula that ignores its third parameter gives an
  // opaque texture.
  return paintTexture(name, w, h, [&](float x, float y) {
    float a = 1;
    Rgb c = f(x, y, a);
    return Color4F{c.r, c.g, c.b, a};
  });
}

float smoothEdge(float distanceInside) { return std::clamp(distanceInside + 0.5f, 0.0f, 1.0f); }

// A soft candy ball: light top-left, darker rim, one outline in a darker shade of itself.
std::shared_ptr<Texture> ballTexture() {
  return generated("demo-ball", 96, 96, [](float x, float y, float& a) {
    float dx = x - 48, dy = y - 48, d = std::sqrt(dx * dx + dy * dy);
    // The radius is 44 and the rim starts at 40. Pixels past the edge keep the rim colour and lose
    // only alpha, so the softened edge brings in no other hue.
    a = smoothEdge(44 - d);
    if (d > 40) return Rgb{0.55f, 0.25f, 0.45f};
    // The highlight is centred at (34, 34) and fades to nothing 60 pixels away. The ball's centre
    // is about 19.8 away, so light there is about 0.67.
    float light = std::clamp(1.0f - std::hypot(dx + 14, dy + 14) / 60.0f, 0.0f, 1.0f);
    return Rgb{0.85f + 0.15f * light, 0.55f + 0.4f * light, 0.8f + 0.2f * light};
  });
}

std::shared_ptr<Texture> backgroundTexture() {
  return generated("demo-background", 768, 1024, [](float x, float y, float&) {
    float t = y / 1024.0f;
    // Slanted bands repeat every 96 pixels, with the first 48 lighter. The highest channel value
    // is 0.95 + 0.03 = 0.98, so nothing passes 1.
    float stripe = std::fmod(x + y * 0.5f, 96.0f) < 48 ? 0.03f : 0.0f;
    return Rgb{0.72f + 0.2f * t + stripe, 0.86f - 0.1f * t + stripe, 0.95f - 0.05f * t + stripe};
  });
}

// A heart: the clipping mask. Outside it alpha is 0.02, below the 0.05 threshold.
std::shared_ptr<Texture> heartTexture() {
  return generated("demo-heart", 240, 220, [](float x, float y, float& a) {
    float u = (x - 120) / 100.0f, v = (110 - y) / 100.0f + 0.25f;  // v up
    float q = u * u + v * v - 1;
    // The heart is where (u² + v² - 1)³ - u²v³ is zero or less. At pixel (120, 110), u is 0 and v
    // is 0.25, so f is negative and the pixel is inside.
    float f = q * q * q - u * u * v * v * v;
    a = f <= 0 ? 1.0f : 0.02f;
    return Rgb{1, 1, 1};
  });
}

std::shared_ptr<Texture> stripesTexture() {
  return generated("demo-stripes", 512, 512, [](float x, float y, float&) {
    // The remainder must match the number of colours below. For x + y = 160 the band is 5 % 4 = 1,
    // the second colour.
    int band = int((x + y) / 32) % 4;
    const Rgb colors[4] = {{1.0f, 0.6f, 0.75f}, {0.7f, 0.6f, 1.0f}, {0.6f, 0.95f, 0.8f}, {1.0f, 0.9f, 0.55f}};
    return colors[band];
  });
}

std::shared_ptr<Texture> barTexture() {
  return generated("demo-bar", 400, 40, [](float x, float y, float& a) {
    // Clamping x to 20..380 measures distance from a centre line rather than a point, which rounds
    // both ends with radius 20.
    float r = 20, cx = std::clamp(x, r, 400 - r);
    float d = std::hypot(x - cx, y - 20);
    a = smoothEdge(r - d);
    float shine = y < 14 ? 0.15f : 0.0f;
    return Rgb{0.45f + shine, 0.85f + shine, 0.6f + shine};
  });
}

std::shared_ptr<Texture> canvasFrameTexture() {
  return generated("demo-canvas", 268, 268, [](float x, float y, float& a) {
    // The clear middle runs from 6 to 262, exactly the 256 pixels of the canvas laid over it.
    bool border = x < 6 || y < 6 || x > 262 || y > 262;
    a = border ? 1.0f : 0.35f;
    return border ? Rgb{0.5f, 0.35f, 0.6f} : Rgb{1, 1, 1};
  });
}

const char* kBurst = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>80</integer>
<key>duration</key><real>-1</real>
<key>emitterType</key><integer>0</integer>
<key>particleLifespan</key><real>1.2</real>
<key>particleLifespanVariance</key><real>0.4</real>
<key>angle</key><real>90</real>
<key>angleVariance</key><real>60</real>
<key>speed</key><real>160</real>
<key>speedVariance</key><real>40</real>
<key>gravityx</key><real>0</real>
<key>gravityy</key><real>-120</real>
<key>startParticleSize</key><real>22</real>
<key>finishParticleSize</key><real>6</real>
<key>startColorRed</key><real>1</real>
<key>startColorGreen</key><real>0.7</real>
<key>startColorBlue</key><real>0.9</real>
<key>startColorAlpha</key><real>1</real>
<key>finishColorRed</key><real>0.7</real>
<key>finishColorGreen</key><real>0.8</real>
<key>finishColorBlue</key><real>1</real>
<key>finishColorAlpha</key><real>0</real>
<key>blendFuncSource</key><integer>1</integer>
<key>blendFuncDestination</key><integer>771</integer>
</dict></plist>)";

// Paints a wandering brush into a small canvas every frame and, now and then, wipes a path
// clean with a transparent multiply stamp: the same trick a scratch-off mask uses.
class PaintCanvas : public Node {
 public:
  PaintCanvas() {
    auto rt = RenderTexture::create(256, 256);
    // The node owns the canvas as a child, and canvas_ only borrows it. The brush and eraser are
    // never added as children, so they appear only where update stamps them.
    canvas_ = add(std::move(rt), 1);
    brush_ = std::make_unique<Sprite>(generated("demo-brush", 24, 24, [](float x, float y, float& a) {
      a = smoothEdge(11 - std::hypot(x - 12, y - 12));
      return Rgb{1, 1, 1};
    }));
    // With zero colour and zero alpha this stamp would change nothing under ordinary premultiplied
    // blending; its effect depends on the blend function set below.
    eraser_ = std::make_unique<Sprite>(generated("demo-eraser", 40, 40, [](float, float, float& a) {
      a = 0;
      return Rgb{0, 0, 0};
    }));
    eraser_->setBlendFunc(BlendFunc::multiply());
    auto frame = std::make_unique<Sprite>(canvasFrameTexture());
    add(std::move(frame), 0);
    scheduleUpdate();
  }
  void update(float dt) override {
    t_ += dt;
    canvas_->begin();
    for (int i = 0; i < 3; ++i) {
      // Three stamps 0.02 apart close the gaps between frames: at 60 frames a second s advances
      // about 0.028, while the stamps span 0.04.
      float s = t_ * 1.7f + float(i) * 0.02f;
      brush_->setPosition(128 + 95 * std::sin(s * 1.3f), 128 + 95 * std::sin(s * 0.9f + 1.0f));
      float hue = std::fmod(t_ * 0.2f, 1.0f);
      // Red stays within 145..255 and green within 80..200, so the casts to uint8_t cannot
      // overflow. The cycle lasts five seconds.
      brush_->setColor(
          {uint8_t(200 + 55 * std::sin(hue * 2 * kPi)), uint8_t(140 + 60 * std::cos(hue * 2 * kPi)), uint8_t(230)});
      canvas_->visitNode(*brush_);
    }
    // Wiping runs in the second half of each four seconds, after the brush, so it also affects
    // strokes made in the same frame.
    if (std::fmod(t_, 4.0f) > 2.0f) {
      float s = t_ * 2.3f;
      eraser_->setPosition(128 + 100 * std::cos(s), 128 + 100 * std::sin(s * 1.5f));
      canvas_->visitNode(*eraser_);
    }
    canvas_->end();
  }

 private:
  RenderTexture* canvas_ = nullptr;
  std::unique_ptr<Sprite> brush_, eraser_;
  float t_ = 0;
};

// A spiral of strokes that grows, then starts over.
class StrokeSpiral : public DrawNode {
 public:
  StrokeSpiral() { scheduleUpdate(); }
  void update(float dt) override {
    t_ += dt;
    // Ninety segments a second, wrapping at 600. At 6.7 seconds 603 becomes 3, which is below
    // count_, so the old spiral is cleared and three segments are drawn.
    int want = int(t_ * 90) % 600;
    if (want < count_) {
      clear();
      count_ = 0;
    }
    // Only the missing segments are added, so the node must keep earlier ones until clear. Each
    // segment ends at the angle and radius where the next begins.
    for (; count_ < want; ++count_) {
      float a0 = float(count_) * 0.06f, a1 = a0 + 0.06f;
      float r0 = 10 + float(count_) * 0.22f, r1 = r0 + 0.22f;
      Vec2 p0{r0 * std::cos(a0), r0 * std::sin(a0)}, p1{r1 * std::cos(a1), r1 * std::sin(a1)};
      float k = float(count_ % 120) / 120.0f;
      drawSegment(p0, p1, 6 + 4 * std::sin(float(count_) * 0.1f), {1.0f, 0.5f + 0.4f * k, 0.7f, 0.9f});
    }
  }

 private:
  float t_ = 0;
  int count_ = 0;
};

}  // namespace

std::unique_ptr<Scene> makeDemoScene() {
  auto scene = std::make_unique<Scene>();
  Size win = Director::exists() ? Director::instance().winSize() : Size(768, 1024);
  Vec2 c{win.width / 2, win.height / 2};

  // Opaque background: drawn without blending.
  auto bg = std::make_unique<Sprite>(backgroundTexture());
  bg->setPosition(c);
  bg->setScale(win.width / 768.0f, win.height / 1024.0f);
  scene->add(std::move(bg), -10);

  // Balls sharing one texture: one draw call for all of them.
  auto ball = ballTexture();
  for (int i = 0; i < 8; ++i) {
    auto s = std::make_unique<Sprite>(ball);
    s->setPosition(80.0f + float(i) * 87.0f, 880);
    s->setScale(0.7f + 0.05f * float(i % 3));
    const Color3B tints[4] = {{255, 255, 255}, {255, 220, 200}, {210, 230, 255}, {220, 255, 220}};
    s->setColor(tints[i % 4]);
    // The delay is inside the loop, so ball 0 repeats every 1.5 seconds and ball 7 every 2.2, and
    // they drift out of step. The two moves cancel, so no ball wanders off.
    s->runAction(act::forever(act::seq(act::delay(0.1f * float(i)), act::bounceInOut(act::moveBy(0.9f, {0, -60})),
                                       act::backOut(act::moveBy(0.6f, {0, 60})))));
    s->runAction(act::forever(act::rotateBy(3.0f, i % 2 ? 360.0f : -360.0f)));
    scene->add(std::move(s), 1);
  }

  // Strokes.
  auto spiral = std::make_unique<StrokeSpiral>();
  spiral->setPosition(200, 560);
  scene->add(std::move(spiral), 2);

  // A canvas painted off screen, shown through its sprite.
  auto canvas = std::make_unique<PaintCanvas>();
  canvas->setPosition(560, 560);
  canvas->runAction(act::forever(act::seq(act::rotateTo(2.0f, 6), act::rotateTo(2.0f, -6))));
  scene->add(std::move(canvas), 2);

  // Stripes seen only through a heart.
  auto heart = std::make_unique<Sprite>(heartTexture());
  heart->runAction(act::forever(act::seq(act::scaleTo(0.8f, 1.1f), act::scaleTo(0.8f, 0.95f))));
  auto clip = ClippingNode::create(std::move(heart));
  clip->setAlphaThreshold(0.05f);
  clip->setPosition(384, 290);
  auto stripes = std::make_unique<Sprite>(stripesTexture());
  // The 512 pixel square reaches at least 256 from its centre at any angle, more than the heart's
  // farthest corner at scale 1.1 (about 179), so no gap shows while it turns.
  stripes->runAction(act::forever(act::rotateBy(8.0f, 360)));
  clip->add(std::move(stripes));
  scene->add(std::move(clip), 3);

  // A bar that fills from its right edge and starts over.
  auto bar = std::make_unique<ProgressTimer>(std::make_unique<Sprite>(barTexture()));
  bar->setMidpoint({1, 0.5f});
  bar->setBarChangeRate({1, 0});
  bar->setPosition(384, 140);
  // Taken before the move into the scene empties bar. The callback is scheduled on the node it
  // points to.
  ProgressTimer* barRaw = bar.get();
  bar->schedule("fill", [barRaw](float dt) {
    // Filling takes four seconds; any excess over 100 is dropped.
    float p = barRaw->percentage() + dt * 25;
    barRaw->setPercentage(p > 100 ? 0 : p);
  });
  scene->add(std::move(bar), 4);
  auto track = std::make_unique<Sprite>(barTexture());
  track->setPosition(384, 140);
  track->setOpacity(70);
  track->setColor({120, 120, 160});
  scene->add(std::move(track), 3);

  // A strip of tiles that scrolls by itself, clipped to its view.
  auto strip = ScrollView::create();
  strip->setDirection(ScrollDirection::Horizontal);
  strip->setContentSize({600, 80});
  // The last tile is centred at 45 + 18 * 78 = 1449 and ends at 1484, so all 19 fit. The view is
  // 600 wide, leaving 900 to scroll.
  strip->setInnerContainerSize({1500, 80});
  strip->setAnchorPoint({0.5f, 0.5f});
  strip->setPosition(384, 60);
  strip->setClippingEnabled(true);
  auto tile = generated("demo-tile", 70, 70, [](float x, float y, float& a) {
    float r = 14, cx = std::clamp(x, r, 70 - r), cy = std::clamp(y, r, 70 - r);
    a = smoothEdge(r - std::hypot(x - cx, y - cy));
    return Rgb{1.0f, 0.85f - y / 400.0f, 0.6f + x / 300.0f};
  });
  for (int i = 0; i < 19; ++i) {
    auto t = std::make_unique<Sprite>(tile);
    t->setPosition(45.0f + float(i) * 78.0f, 40);
    const Color3B tints[3] = {{255, 255, 255}, {235, 215, 255}, {215, 250, 255}};
    t->setColor(tints[i % 3]);
    strip->innerContainer()->addChild(std::move(t));
  }
  ScrollView* stripRaw = strip.get();
  // Each glide lasts 2.5 of the 3 seconds between calls, so it can finish before the direction
  // flips. The flag lives in the mutable lambda.
  strip->schedule(
      "glide",
      [stripRaw, right = true](float) mutable {
        if (right)
          stripRaw->scrollToRight(2.5f, true);
        else
          stripRaw->scrollToLeft(2.5f, true);
        right = !right;
      },
      3.0f);
  scene->add(std::move(strip), 4);

  // Sparkles from the middle.
  auto sparks = ParticleSystem::createFromText(kBurst, "demo-sparks.plist");
  sparks->setPosition(384, 700);
  scene->add(std::move(sparks), 5);

  // A caption, when the game's font is there (the demo needs no files otherwise).
  if (Director::exists() && Director::instance().resources().exists("arial.ttf")) {
    auto label = Label::createWithTTF("engine demo", "arial.ttf", 48, TextHAlignment::Center);
    label->setPosition(384, 980);
    label->setColor({110, 60, 130});
    scene->add(std::move(label), 6);
  }
  return scene;
}

}  // namespace engine
