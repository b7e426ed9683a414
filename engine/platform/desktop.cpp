#include "engine/platform/desktop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/director.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/platform/gl_renderer.h"
#include "engine/platform/offscreen.h"
#include "engine/platform/sdl_audio.h"
#include "engine/platform/sdl_gl.h"
#include "engine/store.h"

namespace engine {

namespace {

const char* kUsage =
    "  --window WxH        window size in screen points (default: portrait 3:4 fitted to the screen)\n"
    "  --fullscreen        fill the screen\n"
    "  --fit show-all|exact  the whole design at its own proportions with bars around it (the\n"
    "                      default), or stretched over the whole window\n"
    "  --mute              no sound device at all\n"
    "  --data-dir DIR      where saved progress lives (default: the user's data folder)\n"
    "  --seed N            seed the game's random source\n"
    "  --screenshot PATH   write a PNG of the frame at --at seconds of game time, then exit\n"
    "  --at SECONDS        game time of the screenshot (default 0)\n"
    "  --first-frame       print how long the first frame took to reach the screen, then exit\n"
    "                      (counted from $SALON_LAUNCHED_AT, nanoseconds since the epoch, if set)\n"
    "  --help              this text\n";

bool parseInt(const std::string& s, long long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Time since the process began, or since $SALON_LAUNCHED_AT (the launching script's start,
// nanoseconds since the epoch), so a warm start can be timed from the command line.
const auto kProcessStart = std::chrono::steady_clock::now();
double msSinceLaunch() {
  if (const char* at = std::getenv("SALON_LAUNCHED_AT"); at && *at) {
    long long ns = 0;
    if (parseInt(at, ns)) {
      auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
      return double(now.count() - ns) / 1e6;
    }
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
}

constexpr float kMaxFrameStep = 0.1f;  // after a stall the game slows down rather than jumps

KeyCode mapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_AC_BACK:
      return KeyCode::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Enter;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    default:
      return KeyCode::Other;
  }
}

}  // namespace

const char* desktopUsage() { return kUsage; }

bool parseDesktopFlags(int argc, char** argv, DesktopOptions& o, std::string& error,
                       std::vector<std::string>& unknown) {
  // The program's own name names its window and its data folder, unless the game says otherwise.
  if (argc > 0 && argv[0] && o.appName.empty()) {
    o.appName = std::filesystem::path(argv[0]).filename().string();
    if (o.title.empty()) o.title = o.appName;
  }
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i], value;
    bool inlineValue = false;
    if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = a.substr(eq + 1);
      a = a.substr(0, eq);
      inlineValue = true;
    }
    auto needValue = [&](const char* what) {
      if (inlineValue) return true;
      if (i + 1 >= argc) {
        error = a + " needs " + what;
        return false;
      }
      value = argv[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--first-frame") {
      o.firstFrameOnly = true;
    } else if (a == "--window") {
      if (!needValue("a size like 576x768")) return false;
      auto x = value.find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !parseInt(value.substr(0, x), w) || !parseInt(value.substr(x + 1), h) || w < 64 ||
          h < 64 || w > 16384 || h > 16384) {
        error = "--window wants a size like 576x768, not \"" + value + "\"";
        return false;
      }
      o.width = int(w);
      o.height = int(h);
    } else if (a == "--fit") {
      if (!needValue("show-all or exact")) return false;
      if (value == "exact")
        o.fit = FitPolicy::ExactFit;
      else if (value == "show-all")
        o.fit = FitPolicy::ShowAll;
      else {
        error = "--fit wants show-all or exact, not \"" + value + "\"";
        return false;
      }
    } else if (a == "--data-dir") {
      if (!needValue("a folder")) return false;
      o.dataDir = value;
    } else if (a == "--seed") {
      if (!needValue("a number")) return false;
      long long n = 0;
      if (!parseInt(value, n) || n < 0) {
        error = "--seed wants a whole number, not \"" + value + "\"";
        return false;
      }
      o.seed = uint64_t(n);
    } else if (a == "--screenshot") {
      if (!needValue("a PNG path")) return false;
      o.screenshotPath = value;
    } else if (a == "--at") {
      if (!needValue("seconds")) return false;
      char* end = nullptr;
      double t = std::strtod(value.c_str(), &end);
      if (value.empty() || *end != '\0' || !(t >= 0) || t > 24 * 3600) {
        error = "--at wants seconds of game time, not \"" + value + "\"";
        return false;
      }
      o.screenshotAt = t;
    } else {
      unknown.push_back(argv[i]);
    }
  }
  return true;
}

struct DesktopApp::Impl {
  DesktopOptions opts;
  std::unique_ptr<Director> director;
  std::unique_ptr<Store> store;
  std::unique_ptr<GLWindow> window;
  std::unique_ptr<GLRenderer> renderer;
  std::unique_ptr<SdlAudio> audio;
  bool sdlUp = false;
  bool background = false;
  bool quit = false;
  bool mouseDown = false;
  bool fingerDown = false;
  SDL_FingerID finger = 0;
  Uint64 lastTick = 0;
  int drawW = 0, drawH = 0;

  ~Impl() {
    // The renderer and the GL objects of the scenes go while the context lives.
    if (director) director->setRenderer(nullptr);
    director.reset();
    audio.reset();
    renderer.reset();
    window.reset();
    store.reset();
    if (sdlUp) SDL_Quit();
  }

  void updateSize() {
    window->drawableSize(drawW, drawH);
    drawW = std::max(1, drawW);
    drawH = std::max(1, drawH);
    director->setFrameSize(Size(float(drawW), float(drawH)));
    renderer->setScreenSize(drawW, drawH);
  }

  // Window points -> drawable pixels (more of them on a high-density screen). The director
  // takes them on to design points through the fit.
  Vec2 toPixels(float windowX, float windowY) {
    int ww = 1, wh = 1;
    window->windowSize(ww, wh);
    return {windowX * float(drawW) / float(std::max(1, ww)), windowY * float(drawH) / float(std::max(1, wh))};
  }
  Vec2 fingerToPixels(float nx, float ny) { return {nx * float(drawW), ny * float(drawH)}; }
  Vec2 toDesign(Vec2 pixels) { return director->convertToGL(pixels); }

  void goBackground() {
    if (background) return;
    background = true;
    if (opts.onBackground)
      opts.onBackground();
    else
      director->stopAnimation();
  }
  void goForeground() {
    if (!background) return;
    background = false;
    if (opts.onForeground)
      opts.onForeground();
    else
      director->startAnimation();
    lastTick = SDL_GetPerformanceCounter();  // the time away is not game time
  }

  void handle(const SDL_Event& e) {
    auto& ev = director->eventDispatcher();
    switch (e.type) {
      case SDL_QUIT:
        quit = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        goBackground();
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        goForeground();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            updateSize();
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            goBackground();
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MAXIMIZED:
            goForeground();
            break;
          case SDL_WINDOWEVENT_CLOSE:
            quit = true;
            break;
          default:
            break;
        }
        break;
      // Mouse and touch are the same one finger; the dispatcher ignores a second one.
      // A touch that starts on a bar is no touch at all; one that starts on the design and
      // wanders onto a bar is followed there, as off the window's edge.
      case SDL_MOUSEBUTTONDOWN: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        Vec2 p = toPixels(float(e.button.x), float(e.button.y));
        if (!director->isOnDesign(p)) break;
        mouseDown = true;
        ev.touchDown(0, toDesign(p));
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
        ev.touchMove(0, toDesign(toPixels(float(e.motion.x), float(e.motion.y))));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
        mouseDown = false;
        ev.touchUp(0, toDesign(toPixels(float(e.button.x), float(e.button.y))));
        break;
      case SDL_FINGERDOWN: {
        if (fingerDown) break;
        Vec2 p = fingerToPixels(e.tfinger.x, e.tfinger.y);
        if (!director->isOnDesign(p)) break;
        fingerDown = true;
        finger = e.tfinger.fingerId;
        ev.touchDown(1, toDesign(p));
        break;
      }
      case SDL_FINGERMOTION:
        if (!fingerDown || e.tfinger.fingerId != finger) break;
        ev.touchMove(1, toDesign(fingerToPixels(e.tfinger.x, e.tfinger.y)));
        break;
      case SDL_FINGERUP:
        if (!fingerDown || e.tfinger.fingerId != finger) break;
        fingerDown = false;
        ev.touchUp(1, toDesign(fingerToPixels(e.tfinger.x, e.tfinger.y)));
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat) ev.keyDown(mapKey(e.key.keysym.sym));
        break;
      case SDL_KEYUP:
        ev.keyUp(mapKey(e.key.keysym.sym));
        break;
      default:
        break;
    }
  }

  void draw() {
    // A resize the window manager did not announce still reaches the frame.
    int w = 0, h = 0;
    window->drawableSize(w, h);
    if (std::max(1, w) != drawW || std::max(1, h) != drawH) updateSize();
    renderer->setDesignSize(director->winSize());
    renderer->setScreenViewport(director->viewportInFrame(), opts.bars);
    renderer->beginFrame();
    director->drawScene();
    renderer->flush();
  }
};

DesktopApp::DesktopApp() : impl_(std::make_unique<Impl>()) {}
DesktopApp::~DesktopApp() = default;
Director& DesktopApp::director() { return *impl_->director; }

bool DesktopApp::start(const DesktopOptions& opts, std::function<void(Director&)> onLaunched, std::string& error) {
  Impl& m = *impl_;
  m.opts = opts;
  bool screenshot = !opts.screenshotPath.empty();
  // A screenshot needs no screen: without a chosen driver it renders offscreen.
  if (screenshot) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ensureShaderCacheDir();
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display available (") + SDL_GetError() + ")";
    return false;
  }
  m.sdlUp = true;
  // With no display SDL falls back to its offscreen driver by itself, and the game would play
  // on where nobody can see it. Offscreen is for those who ask for it (or for a screenshot).
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (!screenshot && driver && (!chosen || !*chosen) &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    error = "no display found (DISPLAY and WAYLAND_DISPLAY are unset or unreachable); play headless with "
            "--demo --headless, or offscreen with SDL_VIDEODRIVER=offscreen";
    return false;
  }

  GLWindowOptions w;
  w.title = opts.title.c_str();
  w.resizable = true;
  w.fullscreen = opts.fullscreen && !screenshot;
  w.hidden = screenshot;
  w.vsync = !screenshot;
  if (opts.width > 0 && opts.height > 0) {
    w.width = opts.width;
    w.height = opts.height;
  } else if (screenshot) {
    w.width = 768;
    w.height = 1024;
  } else {
    // Portrait 3:4, as tall as fits comfortably on this screen.
    w.width = 576;
    w.height = 768;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
      int h = std::min(w.height, int(usable.h * 0.92));
      h = std::max(h, 320);
      w.height = h;
      w.width = h * 3 / 4;
    }
  }
  if (w.fullscreen) {
    // The display's own size from the start: with no window manager nobody resizes the window
    // to fill the screen, and the game drew for a screen it did not have (a magnified corner).
    SDL_Rect b;
    if (SDL_GetDisplayBounds(0, &b) == 0 && b.w > 0 && b.h > 0) {
      w.width = b.w;
      w.height = b.h;
    }
  }
  m.window = GLWindow::create(w, &error);
  if (!m.window) return false;
  m.renderer = GLRenderer::create(&error);
  if (!m.renderer) return false;

  m.director = std::make_unique<Director>();
  Director& d = *m.director;
  std::string res = opts.resourceDir;
  if (res.empty()) {
    const char* env = std::getenv("SALON_RES_DIR");
    res = env && *env ? env : "res";
  }
  d.resources().setRoot(res);
  m.store =
      std::make_unique<Store>(opts.dataDir.empty() ? Store::defaultDir(opts.appName.empty() ? "game" : opts.appName)
                                                   : std::filesystem::path(opts.dataDir));
  d.setStore(m.store.get());
  if (!m.store->path().empty() && !screenshot) log::info("progress is saved in " + m.store->path().string());
  SdlAudio::Options ao;
  ao.mute = opts.mute || screenshot;  // a screenshot run makes no sound
  m.audio = std::make_unique<SdlAudio>(ao);
  d.setAudio(m.audio.get());
  if (opts.seed) d.random().seed(*opts.seed);
  m.updateSize();
  d.setRenderer(m.renderer.get());
  if (onLaunched) onLaunched(d);
  if (opts.fit) d.setFitPolicy(*opts.fit);
  m.renderer->setDesignSize(d.winSize());
  m.lastTick = SDL_GetPerformanceCounter();
  return true;
}

bool DesktopApp::frame() {
  Impl& m = *impl_;
  Director& d = *m.director;
  SDL_Event e;
  if (m.background) {
    // Nothing runs in the background: sleep until something happens.
    if (SDL_WaitEventTimeout(&e, 100)) m.handle(e);
  }
  while (SDL_PollEvent(&e)) m.handle(e);
  if (m.quit || d.hasEnded()) return false;
  if (m.background || !d.isAnimating()) {
    m.lastTick = SDL_GetPerformanceCounter();
    if (!m.background) SDL_Delay(10);
    return true;
  }
  Uint64 now = SDL_GetPerformanceCounter();
  float dt = float(double(now - m.lastTick) / double(SDL_GetPerformanceFrequency()));
  m.lastTick = now;
  dt = std::clamp(dt, 0.0f, kMaxFrameStep);
  d.mainLoop(dt);
  if (d.hasEnded()) return false;
  m.draw();
  m.window->swap();
  if (m.opts.firstFrameOnly) {
    m.renderer->finish();  // on the screen, not only queued
    std::printf("first frame after %.0f ms\n", msSinceLaunch());
    std::fflush(stdout);
    return false;
  }
  // Paced to the director's frame interval whatever the swap did: a swap interval of 1 is not
  // always honoured (the offscreen driver reports it and then returns at once, running
  // thousands of frames a second). A swap that really waits for the display has used the
  // interval up already, so this sleeps only when it did not.
  double spent = double(SDL_GetPerformanceCounter() - now) / double(SDL_GetPerformanceFrequency());
  double wait = d.animationInterval() - spent;
  if (wait > 0.002) SDL_Delay(Uint32(wait * 1000));
  return true;
}

int DesktopApp::runScreenshot() {
  Impl& m = *impl_;
  Director& d = *m.director;
  const double step = 1.0 / 60.0;
  // Whole frames up to the requested time; the frame shown is the one at that moment.
  long frames = long(m.opts.screenshotAt / step + 1e-6);
  SDL_Event e;
  for (long i = 0; i < frames && !d.hasEnded(); ++i) {
    while (SDL_PollEvent(&e)) {
    }
    d.mainLoop(float(step));
  }
  m.draw();
  std::vector<uint8_t> px;
  if (!m.renderer->readPixels(nullptr, 0, 0, m.drawW, m.drawH, px) ||
      !writePng(m.opts.screenshotPath, m.drawW, m.drawH, px)) {
    log::warn("could not write the screenshot " + m.opts.screenshotPath);
    return 1;
  }
  return 0;
}

int runDesktop(const DesktopOptions& opts, std::function<void(Director&)> onLaunched) {
  DesktopApp app;
  std::string error;
  if (!app.start(opts, std::move(onLaunched), error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (!opts.screenshotPath.empty()) return app.runScreenshot();
  while (app.frame()) {
  }
  return 0;
}

}  // namespace engine
