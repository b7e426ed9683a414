#pragma once
// The browser platform: a WebGL 1 canvas, touch and mouse as the one finger, the back key, the
// frame loop on the animation frame, tab visibility as background and foreground, Web Audio,
// the store in localStorage and the game's files fetched by the page's loader (salon_web.js).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/geometry.h"

namespace engine {

class Director;
class GLRenderer;

struct WebOptions {
  std::string canvas = "#canvas";
  std::string resourceDir = "/res";  // where the loader puts the game's files
  std::string dataDir = "/data";     // the store's folder, mirrored in localStorage
  Color3B bars{0, 0, 0};             // the page around a show-all canvas
  bool exactFit = false;             // stretch the design over the whole window, whatever the game chose
  int stepsPerFrame = 1;             // game frames per animation frame (tests run the demo faster)
  std::optional<uint64_t> seed;
  // Called when the tab is hidden / shown again. Unset: the frame loop is stopped and restarted.
  std::function<void()> onBackground;
  std::function<void()> onForeground;
  // After each frame is drawn (the demo player, benchmarks).
  std::function<void(double dt)> afterFrame;
};

// The query string of the page: whether ?name (or ?name=...) is there, and its value.
bool urlHasParam(const std::string& name);
std::string urlParam(const std::string& name);

class WebApp {
 public:
  WebApp();
  ~WebApp();
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  // Makes the context, the director and its services, calls onLaunched (the game sets its
  // design resolution and first scene there) and starts the animation-frame loop. False, with
  // the reason, when the browser gives no WebGL.
  bool start(const WebOptions& opts, std::function<void(Director&)> onLaunched, std::string& error);
  Director& director();
  GLRenderer& renderer();
  // One game frame and its drawing, outside the animation frame (benchmarks).
  void step(float dt);
  void draw();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
