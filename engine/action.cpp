/*
 * Turns frame times into node changes. start binds a node and resets progress, step adds up time
 * and calls update with progress, and the time a finished action did not use is returned so that a
 * composite can give it to the next part. Composites start, step and stop their own parts, and
 * check cancelled_ after each step because a callback inside a part may have cancelled the whole
 * action. stop clears the target, so anything that needs the node must run before it.
 */
#include "engine/action.h"

#include <cmath>

#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Time left over below this is float noise from summing 1/60 s frames, not real time.
constexpr double kEpsilon = 1e-6;
}  // namespace

void Action::start(Node* target) {
  target_ = target;
  cancelled_ = false;
}

void FiniteAction::start(Node* target) {
  Action::start(target);
  elapsed_ = 0;
  done_ = false;
}

double FiniteAction::step(double dt) {
  if (done_) return dt;
  elapsed_ += dt;
  // With a duration of 0.1 and 0.09 elapsed, a dt of 0.03 ends the action and hands back 0.02. A
  // zero duration finishes on its first step and hands back the whole dt.
  if (duration_ <= 0 || elapsed_ >= duration_ - kEpsilon) {
    double left = duration_ <= 0 ? elapsed_ : elapsed_ - duration_;
    done_ = true;
    update(1.0f);
    // Finishing within kEpsilon of the end can make left slightly negative, and negative time must
    // not reach the next part.
    return left > 0 ? left : 0;
  }
  update(float(elapsed_ / duration_));
  return 0;
}

// ---- moves ---------------------------------------------------------------

void MoveBy::start(Node* target) {
  FiniteAction::start(target);
  startPos_ = previousPos_ = target->position();
}

void MoveBy::update(float t) {
  if (!target_) return;
  // Fold in whatever moved the node since our last frame, so concurrent moves add up.
  Vec2 now = target_->position();
  // If another move shifted the node by 5 since the last frame, the start shifts by 5 too and this
  // move's own progress is unaffected. The first update folds in only what happened after start.
  startPos_ += now - previousPos_;
  Vec2 next = startPos_ + delta_ * t;
  target_->setPosition(next);
  previousPos_ = next;
}

void MoveTo::start(Node* target) {
  MoveBy::start(target);
  // Measured at start rather than at construction, so a MoveTo late in a Sequence sets out from
  // where the earlier parts left the node.
  delta_ = to_ - target->position();
}

void ScaleTo::start(Node* target) {
  FiniteAction::start(target);
  startX_ = target->scaleX();
  startY_ = target->scaleY();
}
void ScaleTo::update(float t) {
  if (target_) target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

void RotateTo::start(Node* target) {
  FiniteAction::start(target);
  start_ = std::fmod(target->rotation(), 360.0f);
  diff_ = end_ - start_;
  // Going from 350 to 10 gives -340, which becomes +20 below. fmod keeps the result strictly
  // within one turn either way, so a single correction by 360 is enough.
  diff_ = std::fmod(diff_, 360.0f);
  if (diff_ > 180) diff_ -= 360;
  if (diff_ < -180) diff_ += 360;
}
void RotateTo::update(float t) {
  if (target_) target_->setRotation(start_ + diff_ * t);
}

void RotateBy::start(Node* target) {
  FiniteAction::start(target);
  start_ = target->rotation();
}
void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * t);
}

void FadeTo::start(Node* target) {
  FiniteAction::start(target);
  start_ = target->opacity();
}
void FadeTo::update(float t) {
  // Worked out in float and rounded: fading from 255 to 0 gives 127.5 at t 0.5, which is set as
  // 128.
  if (target_) target_->setOpacity(uint8_t(std::lround(start_ + (float(end_) - start_) * t)));
}

// ---- animate -------------------------------------------------------------

Animate::Animate(std::vector<std::string> frames, float delay, bool restoreOriginal)
    : FiniteAction(delay * float(frames.size())), frames_(std::move(frames)), delay_(delay), restore_(restoreOriginal) {}

void Animate::start(Node* target) {
  FiniteAction::start(target);
  // No frame has index -1, so the first update sets a texture even when it is frame 0.
  shown_ = -1;
  if (auto* s = dynamic_cast<Sprite*>(target)) original_ = s->file();
}

void Animate::update(float t) {
  auto* s = dynamic_cast<Sprite*>(target_);
  if (!s || frames_.empty()) return;
  // Frame k shows from k*delay; the last frame holds at the end.
  int k = int(t * float(frames_.size()));
  // At t 1 the index equals the frame count, one past the end. With four frames, t 0.5 gives frame
  // 2 and t 1 is held at frame 3.
  if (k >= int(frames_.size())) k = int(frames_.size()) - 1;
  if (k != shown_) {
    s->setTexture(frames_[size_t(k)]);
    shown_ = k;
  }
}

// Restores the texture first, because the base stop clears the target it is set on.
void Animate::stop() {
  if (restore_ && !original_.empty())
    if (auto* s = dynamic_cast<Sprite*>(target_)) s->setTexture(original_);
  FiniteAction::stop();
}

// ---- instants ------------------------------------------------------------

void Place::update(float) {
  if (target_) target_->setPosition(pos_);
}

void CallFunc::update(float) {
  if (fn_) fn_();
}

// ---- sequence ------------------------------------------------------------

Sequence::Sequence(std::vector<ActionPtr> parts) : FiniteAction(0), parts_(std::move(parts)) {
  float total = 0;
  for (auto& p : parts_) total += p->duration();
  // step never reads this total; an enclosing Sequence, Repeat or EaseAction does.
  duration_ = total;
}

void Sequence::start(Node* target) {
  FiniteAction::start(target);
  index_ = 0;
  partStarted_ = false;
}

// Runs as many parts as dt covers, so several instants and short parts can finish in one frame. An
// empty sequence returns dt untouched.
double Sequence::step(double dt) {
  Node* target = target_;
  while (index_ < parts_.size()) {
    FiniteAction* part = parts_[index_].get();
    if (!partStarted_) {
      part->start(target);
      partStarted_ = true;
    }
    dt = part->step(dt);
    // This must come before the next start, which would clear that part's cancelled flag and run
    // it. The current part stays marked as started, so stop still reaches it.
    if (cancelled_) return 0;  // a callback stopped us
    if (!part->isDone()) return 0;
    part->stop();
    ++index_;
    partStarted_ = false;
  }
  return dt;
}

void Sequence::update(float t) {
  // Eased as a whole: play the parts by proportion of total time.
  double at = double(t) * duration_;
  double acc = 0;
  for (auto& p : parts_) {
    double d = p->duration();
    // With parts of 1 and 3 seconds, t 0.5 means 2 seconds in: the first part gets 1 and the
    // second gets a third.
    double local = d > 0 ? std::clamp((at - acc) / d, 0.0, 1.0) : (at >= acc ? 1.0 : 0.0);
    if (at >= acc || d <= 0) {
      // A null target marks a part that has not been started.
      if (p->target() == nullptr) p->start(target_);
      p->update(float(local));
    }
    acc += d;
  }
}

void Sequence::stop() {
  // Parts before index_ were already stopped by step, and later ones were never started by it.
  if (index_ < parts_.size() && partStarted_) parts_[index_]->stop();
  FiniteAction::stop();
}

void Sequence::onCancel() {
  for (auto& p : parts_) p->cancel();
}

// ---- repeat --------------------------------------------------------------

Repeat::Repeat(ActionPtr inner, uint32_t times) : FiniteAction(0), inner_(std::move(inner)), times_(times) {
  duration_ = float(double(inner_->duration()) * times_);
}

void Repeat::start(Node* target) {
  FiniteAction::start(target);
  count_ = 0;
  // Zero times is done before the inner action starts, so step returns the full dt.
  done_ = times_ == 0;
  if (!done_) inner_->start(target);
}

// Reuses one inner action, restarting it for each run. With an inner duration of 0.1 and runs to
// spare, a dt of 0.25 completes two runs and puts 0.05 into the third.
double Repeat::step(double dt) {
  if (done_) return dt;
  bool zeroLengthRun = false;
  while (true) {
    dt = inner_->step(dt);
    if (cancelled_) return 0;
    if (!inner_->isDone()) return 0;
    inner_->stop();
    ++count_;
    if (count_ >= times_) {
      done_ = true;
      return dt;
    }
    // An instant inner action repeats once per frame, so a huge count cannot hang a frame.
    if (inner_->duration() <= 0) {
      if (zeroLengthRun) {
        inner_->start(target_);
        return 0;
      }
      // The first instant run in a step only sets this flag, so the loop goes round once more
      // before it returns.
      zeroLengthRun = true;
    }
    inner_->start(target_);
    // The next run is already started and waits for the next frame's time.
    if (dt <= 0 && inner_->duration() > 0) return 0;
  }
}

void Repeat::stop() {
  inner_->stop();
  FiniteAction::stop();
}

RepeatForever::RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}

void RepeatForever::start(Node* target) {
  Action::start(target);
  inner_->start(target);
}

// Works like Repeat::step without a count. It returns 0 on every path, as it never finishes and
// has no time to hand on.
double RepeatForever::step(double dt) {
  bool zeroLengthRun = false;
  while (true) {
    dt = inner_->step(dt);
    if (cancelled_) return 0;
    if (!inner_->isDone()) return 0;
    inner_->stop();
    inner_->start(target_);
    if (inner_->duration() <= 0) {
      if (zeroLengthRun) return 0;
      zeroLengthRun = true;
    }
    if (dt <= 0 && inner_->duration() > 0) return 0;
  }
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

// ---- eases ---------------------------------------------------------------

namespace ease {

// Goes past 1 before settling, about 1.09 at t 0.5, so the eased action overshoots its end and
// comes back.
float backOut(float t) {
  const float s = 1.70158f;
  t -= 1;
  return t * t * ((s + 1) * t + s) + 1;
}

// Four parabolas that meet at 1; after the first rise the dips reach 0.75, 0.9375 and 0.984375.
static float bounceOut(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float bounceInOut(float t) {
  // The first half is bounceOut mirrored and halved, and both halves meet at 0.5.
  if (t < 0.5f) return (1 - bounceOut(1 - t * 2)) * 0.5f;
  return bounceOut(t * 2 - 1) * 0.5f + 0.5f;
}

float elasticOut(float t, float period) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  // Shifting by a quarter period makes the sine -1 at t 0, so the curve leaves from 0 without a
  // jump.
  float s = period / 4;
  return float(std::pow(2.0, -10.0 * t) * std::sin((t - s) * 2 * kPi / period) + 1);
}

}  // namespace ease

// The base is initialised first, so the duration is read before inner is moved away.
EaseAction::EaseAction(ActionPtr inner, std::function<float(float)> curve)
    : FiniteAction(inner->duration()), inner_(std::move(inner)), curve_(std::move(curve)) {}

void EaseAction::start(Node* target) {
  FiniteAction::start(target);
  inner_->start(target);
}

// Bypasses the inner action's step, so its own elapsed time and done flag do not advance; this
// action's clock decides when it ends.
void EaseAction::update(float t) { inner_->update(curve_(t)); }

void EaseAction::stop() {
  inner_->stop();
  FiniteAction::stop();
}

}  // namespace engine
