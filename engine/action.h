#pragma once
// Timed actions run on nodes by the director's action manager.
//
// Every action is stepped with the frame's delta time. A finite action that finishes inside a
// frame hands the unused time on (a Sequence starts its next part with it), so chains of short
// actions keep exact timing at 60 fps.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;

class Action {
 public:
  virtual ~Action() = default;
  // Binds the action to its node and resets its progress; called again when a Repeat restarts it.
  virtual void start(Node* target);
  // Advances by dt seconds; returns the part of dt left over after the action finished (0 otherwise).
  virtual double step(double dt) = 0;
  virtual bool isDone() const = 0;
  virtual void stop() { target_ = nullptr; }
  // Set when the action is removed from its node mid-step, so composites stop running parts.
  void cancel() { cancelled_ = true; onCancel(); }
  bool isCancelled() const { return cancelled_; }
  Node* target() const { return target_; }
  int tag() const { return tag_; }
  void setTag(int t) { tag_ = t; }

 protected:
  virtual void onCancel() {}
  Node* target_ = nullptr;
  bool cancelled_ = false;
  int tag_ = -1;
};

// Runs for a fixed duration; update(t) receives progress 0..1.
class FiniteAction : public Action {
 public:
  explicit FiniteAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
  void start(Node* target) override;
  double step(double dt) override;
  bool isDone() const override { return done_; }
  float duration() const { return duration_; }
  virtual void update(float t) = 0;

 protected:
  float duration_;
  double elapsed_ = 0;
  bool done_ = false;
};

using ActionPtr = std::unique_ptr<FiniteAction>;

// ---- interval actions ----------------------------------------------------

// Relative move. Several moves on one node add up: each applies the change since its last frame.
class MoveBy : public FiniteAction {
 public:
  MoveBy(float duration, Vec2 delta) : FiniteAction(duration), delta_(delta) {}
  void start(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 delta_;
  Vec2 startPos_, previousPos_;
};

class MoveTo : public MoveBy {
 public:
  MoveTo(float duration, Vec2 to) : MoveBy(duration, {}), to_(to) {}
  void start(Node* target) override;

 private:
  Vec2 to_;
};

class ScaleTo : public FiniteAction {
 public:
  ScaleTo(float duration, float s) : ScaleTo(duration, s, s) {}
  ScaleTo(float duration, float sx, float sy) : FiniteAction(duration), endX_(sx), endY_(sy) {}
  void start(Node* target) override;
  void update(float t) override;

 private:
  float endX_, endY_, startX_ = 1, startY_ = 1;
};

// Turns the short way round to an absolute angle (degrees, clockwise).
class RotateTo : public FiniteAction {
 public:
  RotateTo(float duration, float deg) : FiniteAction(duration), end_(deg) {}
  void start(Node* target) override;
  void update(float t) override;

 private:
  float end_, start_ = 0, diff_ = 0;
};

// Turns by an angle relative to wherever the node is when the action starts.
class RotateBy : public FiniteAction {
 public:
  RotateBy(float duration, float deg) : FiniteAction(duration), delta_(deg) {}
  void start(Node* target) override;
  void update(float t) override;

 private:
  float delta_, start_ = 0;
};

class FadeTo : public FiniteAction {
 public:
  FadeTo(float duration, uint8_t opacity) : FiniteAction(duration), end_(opacity) {}
  void start(Node* target) override;
  void update(float t) override;

 private:
  uint8_t end_, start_ = 0;
};

class DelayTime : public FiniteAction {
 public:
  explicit DelayTime(float duration) : FiniteAction(duration) {}
  void update(float) override {}
};

// Re-textures a sprite through a list of image files, `delay` seconds per frame.
class Animate : public FiniteAction {
 public:
  Animate(std::vector<std::string> frames, float delay, bool restoreOriginal = false);
  void start(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  std::vector<std::string> frames_;
  float delay_;
  bool restore_;
  int shown_ = -1;
  std::string original_;
};

// ---- instant actions -----------------------------------------------------

class Place : public FiniteAction {
 public:
  explicit Place(Vec2 p) : FiniteAction(0), pos_(p) {}
  void update(float) override;

 private:
  Vec2 pos_;
};

class CallFunc : public FiniteAction {
 public:
  explicit CallFunc(std::function<void()> fn) : FiniteAction(0), fn_(std::move(fn)) {}
  void update(float) override;

 private:
  std::function<void()> fn_;
};

// ---- composites ----------------------------------------------------------

class Sequence : public FiniteAction {
 public:
  explicit Sequence(std::vector<ActionPtr> parts);
  void start(Node* target) override;
  double step(double dt) override;
  bool isDone() const override { return index_ >= parts_.size(); }
  void update(float t) override;  // only used when eased as a whole
  void stop() override;

 protected:
  void onCancel() override;

 private:
  std::vector<ActionPtr> parts_;
  size_t index_ = 0;
  bool partStarted_ = false;
};

// Runs the inner action `times` times; times is an unsigned 32-bit count, 0 finishes at once.
class Repeat : public FiniteAction {
 public:
  Repeat(ActionPtr inner, uint32_t times);
  void start(Node* target) override;
  double step(double dt) override;
  bool isDone() const override { return done_; }
  void update(float) override {}
  void stop() override;
  uint32_t timesDone() const { return count_; }

 protected:
  void onCancel() override { inner_->cancel(); }

 private:
  ActionPtr inner_;
  uint32_t times_;
  uint32_t count_ = 0;
};

class RepeatForever : public Action {
 public:
  explicit RepeatForever(ActionPtr inner);
  void start(Node* target) override;
  double step(double dt) override;
  bool isDone() const override { return false; }
  void stop() override;

 protected:
  void onCancel() override { inner_->cancel(); }

 private:
  ActionPtr inner_;
};

// ---- eases ---------------------------------------------------------------

namespace ease {
float backOut(float t);
float bounceInOut(float t);
float elasticOut(float t, float period);
}  // namespace ease

// Wraps an interval action and feeds it eased progress.
class EaseAction : public FiniteAction {
 public:
  EaseAction(ActionPtr inner, std::function<float(float)> curve);
  void start(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  ActionPtr inner_;
  std::function<float(float)> curve_;
};

// ---- short constructors for readable action chains -----------------------

namespace act {
inline ActionPtr moveTo(float d, Vec2 p) { return std::make_unique<MoveTo>(d, p); }
inline ActionPtr moveBy(float d, Vec2 p) { return std::make_unique<MoveBy>(d, p); }
inline ActionPtr place(Vec2 p) { return std::make_unique<Place>(p); }
inline ActionPtr scaleTo(float d, float s) { return std::make_unique<ScaleTo>(d, s); }
inline ActionPtr scaleTo(float d, float sx, float sy) { return std::make_unique<ScaleTo>(d, sx, sy); }
inline ActionPtr rotateTo(float d, float deg) { return std::make_unique<RotateTo>(d, deg); }
inline ActionPtr rotateBy(float d, float deg) { return std::make_unique<RotateBy>(d, deg); }
inline ActionPtr fadeTo(float d, uint8_t o) { return std::make_unique<FadeTo>(d, o); }
inline ActionPtr delay(float d) { return std::make_unique<DelayTime>(d); }
inline ActionPtr call(std::function<void()> fn) { return std::make_unique<CallFunc>(std::move(fn)); }
inline ActionPtr animate(std::vector<std::string> frames, float delay) {
  return std::make_unique<Animate>(std::move(frames), delay);
}
inline ActionPtr repeat(ActionPtr a, uint32_t times) { return std::make_unique<Repeat>(std::move(a), times); }
inline std::unique_ptr<Action> forever(ActionPtr a) { return std::make_unique<RepeatForever>(std::move(a)); }
inline ActionPtr backOut(ActionPtr a) { return std::make_unique<EaseAction>(std::move(a), ease::backOut); }
inline ActionPtr bounceInOut(ActionPtr a) { return std::make_unique<EaseAction>(std::move(a), ease::bounceInOut); }
inline ActionPtr elasticOut(ActionPtr a, float period) {
  return std::make_unique<EaseAction>(std::move(a), [period](float t) { return ease::elasticOut(t, period); });
}
template <class... A>
ActionPtr seq(A&&... parts) {
  std::vector<ActionPtr> v;
  (v.push_back(std::forward<A>(parts)), ...);
  return std::make_unique<Sequence>(std::move(v));
}
}  // namespace act

}  // namespace engine
