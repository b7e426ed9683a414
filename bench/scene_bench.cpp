// Every screen of the game in its heaviest moment (tools/scene_states), drawn offscreen at
// 768x1024 with our renderer, and the same frame's draw list replayed through SDL_Renderer in
// the same run, one call per quad as a naive SDL game would draw each node.
//
//   scene_bench [--frames N] [--filter TEXT] [--scan]   (LP_NUM_THREADS=2 mimics a two-core phone)
//
// Per screen: the state's first frame (a freshly built scene or a popup just pushed, uploads
// included), then N frames of play (the game stepped, a stroke moving): median, 90th percentile
// and maximum, the first frame counted in the maximum; the most draw calls of any of them.
// Then the state frozen: our frame drawn again, the same with every sprite drawn whole (what
// trimming saves) and the recorded list replayed through SDL, in turn, frame by frame; the
// medians, SDL's over ours, untrimmed over trimmed, and how far the two pictures differ.
// Every timed frame ends with a one-pixel read-back, so it includes llvmpipe's work.
// --scan plays each activity with the autoplay player and prints, second by second, the most
// draw calls and the slowest frame: how each activity's heaviest moment was found.
#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "activity/autoplay.h"
#include "app/activity_table.h"
#include "engine/director.h"
#include "engine/draw_cache.h"
#include "engine/headless.h"
#include "engine/platform/offscreen.h"
#include "engine/recording_renderer.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "tools/scene_states/scene_states.h"

using namespace engine;

namespace {

constexpr int kW = 768, kH = 1024;

std::string resDir() {
  const char* r = std::getenv("SALON_RES_DIR");
  return r ? r : std::string(SALON_SOURCE_DIR) + "/res";
}

double msSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

// ---- the draw list through SDL_Renderer -----------------------------------------------------

SDL_BlendFactor sdlFactor(BlendFactor f) {
  switch (f) {
    case BlendFactor::Zero:
      return SDL_BLENDFACTOR_ZERO;
    case BlendFactor::One:
      return SDL_BLENDFACTOR_ONE;
    case BlendFactor::SrcColor:
      return SDL_BLENDFACTOR_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor:
      return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha:
      return SDL_BLENDFACTOR_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha:
      return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstColor:
      return SDL_BLENDFACTOR_DST_COLOR;
    case BlendFactor::OneMinusDstColor:
      return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    case BlendFactor::DstAlpha:
      return SDL_BLENDFACTOR_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha:
      return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
  }
  return SDL_BLENDFACTOR_ONE;
}

// SDL's own window and GL context; every recorded quad becomes one SDL_RenderCopyExF (or, when
// it is no rotated rectangle of whole texels or has colours that differ per corner, one
// SDL_RenderGeometry). Stencil clips become the clip rectangle of the mask's box, as an SDL game
// clips its scroll views.
class SdlReplay {
 public:
  SdlReplay() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_GL_ResetAttributes();
    win_ = SDL_CreateWindow("sdl", 0, 0, kW, kH, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (win_) r_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  }
  ~SdlReplay() {
    forget();
    if (r_) SDL_DestroyRenderer(r_);
    if (win_) SDL_DestroyWindow(win_);
  }
  bool ok() const { return r_ != nullptr; }

  // Drops every texture (the scene they belonged to is gone).
  void forget() {
    // Nothing of the last scene may stay bound: a new texture can get a freed one's address,
    // which SDL's state cache would take for the one it has bound.
    if (r_) {
      SDL_SetRenderTarget(r_, nullptr);
      SDL_RenderFlush(r_);
    }
    for (auto& [k, t] : textures_)
      if (t) SDL_DestroyTexture(t);
    textures_.clear();
    targets_.clear();
  }
  // A render target's picture as it stands before the recorded frame (rows top to bottom).
  void setTarget(RenderTarget* target, const std::vector<uint8_t>& rows) {
    SDL_Texture* t =
        SDL_CreateTexture(r_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, target->width(), target->height());
    if (!t) {
      std::printf("  SDL_Renderer: no target texture: %s\n", SDL_GetError());
      return;
    }
    if (rows.size() == size_t(target->width()) * size_t(target->height()) * 4 &&
        SDL_UpdateTexture(t, nullptr, rows.data(), target->width() * 4) != 0)
      std::printf("  SDL_Renderer: a target's picture was not uploaded: %s\n", SDL_GetError());
    textures_[target->texture().get()] = t;
    targets_[target] = t;
  }

  void replay(const std::vector<DrawCommand>& list) {
    stack_.clear();
    stack_.push_back({nullptr, kH, {}, {}});
    SDL_SetRenderTarget(r_, nullptr);
    applyClip();
    for (const DrawCommand& c : list) {
      switch (c.kind) {
        case DrawCommand::Kind::Quads:
          if (masking_)
            addToMask(c.vertices);
          else
            drawQuads(c);
          break;
        case DrawCommand::Kind::Triangles:
          if (masking_)
            addToMask(c.vertices);
          else
            drawTriangles(c.texture, c.vertices, c.indices, c.blend, c.shader);
          break;
        case DrawCommand::Kind::BeginClipMask:
          masking_ = true;
          maskInverted_ = c.inverted;
          mask_ = {1e9f, 1e9f, -1e9f, -1e9f};
          break;
        case DrawCommand::Kind::EndClipMask: {
          masking_ = false;
          SDL_FRect box = maskInverted_ || mask_.w < mask_.x
                              ? SDL_FRect{-1e9f, -1e9f, 2e9f, 2e9f}
                              : SDL_FRect{mask_.x, mask_.y, mask_.w - mask_.x, mask_.h - mask_.y};
          top().clips.push_back(box);
          applyClip();
          break;
        }
        case DrawCommand::Kind::EndClip:
          if (!top().clips.empty()) top().clips.pop_back();
          applyClip();
          break;
        case DrawCommand::Kind::PushTarget: {
          auto it = targets_.find(c.target);
          if (it == targets_.end()) setTarget(c.target, {});
          it = targets_.find(c.target);
          SDL_Texture* t = it == targets_.end() ? nullptr : it->second;
          stack_.push_back({t, c.target->height(), {}, {}});
          SDL_SetRenderTarget(r_, t);
          applyClip();
          break;
        }
        case DrawCommand::Kind::PopTarget:
          if (stack_.size() > 1) stack_.pop_back();
          SDL_SetRenderTarget(r_, top().texture);
          applyClip();
          break;
        case DrawCommand::Kind::Clear:
          SDL_SetRenderDrawColor(r_, uint8_t(c.color.r * 255 + 0.5f), uint8_t(c.color.g * 255 + 0.5f),
                                 uint8_t(c.color.b * 255 + 0.5f), uint8_t(c.color.a * 255 + 0.5f));
          SDL_RenderClear(r_);
          break;
        case DrawCommand::Kind::PushClipRect:
          top().clips.push_back(SDL_FRect{c.scissor->minX(), float(top().height) - c.scissor->maxY(),
                                          c.scissor->size.width, c.scissor->size.height});
          applyClip();
          break;
        case DrawCommand::Kind::PopClipRect:
          if (!top().clips.empty()) top().clips.pop_back();
          applyClip();
          break;
        case DrawCommand::Kind::Scissor:
          if (c.scissor)
            top().scissor = SDL_FRect{c.scissor->minX(), float(top().height) - c.scissor->maxY(), c.scissor->size.width,
                                      c.scissor->size.height};
          else
            top().scissor.reset();
          applyClip();
          break;
      }
    }
    SDL_SetRenderTarget(r_, nullptr);
  }
  // Waits for the picture: a one-pixel read-back.
  void finish() {
    uint8_t px[4];
    SDL_Rect one{1, 1, 1, 1};
    SDL_RenderReadPixels(r_, &one, SDL_PIXELFORMAT_ABGR8888, px, 4);
  }
  std::vector<uint8_t> frame() {
    std::vector<uint8_t> px(size_t(kW) * kH * 4);
    SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ABGR8888, px.data(), kW * 4);
    return px;
  }
  int quadCalls() const { return copies_; }
  int geometryCalls() const { return geometry_; }
  void resetCounts() { copies_ = geometry_ = 0; }

 private:
  struct Level {
    SDL_Texture* texture;
    int height;
    std::optional<SDL_FRect> scissor;
    std::vector<SDL_FRect> clips;
  };
  Level& top() { return stack_.back(); }

  void applyClip() {
    float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
    auto cut = [&](const SDL_FRect& b) {
      x0 = std::max(x0, b.x), y0 = std::max(y0, b.y);
      x1 = std::min(x1, b.x + b.w), y1 = std::min(y1, b.y + b.h);
    };
    if (top().scissor) cut(*top().scissor);
    for (const SDL_FRect& b : top().clips) cut(b);
    if (x0 <= -1e9f && y0 <= -1e9f && x1 >= 1e9f && y1 >= 1e9f) {
      SDL_RenderSetClipRect(r_, nullptr);
      return;
    }
    SDL_Rect box{int(std::floor(std::max(x0, -1e6f))), int(std::floor(std::max(y0, -1e6f))), 0, 0};
    box.w = std::max(0, int(std::ceil(std::min(x1, 1e6f))) - box.x);
    box.h = std::max(0, int(std::ceil(std::min(y1, 1e6f))) - box.y);
    SDL_RenderSetClipRect(r_, &box);
  }
  void addToMask(const std::vector<Vertex>& v) {
    for (const Vertex& p : v) {
      float y = float(top().height) - p.y;
      mask_.x = std::min(mask_.x, p.x), mask_.y = std::min(mask_.y, y);
      mask_.w = std::max(mask_.w, p.x), mask_.h = std::max(mask_.h, y);
    }
  }

  SDL_Texture* texture(Texture* t) {
    if (!t) return nullptr;
    auto it = textures_.find(t);
    if (it != textures_.end()) return it->second;
    SDL_Texture* s = nullptr;
    const std::vector<uint8_t>& px = t->pixels();
    if (px.size() == size_t(t->width()) * size_t(t->height()) * 4) {
      s = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
      if (s) {
        SDL_UpdateTexture(s, nullptr, px.data(), t->width() * 4);
        SDL_SetTextureScaleMode(s, t->nearest() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      }
    }
    textures_[t] = s;
    return s;
  }
  bool isTarget(Texture* t) const {
    for (auto& [target, tex] : targets_)
      if (target->texture().get() == t) return true;
    return false;
  }
  SDL_BlendMode blendMode(BlendFunc b) const {
    if (b == BlendFunc::opaque()) return SDL_BLENDMODE_NONE;
    bool adds = (b.src == BlendFactor::One || b.src == BlendFactor::SrcAlpha) &&
                (b.dst == BlendFactor::OneMinusSrcAlpha || b.dst == BlendFactor::One);
    bool separate = stack_.size() > 1 && adds;  // into a target alpha composites as "over", as ours does
    return SDL_ComposeCustomBlendMode(
        sdlFactor(b.src), sdlFactor(b.dst), SDL_BLENDOPERATION_ADD, separate ? SDL_BLENDFACTOR_ONE : sdlFactor(b.src),
        separate ? SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA : sdlFactor(b.dst), SDL_BLENDOPERATION_ADD);
  }

  void drawQuads(const DrawCommand& c) {
    bool untextured = c.shader == Shader::Color || !c.texture;
    SDL_Texture* tex = untextured ? nullptr : texture(c.texture);
    if (!untextured && !tex) return;  // an image with no pixels shows nothing
    bool flipV = !untextured && isTarget(c.texture);
    SDL_BlendMode mode = blendMode(c.blend);
    for (size_t q = 0; q + 3 < c.vertices.size(); q += 4) {
      const Vertex* v = &c.vertices[q];
      if (untextured || !copyQuad(tex, v, flipV, mode)) {
        static const uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
        drawTriangles(untextured ? nullptr : c.texture, std::vector<Vertex>(v, v + 4),
                      std::vector<uint16_t>(idx, idx + 6), c.blend, c.shader);
      }
    }
  }

  // One SDL_RenderCopyExF for a quad that is a rotated (maybe mirrored) rectangle showing a box
  // of whole texels in one colour; false when it is not.
  bool copyQuad(SDL_Texture* tex, const Vertex* v, bool targetRows, SDL_BlendMode mode) {
    for (int i = 1; i < 4; ++i)
      if (v[i].r != v[0].r || v[i].g != v[0].g || v[i].b != v[0].b || v[i].a != v[0].a) return false;
    float H = float(top().height);
    // Corners in SDL's space (y down): bottom-left, bottom-right, top-left, top-right.
    float px[4], py[4];
    for (int i = 0; i < 4; ++i) px[i] = v[i].x, py[i] = H - v[i].y;
    float ux = px[1] - px[0], uy = py[1] - py[0];  // along the bottom edge
    float dx = px[0] - px[2], dy = py[0] - py[2];  // from the top edge down
    float w = std::hypot(ux, uy), h = std::hypot(dx, dy);
    if (w < 1e-4f || h < 1e-4f) return true;  // nothing to draw
    if (std::fabs(px[3] - (px[1] + px[2] - px[0])) > 0.01f || std::fabs(py[3] - (py[1] + py[2] - py[0])) > 0.01f)
      return false;
    if (std::fabs(ux * dx + uy * dy) > 1e-3f * w * h) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    auto texV = [&](float tv) { return targetRows ? 1 - tv : tv; };
    float u0 = v[0].u * float(tw), u1 = v[1].u * float(tw);
    float vTop = texV(v[2].v) * float(th), vBottom = texV(v[0].v) * float(th);
    if (std::fabs(v[2].u - v[0].u) > 1e-6f || std::fabs(v[1].v - v[0].v) > 1e-6f) return false;  // rotated texels
    auto whole = [](float f) { return std::fabs(f - std::round(f)) < 0.01f; };
    if (!whole(u0) || !whole(u1) || !whole(vTop) || !whole(vBottom)) return false;
    int flip = SDL_FLIP_NONE;
    if (u1 < u0) flip |= SDL_FLIP_HORIZONTAL;
    if (vBottom < vTop) flip |= SDL_FLIP_VERTICAL;
    double angle = std::atan2(uy, ux) * 180.0 / M_PI;
    // The rectangle's own "down" after turning by the angle; a quad whose top edge lies the other
    // way is mirrored.
    if ((-uy / w) * dx + (ux / w) * dy < 0) flip ^= SDL_FLIP_VERTICAL;
    SDL_Rect src{int(std::lround(std::min(u0, u1))), int(std::lround(std::min(vTop, vBottom))),
                 int(std::lround(std::fabs(u1 - u0))), int(std::lround(std::fabs(vBottom - vTop)))};
    float cx = (px[0] + px[3]) / 2, cy = (py[0] + py[3]) / 2;
    SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
    SDL_SetTextureColorMod(tex, v[0].r, v[0].g, v[0].b);
    SDL_SetTextureAlphaMod(tex, v[0].a);
    SDL_SetTextureBlendMode(tex, mode);
    SDL_RenderCopyExF(r_, tex, &src, &dst, angle, nullptr, SDL_RendererFlip(flip));
    ++copies_;
    return true;
  }

  void drawTriangles(Texture* t, const std::vector<Vertex>& v, const std::vector<uint16_t>& idx, BlendFunc blend,
                     Shader shader) {
    bool untextured = shader == Shader::Color || !t;
    SDL_Texture* tex = untextured ? nullptr : texture(t);
    if (!untextured && !tex) return;
    bool targetRows = !untextured && isTarget(t);
    float H = float(top().height);
    verts_.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i)
      verts_[i] = SDL_Vertex{
          {v[i].x, H - v[i].y}, {v[i].r, v[i].g, v[i].b, v[i].a}, {v[i].u, targetRows ? 1 - v[i].v : v[i].v}};
    indices_.assign(idx.begin(), idx.end());
    SDL_BlendMode mode = blendMode(blend);
    if (tex) {
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
      SDL_SetTextureBlendMode(tex, mode);
    } else {
      SDL_SetRenderDrawBlendMode(r_, mode);
    }
    SDL_RenderGeometry(r_, tex, verts_.data(), int(verts_.size()), indices_.data(), int(indices_.size()));
    ++geometry_;
  }

  SDL_Window* win_ = nullptr;
  SDL_Renderer* r_ = nullptr;
  std::map<Texture*, SDL_Texture*> textures_;
  std::map<RenderTarget*, SDL_Texture*> targets_;
  std::vector<Level> stack_;
  bool masking_ = false, maskInverted_ = false;
  SDL_FRect mask_{};  // x0, y0, x1, y1 while a mask is drawn
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
  int copies_ = 0, geometry_ = 0;
};

void collectTargets(Node& n, std::vector<RenderTarget*>& out) {
  if (auto* rt = dynamic_cast<RenderTexture*>(&n)) out.push_back(rt->target());
  for (Node* c : n.children()) collectTargets(*c, out);
}

// ---- one screen -----------------------------------------------------------------------------

struct Row {
  std::string name;
  double first = 0, median = 0, p90 = 0, max = 0;
  uint32_t calls = 0;
  double frozenOurs = 0, frozenSdl = 0, untrimmed = 0;
  double differing = 0;  // share of pixels whose colour differs by more than the tolerance
  int worst = 0;         // largest difference of a channel
};

constexpr int kTolerance = 24;

void readBack(Offscreen& gl) {
  uint8_t px[4];
  glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
  (void)gl;
}

Row measure(const salon::SceneState& s, Offscreen& gl, SdlReplay& sdl, int frames) {
  Row row{s.name};
  Headless app(Headless::Options{resDir(), {}, 1});
  gl.window().makeCurrent();
  gl.attach(app.director());
  auto draw = [&] {
    gl.draw(app.director());
    readBack(gl);
  };
  auto next = s.reach(app, draw);
  std::vector<double> ms;
  auto t0 = std::chrono::steady_clock::now();
  draw();
  row.first = msSince(t0);
  row.calls = gl.renderer().stats().drawCalls;
  // SCENE_BENCH_WHY: every frame of play, what the kept picture did and what broke it.
  bool why = std::getenv("SCENE_BENCH_WHY") != nullptr;
  auto explain = [&](int frame, double took) {
    static const char* uses[] = {"off", "drawn", "captured", "reused"};
    std::printf("  %3d %6.1f ms %-8s", frame, took, uses[int(DrawCache::lastUse())]);
    if (DrawCache::lastUse() == DrawCache::Use::Drawn) {
      int shown = 0;
      for (const Node* n : DrawCache::changedLastFrame()) {
        if (++shown > 6) break;
        auto* sp = dynamic_cast<const Sprite*>(n);
        std::printf(" %s", sp ? sp->file().c_str() : (n->name().empty() ? "(node)" : n->name().c_str()));
      }
    }
    std::printf("\n");
  };
  if (why) explain(0, row.first);
  for (int i = 0; i < frames; ++i) {
    t0 = std::chrono::steady_clock::now();
    next();
    draw();
    ms.push_back(msSince(t0));
    row.calls = std::max(row.calls, gl.renderer().stats().drawCalls);
    if (why) explain(i + 1, ms.back());
  }
  row.median = quantile(ms, 0.5);
  row.p90 = quantile(ms, 0.9);
  row.max = std::max(row.first, quantile(ms, 1.0));

  // Frozen: the targets as they stand, then one frame recorded on its way to our renderer.
  draw();
  sdl.forget();
  std::vector<RenderTarget*> targets;
  collectTargets(*app.director().runningScene(), targets);
  std::vector<std::vector<uint8_t>> pictures(targets.size());
  gl.window().makeCurrent();  // SDL's calls make its own context current
  for (size_t i = 0; i < targets.size(); ++i)
    gl.renderer().readPixels(targets[i], 0, 0, targets[i]->width(), targets[i]->height(), pictures[i]);
  for (size_t i = 0; i < targets.size(); ++i) sdl.setTarget(targets[i], pictures[i]);
  gl.window().makeCurrent();
  RecordingRenderer rec(gl.renderer());
  app.director().setRenderer(&rec);
  gl.renderer().setDesignSize(app.director().winSize());
  gl.renderer().beginFrame();
  app.director().drawScene();
  rec.flush();
  readBack(gl);
  std::vector<uint8_t> ours = gl.frame();
  app.director().setRenderer(&gl.renderer());
  if (!sdl.ok()) return row;
  sdl.replay(rec.commands());  // uploads, outside the timing
  sdl.finish();
  std::vector<double> tOurs, tSdl, tWhole;
  int compare = std::max(20, frames / 3);
  for (int i = 0; i < compare; ++i) {
    gl.window().makeCurrent();
    t0 = std::chrono::steady_clock::now();
    draw();
    tOurs.push_back(msSince(t0));
    // The same frame with every sprite drawn whole, transparent margins and all.
    Sprite::setTrimming(false);
    t0 = std::chrono::steady_clock::now();
    draw();
    tWhole.push_back(msSince(t0));
    Sprite::setTrimming(true);
    draw();
    t0 = std::chrono::steady_clock::now();
    sdl.replay(rec.commands());
    sdl.finish();
    tSdl.push_back(msSince(t0));
  }
  row.frozenOurs = quantile(tOurs, 0.5);
  row.frozenSdl = quantile(tSdl, 0.5);
  row.untrimmed = quantile(tWhole, 0.5);
  std::vector<uint8_t> theirs = sdl.frame();
  size_t off = 0;
  for (size_t i = 0; i + 3 < ours.size() && i + 3 < theirs.size(); i += 4) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(ours[i + size_t(c)]) - int(theirs[i + size_t(c)])));
    row.worst = std::max(row.worst, d);
    if (d > kTolerance) ++off;
  }
  row.differing = ours.empty() ? 1 : double(off) / double(ours.size() / 4);
  if (std::getenv("SCENE_BENCH_PNG")) {
    std::string base = "scene_" + std::to_string(std::hash<std::string>()(s.name) % 100000);
    writePng(base + "_ours.png", kW, kH, ours);
    writePng(base + "_sdl.png", kW, kH, theirs);
    std::printf("  (%s: %s_ours.png, %s_sdl.png)\n", s.name.c_str(), base.c_str(), base.c_str());
  }
  gl.window().makeCurrent();
  return row;
}

// ---- the scan -------------------------------------------------------------------------------

void scan(Offscreen& gl, const std::string& filter, double seconds) {
  for (int n = 1; n <= 8; ++n) {
    const salon::ActivityEntry& a = *salon::activityEntry(n);
    if (!filter.empty() && std::string(a.name).find(filter) == std::string::npos) continue;
    Headless app(Headless::Options{resDir(), {}, 1});
    gl.attach(app.director());
    std::printf("\n%s: second, most draw calls, slowest frame ms\n", a.name);
    uint32_t calls = 0;
    double slowest = 0;
    int second = 0;
    salon::autoplayScene(app, a.factory, seconds, [&](double t) {
      auto t0 = std::chrono::steady_clock::now();
      gl.draw(app.director());
      readBack(gl);
      slowest = std::max(slowest, msSince(t0));
      calls = std::max(calls, gl.renderer().stats().drawCalls);
      if (int(t) > second) {
        std::printf("  %3d %4u %6.1f  %s\n", second, calls, slowest,
                    salon::Autoplay::screenName(app.director().runningScene()).c_str());
        second = int(t);
        calls = 0;
        slowest = 0;
      }
    });
  }
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 180;
  std::string filter;
  bool scanning = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
      frames = std::max(10, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--filter") && i + 1 < argc)
      filter = argv[++i];
    else if (!std::strcmp(argv[i], "--scan"))
      scanning = true;
    else if (!std::strncmp(argv[i], "--benchmark", 11)) {
    }  // the other benchmarks' flags, from ./salon bench
    else {
      std::fprintf(stderr, "scene_bench: unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string why;
  auto gl = Offscreen::create(kW, kH, &why);
  if (!gl) {
    std::fprintf(stderr, "scene_bench: no GL: %s\n", why.c_str());
    return 1;
  }
  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf("GL: %s | LP_NUM_THREADS=%s | %d frames per screen\n",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)), threads ? threads : "(all cores)", frames);
  if (scanning) {
    scan(*gl, filter, 60);
    return 0;
  }
  SdlReplay sdl;
  if (!sdl.ok()) std::printf("SDL_Renderer unavailable: %s\n", SDL_GetError());
  gl->window().makeCurrent();
  std::printf("\n%-36s %7s %7s %7s %7s %6s | %7s %7s %6s %7s %5s %6s\n", "screen", "first", "median", "p90", "max",
              "calls", "ours", "SDL", "ratio", "differ", "worst", "whole");
  std::vector<Row> rows;
  for (const salon::SceneState& s : salon::sceneStates()) {
    if (!filter.empty() && s.name.find(filter) == std::string::npos) continue;
    Row r = measure(s, *gl, sdl, frames);
    std::printf("%-36s %7.1f %7.1f %7.1f %7.1f %6u | %7.1f %7.1f %6.2f %6.2f%% %5d %6.2f\n", r.name.c_str(), r.first,
                r.median, r.p90, r.max, r.calls, r.frozenOurs, r.frozenSdl,
                r.frozenOurs > 0 ? r.frozenSdl / r.frozenOurs : 0, 100 * r.differing, r.worst,
                r.frozenOurs > 0 ? r.untrimmed / r.frozenOurs : 0);
    std::fflush(stdout);
    rows.push_back(r);
  }
  std::printf(
      "\nms per frame. first: the state's first frame; median, p90, max: %d frames of play after it (max\n"
      "includes the first); calls: the most draw calls of any. ours, SDL: the state frozen, our frame drawn\n"
      "again and its recorded draw list replayed through SDL_Renderer, medians; ratio: SDL over ours (above\n"
      "1: we are faster). differ: pixels whose colour differs by more than %d of 255 between the two;\n"
      "worst: the largest difference of one channel anywhere; whole: our frozen frame with every sprite\n"
      "drawn whole (no trimming) over the trimmed one.\n",
      frames, kTolerance);
  return 0;
}
