/*
 * Owns the scene stack and drives each frame of the game. Scene requests collect in a pending
 * list, and mainLoop applies them once the frame's queued work, actions and timers have run, so a
 * scene is not destroyed while its own callback is still executing. Drawing is a separate call
 * that shows the top scene only. Services such as audio and the store are borrowed when set and
 * otherwise made on first use. The lower half maps between window pixels and design points, all of
 * it through fitViewport.
 */
#include "engine/director.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio.h"
#include "engine/draw_cache.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/render_texture.h"
#include "engine/renderer.h"
#include "engine/store.h"

namespace engine {

namespace {
Director* gDirector = nullptr;
}

Director& Director::instance() {
  assert(gDirector && "no director");
  return *gDirector;
}
bool Director::exists() { return gDirector != nullptr; }

// The cache is built on resources_, which must stay declared before textures_ in the class so that
// it is constructed first.
Director::Director() : textures_(resources_) {
  assert(!gDirector && "one director at a time");
  gDirector = this;
  events_.setGraphRoot([this] { refreshGraphOrder(); });
  // True from the moment a change is queued until applySceneChange takes the list.
  events_.setHeldWhile([this] { return !pending_.empty(); });
}

Director::~Director() {
  // Scenes go while the director still exists, so their nodes can unregister.
  pending_.clear();
  while (!stack_.empty()) {
    if (stack_.back()->isRunning()) stack_.back()->onExit();
    stack_.pop_back();
  }
  textures_.purge();
  gDirector = nullptr;
}

AudioEngine& Director::audio() {
  if (audio_) return *audio_;
  if (!fallbackAudio_) fallbackAudio_ = std::make_unique<RecordingAudio>();
  return *fallbackAudio_;
}

Store& Director::store() {
  if (store_) return *store_;
  if (!fallbackStore_) fallbackStore_ = std::make_unique<Store>(Store::defaultDir("salon"));
  return *fallbackStore_;
}

void Director::setRenderer(Renderer* r) {
  renderer_ = r;
  textures_.setDecodeOnLoad(r != nullptr);
  int side = r ? r->maxTextureSide() : 0;
  // A renderer can only lower the limit: an unknown side (0 or less) or a larger one leaves
  // kMaxTextureSide.
  textures_.setMaxSide(side > 0 && side < kMaxTextureSide ? side : kMaxTextureSide);
}

Scene* Director::runningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

void Director::runWithScene(std::unique_ptr<Scene> scene) {
  pending_.push_back({Change::Run, std::move(scene)});
  // The first scene starts at once so its build and first frame line up.
  if (stack_.empty()) applySceneChange();
}
void Director::replaceScene(std::unique_ptr<Scene> scene) { pending_.push_back({Change::Replace, std::move(scene)}); }
void Director::replaceAllScenes(std::unique_ptr<Scene> scene) {
  pending_.push_back({Change::ReplaceAll, std::move(scene)});
}
void Director::pushScene(std::unique_ptr<Scene> scene) {
  // One popup at a time from one frame: two things asking for a popup together (a tap and a
  // timer, two buttons) would stack the second over the first, out of reach of the child.
  if (!pending_.empty() && pending_.back().change == Change::Push) {
    // The dropped scene is destroyed with the parameter and never gets onEnter, so a caller must
    // not keep a raw pointer to it. Only the last pending entry is looked at: push, pop, push
    // queues all three.
    log::warnOnce("two scenes pushed in one frame: the second is dropped");
    return;
  }
  pending_.push_back({Change::Push, std::move(scene)});
}
void Director::popScene() { pending_.push_back({Change::Pop, nullptr}); }
void Director::end() { ended_ = true; }

void Director::applySceneChange() {
  // Changes asked for in one frame apply in order.
  std::vector<Pending> todo;
  // Emptied before the loop, so a change asked for from an onEnter or onExit below lands in a
  // fresh list and waits for the next frame instead of growing the vector being walked.
  todo.swap(pending_);
  for (auto& p : todo) {
    switch (p.change) {
      case Change::Run:
      case Change::Replace: {
        if (!p.scene) break;
        if (!stack_.empty()) {
          // Taken off the stack before onExit, and destroyed before the new scene enters, so the
          // two never run together.
          std::unique_ptr<Scene> old = std::move(stack_.back());
          stack_.pop_back();
          if (old->isRunning()) old->onExit();
          old.reset();
        }
        stack_.push_back(std::move(p.scene));
        stack_.back()->onEnter();
        break;
      }
      case Change::ReplaceAll:
        if (!p.scene) break;
        // Top first, as a pop would take them; only the top one is still running.
        while (!stack_.empty()) {
          std::unique_ptr<Scene> old = std::move(stack_.back());
          stack_.pop_back();
          if (old->isRunning()) old->onExit();
          old.reset();
        }
        stack_.push_back(std::move(p.scene));
        stack_.back()->onEnter();
        break;
      case Change::Push:
        if (!p.scene) break;
        // The covered scene stays on the stack, merely exited. A later pop calls its onEnter
        // again, so a scene's onEnter has to bear being run more than once.
        if (!stack_.empty() && stack_.back()->isRunning()) stack_.back()->onExit();
        stack_.push_back(std::move(p.scene));
        stack_.back()->onEnter();
        break;
      case Change::Pop:
        // The last scene is not removed: it stays on the stack and can still be drawn, while
        // mainLoop returns early from the next call on.
        if (stack_.size() <= 1) {
          // Popping the last scene ends the game.
          ended_ = true;
          break;
        }
        {
          std::unique_ptr<Scene> old = std::move(stack_.back());
          stack_.pop_back();
          if (old->isRunning()) old->onExit();
          old.reset();
        }
        stack_.back()->onEnter();
        break;
      case Change::None:
        break;
    }
    if (onSceneChanged_) onSceneChanged_(runningScene());
  }
  // Images now come from the running screen's pages; what the scenes that went used alone goes.
  textures_.setAtlasGroup(runningScene() ? runningScene()->atlasGroup() : std::string());
  // Paused scenes count too, since a pop re-enters them without rebuilding. The list has to be
  // handed over before the purge.
  std::vector<std::string> alive;
  for (auto& s : stack_) alive.push_back(s->atlasGroup());
  textures_.holdGroups(alive);
  textures_.purge();
}

void Director::holdInput(float seconds) {
  static const std::string kKey = "director.inputHold";
  events_.setEnabled(false);
  // Read after the switch off above, so that the director's own switch is not mistaken for
  // somebody else's.
  uint64_t stamp = events_.switchCount();
  // A new hold replaces the running one, even if it ends sooner: 2 seconds asked for at time 0,
  // then 0.5 at time 1, gives input back at 1.5.
  scheduler_.unschedule(nullptr, kKey);
  scheduler_.schedule(
      nullptr, kKey,
      [this, stamp](float) {
        if (events_.switchCount() == stamp) events_.setEnabled(true);
      },
      0, 0, seconds);
}

void Director::runOnMainThread(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  queue_.push_back(std::move(fn));
}

void Director::mainLoop(float dt) {
  if (!animating_ || ended_) return;
  if (frameGate_ && frameGate_(dt)) return;
  {
    std::vector<std::function<void()>> work;
    {
      // The lock covers only the swap. Work that itself calls runOnMainThread would otherwise
      // deadlock on the mutex; as it is, what it adds runs next frame.
      std::lock_guard<std::mutex> lock(queueMutex_);
      work.swap(queue_);
    }
    for (auto& fn : work) fn();
  }
  actions_.update(dt);
  scheduler_.update(dt);
  // Comes after actions and timers, so a change either of them asks for takes effect within the
  // same frame.
  if (!pending_.empty()) applySceneChange();
  audio().update();
  totalTime_ += dt;
  ++frames_;
}

void Director::refreshGraphOrder() {
  uint64_t counter = 0;
  for (auto& s : stack_) s->assignGraphOrder(counter);
}

void Director::prepareTextures(Node* root) {
  if (!renderer_) return;
  textures_.prepare(*renderer_);
  // What is not in the cache: rasterised text, inline particle images, off-screen targets.
  std::function<void(Node*)> walk = [&](Node* n) {
    // Visibility is not checked, so nodes still hidden are prepared as well.
    if (auto* l = dynamic_cast<Label*>(n)) renderer_->prepare(l->texture().get());
    if (auto* p = dynamic_cast<ParticleSystem*>(n); p && p->texture()) renderer_->prepare(p->texture().get());
    if (auto* t = dynamic_cast<RenderTexture*>(n)) renderer_->prepare(t->texture().get());
    for (Node* c : n->children()) walk(c);
  };
  if (root) walk(root);
}

void Director::drawScene() {
  if (!renderer_ || stack_.empty()) return;
  renderer_->clear(Color4F{0, 0, 0, 1});
  DrawCache::drawScene(*renderer_, *stack_.back());
  if (overlay_) overlay_(*renderer_);
  renderer_->flush();
}

void Director::setFrameSize(Size pixels) {
  frameSize_ = pixels;
  // Goes through winSize because a design size, once set, outranks the frame's.
  events_.setViewHeight(winSize().height);
}

void Director::setDesignResolution(Size points, FitPolicy policy) {
  design_ = points;
  policy_ = policy;
  events_.setViewHeight(points.height);
}

Size Director::winSize() const { return design_.width > 0 ? design_ : frameSize_; }
float Director::scaleX() const { return viewportInFrame().size.width / winSize().width; }
float Director::scaleY() const { return viewportInFrame().size.height / winSize().height; }

// Points on a bar are not clamped; they come out beyond the design's edges, for instance with a
// negative x left of it.
Vec2 Director::convertToGL(Vec2 view) const {
  Rect vp = viewportInFrame();
  float fromBottom = frameSize_.height - view.y;
  return {(view.x - vp.minX()) / scaleX(), (fromBottom - vp.minY()) / scaleY()};
}

bool Director::isOnDesign(Vec2 view) const {
  Rect vp = viewportInFrame();
  // Flipping y swaps which end is open: in a 1024 high frame without bars, y 0 gives 1024, which
  // is inside, and y 1024 gives 0, which is not.
  float fromBottom = frameSize_.height - view.y;
  // Half-open, as pixels are: a frame 576 wide has pixels 0 to 575.
  return view.x >= vp.minX() && view.x < vp.maxX() && fromBottom > vp.minY() && fromBottom <= vp.maxY();
}

Rect fitViewport(Size frame, Size design, FitPolicy policy) {
  float fw = std::max(1.0f, frame.width), fh = std::max(1.0f, frame.height);
  if (policy == FitPolicy::ExactFit || design.width <= 0 || design.height <= 0) return Rect(0, 0, fw, fh);
  // The tighter axis decides. A 640 by 960 design in a 768 by 1024 frame gets min(1.2, 1.067), so
  // it is 683 by 1024 and starts at x 42, the odd spare pixel going to the right.
  float k = std::min(fw / design.width, fh / design.height);
  float w = std::clamp(std::round(design.width * k), 1.0f, fw), h = std::clamp(std::round(design.height * k), 1.0f, fh);
  return Rect(std::floor((fw - w) / 2), std::floor((fh - h) / 2), w, h);
}

}  // namespace engine
