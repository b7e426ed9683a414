// Sprite throughput on the offscreen GL driver: our renderer against SDL2's own SDL_Renderer
// (opengles2 driver) and against a raw GL single-buffer batch, in the same run, on the same
// sprites; then the demo scene's draw calls and frame time.
//
//   render_bench [frames]            (LP_NUM_THREADS=2 mimics a 2-core machine)
//
// Every frame ends with a one-pixel read-back, so each figure includes the GPU's (llvmpipe's)
// work, not just the submission.
#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/draw_node.h"
#include "engine/headless.h"
#include "engine/platform/demo_scene.h"
#include "engine/platform/offscreen.h"
#include "engine/sprite.h"
#include "engine/texture.h"

using namespace engine;

namespace {

constexpr int kW = 768, kH = 1024, kSprite = 64;

std::vector<uint8_t> backgroundPixels() {
  std::vector<uint8_t> px(size_t(kW) * kH * 4);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      uint8_t* p = &px[(size_t(y) * kW + size_t(x)) * 4];
      p[0] = uint8_t(150 + y / 10);
      p[1] = uint8_t(200 - y / 12);
      p[2] = uint8_t(230);
      p[3] = 255;
    }
  return px;
}

// A disc on a transparent square, premultiplied, like most game sprites.
std::vector<uint8_t> spritePixels() {
  std::vector<uint8_t> px(size_t(kSprite) * kSprite * 4);
  for (int y = 0; y < kSprite; ++y)
    for (int x = 0; x < kSprite; ++x) {
      float d = std::hypot(float(x) - 31.5f, float(y) - 31.5f);
      float a = std::clamp(30.0f - d, 0.0f, 1.0f);
      uint8_t* p = &px[(size_t(y) * kSprite + size_t(x)) * 4];
      p[0] = uint8_t(250 * a);
      p[1] = uint8_t(140 * a);
      p[2] = uint8_t(200 * a);
      p[3] = uint8_t(255 * a);
    }
  return px;
}

Vec2 spriteCentre(int i) { return {float(40 + (i * 97) % (kW - 80)), float(40 + (i * 61) % (kH - 80))}; }

double medianMs(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

template <class F>
double timeFrames(int frames, F frame) {
  for (int i = 0; i < 10; ++i) frame();  // warm up: shader variants, uploads
  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  return medianMs(ms);
}

// ---- ours ----------------------------------------------------------------------------------------
struct Ours {
  Headless app;
  std::unique_ptr<Offscreen> gl;
  explicit Ours(std::unique_ptr<Offscreen> o) : gl(std::move(o)) { gl->attach(app.director()); }
  void build(int n) {
    auto bgTex = std::make_shared<Texture>("bg", kW, kH, backgroundPixels());
    bgTex->setOpaque(true);
    auto spTex = std::make_shared<Texture>("sprite", kSprite, kSprite, spritePixels());
    auto scene = std::make_unique<Scene>();
    auto bg = std::make_unique<Sprite>(bgTex);
    bg->setPosition(kW / 2.0f, kH / 2.0f);
    scene->add(std::move(bg));
    for (int i = 0; i < n; ++i) {
      auto s = std::make_unique<Sprite>(spTex);
      s->setPosition(spriteCentre(i));
      scene->add(std::move(s));
    }
    if (app.director().runningScene())
      app.director().replaceScene(std::move(scene));
    else
      app.director().runWithScene(std::move(scene));
    app.step();
  }
  void frame() {
    gl->window().makeCurrent();
    gl->draw(app.director());
    gl->pixelAt(app.director(), {1, 1});
  }
};

// ---- raw GL: everything prebuilt in one buffer --------------------------------------------------
struct RawGL {
  GLuint prog = 0, vbo = 0, bgTex = 0, spTex = 0;
  int n = 0;
  RawGL() {
    const char* vs =
        "attribute vec2 p; attribute vec2 t; varying vec2 v; void main(){ v=t; gl_Position=vec4(p,0.0,1.0);}";
    const char* fs =
        "precision mediump float; uniform sampler2D s; varying vec2 v; void main(){ gl_FragColor=texture2D(s,v);}";
    auto sh = [](GLenum type, const char* src) {
      GLuint s = glCreateShader(type);
      glShaderSource(s, 1, &src, nullptr);
      glCompileShader(s);
      return s;
    };
    prog = glCreateProgram();
    GLuint a = sh(GL_VERTEX_SHADER, vs), b = sh(GL_FRAGMENT_SHADER, fs);
    glAttachShader(prog, a);
    glAttachShader(prog, b);
    glBindAttribLocation(prog, 0, "p");
    glBindAttribLocation(prog, 1, "t");
    glLinkProgram(prog);
    glDeleteShader(a);
    glDeleteShader(b);
    auto tex = [](int w, int h, const std::vector<uint8_t>& px) {
      GLuint t;
      glGenTextures(1, &t);
      glBindTexture(GL_TEXTURE_2D, t);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
      return t;
    };
    bgTex = tex(kW, kH, backgroundPixels());
    spTex = tex(kSprite, kSprite, spritePixels());
    glGenBuffers(1, &vbo);
  }
  ~RawGL() {
    glDeleteBuffers(1, &vbo);
    glDeleteTextures(1, &bgTex);
    glDeleteTextures(1, &spTex);
    glDeleteProgram(prog);
  }
  void build(int count) {
    n = count;
    std::vector<float> v;
    auto quad = [&](float x0, float y0, float x1, float y1) {
      auto nx = [](float x) { return x / kW * 2 - 1; };
      auto ny = [](float y) { return y / kH * 2 - 1; };
      float q[] = {nx(x0), ny(y0), 0, 1, nx(x1), ny(y0), 1, 1, nx(x0), ny(y1), 0, 0,
                   nx(x0), ny(y1), 0, 0, nx(x1), ny(y0), 1, 1, nx(x1), ny(y1), 1, 0};
      v.insert(v.end(), std::begin(q), std::end(q));
    };
    quad(0, 0, kW, kH);
    for (int i = 0; i < n; ++i) {
      Vec2 c = spriteCentre(i);
      quad(c.x - kSprite / 2.0f, c.y - kSprite / 2.0f, c.x + kSprite / 2.0f, c.y + kSprite / 2.0f);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
  }
  void frame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kW, kH);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(prog);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(8));
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, bgTex);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, spTex);
    glDrawArrays(GL_TRIANGLES, 6, 6 * n);
    uint8_t px[4];
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
  }
};

// ---- SDL_Renderer on its own window and context -------------------------------------------------
struct SdlRender {
  SDL_Window* win = nullptr;
  SDL_Renderer* r = nullptr;
  SDL_Texture *bg = nullptr, *sp = nullptr;
  int n = 0;
  std::string driver;
  bool ok() const { return r && bg && sp; }
  SdlRender() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // sample as ours does
    SDL_GL_ResetAttributes();
    win = SDL_CreateWindow("sdl", 0, 0, kW, kH, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!win) return;
    r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED);
    if (!r) return;
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    driver = info.name;
    auto make = [&](int w, int h, const std::vector<uint8_t>& px, SDL_BlendMode mode) {
      SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
      if (!t) return t;
      SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
      SDL_SetTextureBlendMode(t, mode);
      return t;
    };
    bg = make(kW, kH, backgroundPixels(), SDL_BLENDMODE_NONE);
    // Premultiplied "over", the same blend our renderer uses.
    SDL_BlendMode premul =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    sp = make(kSprite, kSprite, spritePixels(), premul);
  }
  ~SdlRender() {
    if (bg) SDL_DestroyTexture(bg);
    if (sp) SDL_DestroyTexture(sp);
    if (r) SDL_DestroyRenderer(r);
    if (win) SDL_DestroyWindow(win);
  }
  void frame() {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, bg, nullptr, nullptr);
    for (int i = 0; i < n; ++i) {
      Vec2 c = spriteCentre(i);
      SDL_FRect dst{c.x - kSprite / 2.0f, float(kH) - c.y - kSprite / 2.0f, float(kSprite), float(kSprite)};
      SDL_RenderCopyF(r, sp, nullptr, &dst);
    }
    uint8_t px[4];
    SDL_Rect one{1, 1, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ABGR8888, px, 4);
  }
};

}  // namespace

int main(int argc, char** argv) {
  int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 120;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string why;
  auto offscreen = Offscreen::create(kW, kH, &why);
  if (!offscreen) {
    std::fprintf(stderr, "render_bench: no GL: %s\n", why.c_str());
    return 1;
  }
  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf("GL: %s | %s | LP_NUM_THREADS=%s | %d frames per figure, median\n",
              reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)), threads ? threads : "(all cores)", frames);

  Ours ours(std::move(offscreen));
  SdlRender sdl;
  if (!sdl.ok()) std::printf("SDL_Renderer unavailable: %s\n", SDL_GetError());
  ours.gl->window().makeCurrent();
  RawGL raw;

  std::printf("\nfull-screen opaque background + N sprites of %dx%d (premultiplied over)\n", kSprite, kSprite);
  std::printf("%6s %10s %10s %10s %12s %12s %6s\n", "N", "ours ms", "SDL ms", "raw ms", "SDL/ours", "raw/ours",
              "calls");
  for (int n : {100, 200, 1000, 5000}) {
    ours.build(n);
    sdl.n = n;
    ours.gl->window().makeCurrent();
    raw.build(n);
    // Frame by frame in turn, so a busy machine slows all three alike.
    std::vector<double> tOurs, tSdl, tRaw;
    auto timed = [](std::vector<double>& into, auto&& f) {
      auto t0 = std::chrono::steady_clock::now();
      f();
      into.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    };
    for (int i = 0; i < frames + 10; ++i) {
      timed(tOurs, [&] { ours.frame(); });
      if (sdl.ok()) timed(tSdl, [&] { sdl.frame(); });
      ours.gl->window().makeCurrent();
      timed(tRaw, [&] { raw.frame(); });
    }
    for (auto* v : {&tOurs, &tSdl, &tRaw})
      if (v->size() > 10) v->erase(v->begin(), v->begin() + 10);  // warm-up: shader variants, uploads
    uint32_t calls = ours.gl->renderer().stats().drawCalls;
    double mo = medianMs(tOurs), ms = medianMs(tSdl), mr = medianMs(tRaw);
    std::printf("%6d %10.3f %10.3f %10.3f %12.2f %12.2f %6u\n", n, mo, ms, mr, mo > 0 ? ms / mo : 0,
                mo > 0 ? mr / mo : 0, calls);
    if (std::getenv("RENDER_BENCH_PNG")) {
      ours.frame();
      ours.gl->writePng("bench_ours_" + std::to_string(n) + ".png");
      raw.frame();
      ours.gl->writePng("bench_raw_" + std::to_string(n) + ".png");
    }
  }
  std::printf("(ratios above 1: the other is slower than ours)\n");

  // The demo scene: updates and drawing, as the game's frame would run them.
  ours.gl->window().makeCurrent();
  ours.app.director().replaceScene(makeDemoScene());
  ours.app.step();
  FrameStats last;
  double tDemo = timeFrames(frames, [&] {
    ours.app.step();
    ours.frame();
    last = ours.gl->renderer().stats();
  });
  // A paint layer: thousands of round-ended strokes, the nail painting's worst case, drawn
  // every frame or baked into a canvas once.
  for (bool baked : {false, true}) {
    auto scene = std::make_unique<Scene>();
    auto* dn = scene->add(DrawNode::create());
    if (baked) dn->setCanvas(Rect(0, 0, float(kW), float(kH)));
    ours.app.director().replaceScene(std::move(scene));
    ours.app.step();
    for (int count : {1000, 5000}) {
      dn->clear();
      for (int i = 0; i < count; ++i) {
        Vec2 p(float(100 + (i * 37) % 560), float(100 + (i * 53) % 820));
        dn->drawSegment(p - Vec2(30, 30), p + Vec2(30, 30), 50, {0.9f, 0.3f, 0.6f, 1});
      }
      double t = timeFrames(frames, [&] { ours.frame(); });
      std::printf("\n%d strokes of radius 50%s: %.3f ms per frame, %u draw calls, %u quads", count,
                  baked ? ", baked" : "", t, ours.gl->renderer().stats().drawCalls, ours.gl->renderer().stats().quads);
    }
    std::printf("\n");
  }

  std::printf("\ndemo scene: %.3f ms per frame (update + draw + read-back), %u draw calls, %u quads, %u triangles\n",
              tDemo, last.drawCalls, last.quads, last.triangles);
  return 0;
}
