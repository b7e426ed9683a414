#pragma once
// Runs the scenes: the scene stack, the frame clock, and the services every node reaches.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/events.h"
#include "engine/geometry.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scheduler.h"
#include "engine/texture.h"

namespace engine {

class AudioEngine;
class Renderer;
class Scene;
class Store;

// How the design fills a frame of another shape. Show-all: the whole design at its own
// proportions, as large as fits, centred, with bars beside or above it. Exact fit: stretched
// over the whole frame.
enum class FitPolicy { ExactFit, ShowAll };

// The part of a frame (pixels, origin bottom-left) the design is drawn into: whole pixels, so
// the bars have clean edges. An unset design fills the frame.
Rect fitViewport(Size frame, Size design, FitPolicy policy);

class Director {
 public:
  // The director of the running game; exactly one exists at a time.
  static Director& instance();
  static bool exists();

  Director();
  ~Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  // ---- scenes ----------------------------------------------------------
  // Scene changes are queued and take effect between frames, never under the caller's feet.
  void runWithScene(std::unique_ptr<Scene> scene);
  void replaceScene(std::unique_ptr<Scene> scene);
  // Replaces the running scene and drops every paused scene beneath it. For a pushed scene that
  // leaves for good to one that never pops: nothing could ever return to what lies below.
  void replaceAllScenes(std::unique_ptr<Scene> scene);
  void pushScene(std::unique_ptr<Scene> scene);
  void popScene();
  void end();
  bool hasEnded() const { return ended_; }
  Scene* runningScene() const;
  size_t sceneStackSize() const { return stack_.size(); }
  // Called after every scene change is applied (demo driver prints it).
  void setSceneChangedCallback(std::function<void(Scene*)> cb) { onSceneChanged_ = std::move(cb); }

  // ---- clock -----------------------------------------------------------
  void setAnimationInterval(double seconds) { interval_ = seconds; }
  double animationInterval() const { return interval_; }
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  // One frame: queued main-thread work, actions, timers, scene change, then drawing when a
  // renderer is attached. Does nothing while the animation is stopped.
  void mainLoop(float dt);
  double totalTime() const { return totalTime_; }
  uint64_t frameCount() const { return frames_; }
  // Runs fn on the main thread at the start of the next frame; safe from any thread.
  void runOnMainThread(std::function<void()> fn);
  // Asked first in every frame with its dt. While it returns true the game is held: no queued
  // work, actions, timers or scene changes run and the game clock stands still, but drawing
  // goes on. A host's full-screen ad pauses the game this way without touching its state.
  void setFrameGate(std::function<bool(float)> fn) { frameGate_ = std::move(fn); }
  const std::function<bool(float)>& frameGate() const { return frameGate_; }

  // ---- input -----------------------------------------------------------
  // Switches input dispatch off for `seconds` of game time. The switch back on is the
  // director's own timer, not the asking node's, so it comes whatever becomes of that node: a
  // scene change can never leave input off for good. An explicit switch in between wins.
  void holdInput(float seconds);

  // ---- screen ----------------------------------------------------------
  // The device's drawable size in pixels, as the platform reports it.
  void setFrameSize(Size pixels);
  Size frameSize() const { return frameSize_; }
  void setDesignResolution(Size points, FitPolicy policy);
  // A platform's flag may choose the fit over the game's choice.
  void setFitPolicy(FitPolicy policy) { policy_ = policy; }
  FitPolicy fitPolicy() const { return policy_; }
  // The logical window: the design size once set, else the frame size.
  Size winSize() const;
  // Where the design lies in the frame (pixels, origin bottom-left); the rest is bars.
  Rect viewportInFrame() const { return fitViewport(frameSize_, winSize(), policy_); }
  // Pixels per design point.
  float scaleX() const;
  float scaleY() const;
  // Converts a window point (pixels, origin top-left) to design space (origin bottom-left).
  Vec2 convertToGL(Vec2 viewPixels) const;
  // Whether a window point (pixels, origin top-left) falls on the design rather than a bar.
  bool isOnDesign(Vec2 viewPixels) const;
  void setDisplayStats(bool on) { displayStats_ = on; }

  // ---- services --------------------------------------------------------
  Scheduler& scheduler() { return scheduler_; }
  ActionManager& actionManager() { return actions_; }
  EventDispatcher& eventDispatcher() { return events_; }
  Resources& resources() { return resources_; }
  TextureCache& textureCache() { return textures_; }
  Random& random() { return random_; }
  AudioEngine& audio();
  void setAudio(AudioEngine* audio) { audio_ = audio; }
  Store& store();
  void setStore(Store* store) { store_ = store; }
  Renderer* renderer() const { return renderer_; }
  void setRenderer(Renderer* r);
  // Uploads now what a freshly built scene will draw: every cached image (with the rest of each
  // atlas page group in use) and the labels, particle images and targets under `root`. Scene
  // builders call it, so the scene's first frame uploads nothing. No-op without a renderer.
  void prepareTextures(Node* root = nullptr);
  // Draws the running scene through the attached renderer (the platform calls it after mainLoop).
  void drawScene();
  // Runs after the scene is drawn, for overlays a platform draws over the game.
  void setOverlay(std::function<void(Renderer&)> fn) { overlay_ = std::move(fn); }

 private:
  enum class Change { None, Run, Replace, ReplaceAll, Push, Pop };
  void applySceneChange();
  void refreshGraphOrder();

  Scheduler scheduler_;
  ActionManager actions_;
  EventDispatcher events_;
  Resources resources_;
  TextureCache textures_;
  Random random_;
  AudioEngine* audio_ = nullptr;
  std::unique_ptr<AudioEngine> fallbackAudio_;
  Store* store_ = nullptr;
  std::unique_ptr<Store> fallbackStore_;
  Renderer* renderer_ = nullptr;

  std::vector<std::unique_ptr<Scene>> stack_;
  struct Pending {
    Change change;
    std::unique_ptr<Scene> scene;
  };
  std::vector<Pending> pending_;
  std::function<void(Scene*)> onSceneChanged_;
  std::function<void(Renderer&)> overlay_;
  std::function<bool(float)> frameGate_;

  std::mutex queueMutex_;
  std::vector<std::function<void()>> queue_;

  double interval_ = 1.0 / 60.0;
  double totalTime_ = 0;
  uint64_t frames_ = 0;
  bool animating_ = true;
  bool ended_ = false;
  bool displayStats_ = false;
  Size frameSize_{768, 1024};
  Size design_{0, 0};
  FitPolicy policy_ = FitPolicy::ShowAll;
};

}  // namespace engine
