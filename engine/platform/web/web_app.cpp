#include "engine/platform/web/web_app.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/director.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/platform/gl_renderer.h"
#include "engine/platform/web/web_audio.h"
#include "engine/store.h"

// ---- the page, through small pieces of JavaScript ---------------------------------------------

EM_JS(double, salon_window_width, (), { return window.innerWidth; });
EM_JS(double, salon_window_height, (), { return window.innerHeight; });

// Places the canvas inside the window (CSS pixels) and colours the page around it.
EM_JS(void, salon_place_canvas, (const char* selector, double left, double top, double w, double h, const char* bars), {
  var c = document.querySelector(UTF8ToString(selector));
  if (!c) return;
  c.style.position = "absolute";
  c.style.left = left + "px";
  c.style.top = top + "px";
  c.style.width = w + "px";
  c.style.height = h + "px";
  document.documentElement.style.background = UTF8ToString(bars);
});

EM_JS(char*, salon_url_param, (const char* name, int* present), {
  var p = new URLSearchParams(window.location.search);
  var key = UTF8ToString(name);
  HEAP32[present >> 2] = p.has(key) ? 1 : 0;
  var v = p.get(key) || "";
  var n = lengthBytesUTF8(v) + 1;
  var out = _malloc(n);
  stringToUTF8(v, out, n);
  return out;
});

// The page's loader hears when the game has drawn: the splash's first frame is on screen, and
// the rest of the game's files may now take the network.
EM_JS(void, salon_frame_drawn, (int first), {
  if (Module.salon) Module.salon.frameDrawn(!!first);
});

namespace engine {

namespace {

constexpr float kMaxFrameStep = 0.1f;  // after a stall the game slows down rather than jumps
// Art is drawn at the design size; past twice that, more pixels only cost fill rate.
constexpr float kMaxBackingScale = 2.0f;

KeyCode mapKey(const EmscriptenKeyboardEvent* e) {
  if (!std::strcmp(e->key, "Escape") || e->keyCode == 27) return KeyCode::Escape;
  if (!std::strcmp(e->key, "Backspace") || e->keyCode == 8) return KeyCode::Backspace;
  if (!std::strcmp(e->key, "GoBack") || !std::strcmp(e->key, "BrowserBack")) return KeyCode::Back;
  if (!std::strcmp(e->key, "Enter")) return KeyCode::Enter;
  if (!std::strcmp(e->key, " ")) return KeyCode::Space;
  if (!std::strcmp(e->key, "ArrowLeft")) return KeyCode::Left;
  if (!std::strcmp(e->key, "ArrowRight")) return KeyCode::Right;
  if (!std::strcmp(e->key, "ArrowUp")) return KeyCode::Up;
  if (!std::strcmp(e->key, "ArrowDown")) return KeyCode::Down;
  return KeyCode::Other;
}

}  // namespace

bool urlHasParam(const std::string& name) {
  int present = 0;
  std::free(salon_url_param(name.c_str(), &present));
  return present != 0;
}

std::string urlParam(const std::string& name) {
  int present = 0;
  char* v = salon_url_param(name.c_str(), &present);
  std::string out = v ? v : "";
  std::free(v);
  return out;
}

struct WebApp::Impl {
  WebOptions opts;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  std::unique_ptr<Director> director;
  std::unique_ptr<GLRenderer> renderer;
  std::unique_ptr<WebAudio> audio;
  std::unique_ptr<Store> store;
  // The canvas in the window, CSS pixels, and its drawing buffer in device pixels.
  double left = 0, top = 0, cssW = 1, cssH = 1, dpr = 1;
  int drawW = 1, drawH = 1;
  bool background = false;
  bool mouseDown = false;
  bool fingerDown = false;
  long finger = 0;
  double lastTime = -1;  // animation-frame time of the last frame, ms; -1: none yet
  bool drawnOnce = false;
  bool stopped = false;

  ~Impl() {
    if (director) director->setRenderer(nullptr);
    director.reset();
    renderer.reset();
    if (context) emscripten_webgl_destroy_context(context);
  }

  // Show-all: the whole design at its own proportions, as large as fits, centred; the page
  // shows around it. Exact fit: the whole window, stretched.
  // The page does the letterbox: the canvas is the design's box, with the desktop's own fit
  // rule, and the page's background is the bars.
  void layout() {
    double ww = std::max(1.0, salon_window_width()), wh = std::max(1.0, salon_window_height());
    Size design = director->winSize();
    Rect box = fitViewport(Size(float(ww), float(wh)), design, director->fitPolicy());
    cssW = box.size.width;
    cssH = box.size.height;
    left = box.minX();
    top = std::floor((wh - cssH) / 2);
    dpr = emscripten_get_device_pixel_ratio();
    double scale = dpr;
    if (design.width > 0) scale = std::min(scale, kMaxBackingScale * double(design.width) / cssW);
    drawW = std::max(1, int(std::lround(cssW * scale)));
    drawH = std::max(1, int(std::lround(cssH * scale)));
    char bars[8];
    std::snprintf(bars, sizeof bars, "#%02x%02x%02x", opts.bars.r, opts.bars.g, opts.bars.b);
    salon_place_canvas(opts.canvas.c_str(), left, top, cssW, cssH, bars);
    emscripten_set_canvas_element_size(opts.canvas.c_str(), drawW, drawH);
    director->setFrameSize(Size(float(drawW), float(drawH)));
    renderer->setScreenSize(drawW, drawH);
  }

  // Window (CSS pixels, top-left origin) -> drawing-buffer pixels -> design points.
  Vec2 toDesign(double clientX, double clientY) const {
    double px = (clientX - left) * double(drawW) / cssW;
    double py = (clientY - top) * double(drawH) / cssH;
    return director->convertToGL({float(px), float(py)});
  }

  void goBackground() {
    if (background) return;
    background = true;
    audio->setBackground(true);
    if (opts.onBackground)
      opts.onBackground();
    else
      director->stopAnimation();
  }
  void goForeground() {
    if (!background) return;
    background = false;
    audio->setBackground(false);
    if (opts.onForeground)
      opts.onForeground();
    else
      director->startAnimation();
    lastTime = -1;  // the time away is not game time
  }

  void draw() {
    renderer->setDesignSize(director->winSize());
    // The canvas has the design's shape already; a rounding's pixel of bar, if any, matches the page.
    renderer->setScreenViewport(director->viewportInFrame(),
                                Color4F{opts.bars.r / 255.0f, opts.bars.g / 255.0f, opts.bars.b / 255.0f, 1});
    renderer->beginFrame();
    director->drawScene();
    renderer->flush();
  }

  bool frame(double now) {
    if (stopped) return false;
    if (director->hasEnded()) {
      stopped = true;
      log::info("the game has ended; reload the page to play again");
      return false;
    }
    if (emscripten_get_device_pixel_ratio() != dpr) layout();
    if (background || !director->isAnimating()) {
      lastTime = now;
      return true;
    }
    float dt = lastTime < 0 ? float(director->animationInterval()) : float((now - lastTime) / 1000.0);
    lastTime = now;
    dt = std::clamp(dt, 0.0f, kMaxFrameStep);
    for (int i = 0; i < std::max(1, opts.stepsPerFrame) && !director->hasEnded(); ++i) director->mainLoop(dt);
    if (director->hasEnded()) return true;  // said and stopped on the next frame
    draw();
    salon_frame_drawn(drawnOnce ? 0 : 1);
    drawnOnce = true;
    if (opts.afterFrame) opts.afterFrame(dt);
    return true;
  }

  // ---- input -------------------------------------------------------------------------------
  // Mouse and touch are the same one finger; the dispatcher ignores a second one.
  static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto& m = *static_cast<Impl*>(self);
    auto& ev = m.director->eventDispatcher();
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      if (!t.isChanged) continue;
      Vec2 p = m.toDesign(double(t.clientX), double(t.clientY));
      switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
          if (m.fingerDown) break;
          m.fingerDown = true;
          m.finger = t.identifier;
          ev.touchDown(1, p);
          break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
          if (m.fingerDown && t.identifier == m.finger) ev.touchMove(1, p);
          break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
          if (!m.fingerDown || t.identifier != m.finger) break;
          m.fingerDown = false;
          ev.touchUp(1, p);
          break;
        case EMSCRIPTEN_EVENT_TOUCHCANCEL:
          if (!m.fingerDown || t.identifier != m.finger) break;
          m.fingerDown = false;
          ev.touchCancel(1, p);
          break;
        default:
          break;
      }
    }
    // Taken: no scrolling, no zoom, no long-press menu, and no mouse events made up after it.
    return EM_TRUE;
  }

  static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto& m = *static_cast<Impl*>(self);
    auto& ev = m.director->eventDispatcher();
    Vec2 p = m.toDesign(double(e->clientX), double(e->clientY));
    switch (type) {
      case EMSCRIPTEN_EVENT_MOUSEDOWN:
        if (e->button != 0 || m.mouseDown) return EM_FALSE;
        m.mouseDown = true;
        ev.touchDown(0, p);
        return EM_TRUE;
      case EMSCRIPTEN_EVENT_MOUSEMOVE:
        if (m.mouseDown) ev.touchMove(0, p);
        return EM_FALSE;
      case EMSCRIPTEN_EVENT_MOUSEUP:
        if (e->button != 0 || !m.mouseDown) return EM_FALSE;
        m.mouseDown = false;
        ev.touchUp(0, p);
        return EM_FALSE;
      default:
        return EM_FALSE;
    }
  }

  static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    auto& m = *static_cast<Impl*>(self);
    KeyCode k = mapKey(e);
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
      if (!e->repeat) m.director->eventDispatcher().keyDown(k);
    } else {
      m.director->eventDispatcher().keyUp(k);
    }
    // The back keys are the game's, not the browser's; every other key stays the browser's.
    return isBackKey(k) ? EM_TRUE : EM_FALSE;
  }

  static EM_BOOL onResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<Impl*>(self)->layout();
    return EM_FALSE;
  }

  static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto& m = *static_cast<Impl*>(self);
    if (e->hidden)
      m.goBackground();
    else
      m.goForeground();
    return EM_FALSE;
  }

  static EM_BOOL onContextLost(int, const void*, void*) {
    log::warn("the browser took the WebGL context away; reload the page to play on");
    return EM_TRUE;
  }

  static EM_BOOL onFrame(double now, void* self) { return static_cast<Impl*>(self)->frame(now) ? EM_TRUE : EM_FALSE; }
};

WebApp::WebApp() : impl_(std::make_unique<Impl>()) {}
WebApp::~WebApp() = default;
Director& WebApp::director() { return *impl_->director; }
GLRenderer& WebApp::renderer() { return *impl_->renderer; }

void WebApp::step(float dt) { impl_->director->mainLoop(dt); }
void WebApp::draw() { impl_->draw(); }

bool WebApp::start(const WebOptions& opts, std::function<void(Director&)> onLaunched, std::string& error) {
  Impl& m = *impl_;
  m.opts = opts;
  const char* canvas = m.opts.canvas.c_str();

  EmscriptenWebGLContextAttributes a;
  emscripten_webgl_init_context_attributes(&a);
  a.majorVersion = 1;
  a.minorVersion = 0;
  a.alpha = EM_FALSE;  // an opaque canvas: nothing of the page shows through
  a.depth = EM_FALSE;
  a.stencil = EM_TRUE;  // clipping nodes
  a.antialias = EM_FALSE;
  a.premultipliedAlpha = EM_TRUE;
  a.preserveDrawingBuffer = EM_FALSE;
  a.enableExtensionsByDefault = EM_TRUE;
  m.context = emscripten_webgl_create_context(canvas, &a);
  if (m.context <= 0) {
    error = "this browser gives no WebGL";
    return false;
  }
  emscripten_webgl_make_context_current(m.context);
  m.renderer = GLRenderer::create(&error);
  if (!m.renderer) return false;

  m.director = std::make_unique<Director>();
  Director& d = *m.director;
  d.resources().setRoot(m.opts.resourceDir);
  m.store = std::make_unique<Store>(m.opts.dataDir);
  d.setStore(m.store.get());
  m.audio = std::make_unique<WebAudio>();
  d.setAudio(m.audio.get());
  if (m.opts.seed) d.random().seed(*m.opts.seed);
  m.layout();
  d.setRenderer(m.renderer.get());
  if (onLaunched) onLaunched(d);
  if (m.opts.exactFit) d.setFitPolicy(FitPolicy::ExactFit);
  m.layout();  // the game's design size and fit are known now
  m.renderer->setDesignSize(d.winSize());

  emscripten_set_touchstart_callback(canvas, &m, EM_TRUE, &Impl::onTouch);
  emscripten_set_touchmove_callback(canvas, &m, EM_TRUE, &Impl::onTouch);
  emscripten_set_touchend_callback(canvas, &m, EM_TRUE, &Impl::onTouch);
  emscripten_set_touchcancel_callback(canvas, &m, EM_TRUE, &Impl::onTouch);
  // A drag that leaves the canvas still belongs to the game until the button comes up.
  emscripten_set_mousedown_callback(canvas, &m, EM_TRUE, &Impl::onMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &m, EM_TRUE, &Impl::onMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &m, EM_TRUE, &Impl::onMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &m, EM_TRUE, &Impl::onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &m, EM_TRUE, &Impl::onKey);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &m, EM_FALSE, &Impl::onResize);
  emscripten_set_visibilitychange_callback(&m, EM_FALSE, &Impl::onVisibility);
  emscripten_set_webglcontextlost_callback(canvas, &m, EM_FALSE, &Impl::onContextLost);
  emscripten_request_animation_frame_loop(&Impl::onFrame, &m);
  return true;
}

}  // namespace engine
