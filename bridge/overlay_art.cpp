#include "bridge/overlay_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace salon::overlay {

using engine::Color3B;
using engine::Size;
using engine::Sprite;
using engine::Texture;
using engine::Vec2;

namespace {

struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;  // straight alpha
};

// Paints w x h pixels from a function of the pixel centre in 0..1 coordinates (y up), stored
// premultiplied with rows top to bottom as textures want them.
std::shared_ptr<Texture> paint(const char* name, int w, int h, const std::function<Rgba(float, float)>& fn) {
  return engine::paintTexture(name, w, h, [&](float x, float y) {
    Rgba c = fn(x / float(w), 1.0f - y / float(h));
    return engine::Color4F{c.r, c.g, c.b, c.a};
  });
}

// Coverage of a pixel by a shape from its signed distance in pixels (negative inside).
float coverage(float distancePx) { return std::clamp(0.5f - distancePx, 0.0f, 1.0f); }

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a, ap = p - a;
  float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
  return (ap - ab * t).length();
}

Rgba white(float alpha) { return {1, 1, 1, alpha}; }
Rgba rgb(Color3B c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1}; }

std::shared_ptr<Texture> stripeTexture(const char* name, Color3B a, Color3B b) {
  constexpr int kW = 256, kH = 64;
  return paint(name, kW, kH, [a, b](float u, float v) {
    // Diagonal bands, 32 px wide, with a soft edge so they do not shimmer when stretched.
    float s = std::fmod(u * kW + v * kH, 64.0f);
    float edge = std::min(std::abs(s - 16.0f), std::abs(s - 48.0f));
    float mix = (s > 16.0f && s < 48.0f) ? 1.0f : 0.0f;
    if (edge < 1.0f) mix = 0.5f + (mix - 0.5f) * edge;
    Rgba ca = rgb(a), cb = rgb(b);
    return Rgba{ca.r + (cb.r - ca.r) * mix, ca.g + (cb.g - ca.g) * mix, ca.b + (cb.b - ca.b) * mix, 1};
  });
}

}  // namespace

Textures::Textures() {
  solid = paint("host:solid", 4, 4, [](float, float) { return white(1); });
  constexpr int kN = 128;
  disc = paint("host:disc", kN, kN, [](float u, float v) {
    float d = Vec2(u - 0.5f, v - 0.5f).length() * kN - (kN / 2.0f - 1.0f);
    return white(coverage(d));
  });
  // Panels stretch this one most, so it gets more pixels for a crisp edge.
  constexpr int kR = 256;
  roundedRect = paint("host:rounded", kR, kR, [](float u, float v) {
    // A square with corners of a quarter of its side.
    float r = kR * 0.25f, half = kR / 2.0f - 1.0f;
    float qx = std::abs(u - 0.5f) * kR - (half - r), qy = std::abs(v - 0.5f) * kR - (half - r);
    float outside = Vec2(std::max(qx, 0.0f), std::max(qy, 0.0f)).length() + std::min(std::max(qx, qy), 0.0f);
    return white(coverage(outside - r));
  });
  cross = paint("host:cross", kN, kN, [](float u, float v) {
    Vec2 p(u * kN, v * kN);
    float lo = kN * 0.2f, hi = kN * 0.8f, half = kN * 0.09f;
    float d = std::min(segmentDistance(p, {lo, lo}, {hi, hi}), segmentDistance(p, {lo, hi}, {hi, lo}));
    return white(coverage(d - half));
  });
  playArrow = paint("host:play", kN, kN, [](float u, float v) {
    // Inside when left of both slanted edges and right of the upright one.
    Vec2 p(u * kN, v * kN);
    float left = kN * 0.2f - p.x;
    float top = ((p.y - kN * 0.5f) - (kN * 0.85f - p.x) * 0.5f) * 0.894f;
    float bottom = ((kN * 0.5f - p.y) - (kN * 0.85f - p.x) * 0.5f) * 0.894f;
    return white(coverage(std::max({left, top, bottom})));
  });
  candy = stripeTexture("host:candy", {255, 182, 214}, {214, 186, 255});
  sky = stripeTexture("host:sky", {164, 216, 255}, {178, 240, 214});
}

std::unique_ptr<Sprite> shape(const std::shared_ptr<Texture>& tex, Vec2 centre, Size size, Color3B color,
                              uint8_t opacity) {
  auto s = std::make_unique<Sprite>(tex);
  s->setPosition(centre);
  s->setScale(size.width / float(tex->width()), size.height / float(tex->height()));
  s->setColor(color);
  s->setOpacity(opacity);
  return s;
}

std::unique_ptr<engine::Node> closeButton(const Textures& t, Vec2 centre, float diameter) {
  // A node the size of the button, so its bounding box is the place to tap.
  auto n = std::make_unique<engine::Node>();
  n->setAnchorPoint({0.5f, 0.5f});
  n->setContentSize({diameter, diameter});
  n->setPosition(centre);
  Vec2 mid(diameter / 2, diameter / 2);
  n->add(shape(t.disc, mid, {diameter, diameter}, {120, 60, 110}));
  n->add(shape(t.disc, mid, {diameter * 0.88f, diameter * 0.88f}, {255, 120, 170}));
  n->add(shape(t.cross, mid, {diameter * 0.8f, diameter * 0.8f}, engine::kWhite3B));
  return n;
}

void panel(engine::Node* parent, const Textures& t, Vec2 centre, Size size, Color3B fill, Color3B outline) {
  parent->add(shape(t.roundedRect, centre, {size.width + 12, size.height + 12}, outline));
  parent->add(shape(t.roundedRect, centre, size, fill));
}

std::unique_ptr<engine::Node> grownUpSign(const Textures& t, Vec2 centre, float diameter, Color3B color) {
  auto n = std::make_unique<engine::Node>();
  n->setAnchorPoint({0.5f, 0.5f});
  n->setContentSize({diameter, diameter});
  n->setPosition(centre);
  float k = diameter / 100;
  auto at = [k](float x, float y) { return Vec2(50 * k + x * k, 50 * k + y * k); };
  auto size = [k](float w, float h) { return Size(w * k, h * k); };
  n->add(shape(t.disc, at(0, 0), size(100, 100), color));
  n->add(shape(t.disc, at(0, 0), size(90, 90), {255, 222, 120}));
  // The grown-up: head and body; the child: smaller, lower, at the grown-up's hand.
  n->add(shape(t.disc, at(-12, 22), size(24, 24), color));
  n->add(shape(t.roundedRect, at(-12, -12), size(30, 40), color));
  n->add(shape(t.disc, at(18, 4), size(17, 17), color));
  n->add(shape(t.roundedRect, at(18, -18), size(22, 26), color));
  n->add(shape(t.roundedRect, at(4, -8), size(16, 6), color));  // the hands joined
  return n;
}

}  // namespace salon::overlay
