#include "engine/scheduler.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/node.h"

namespace engine {

namespace {
// Sums of 1/60 s frames carry float noise; a timer due within this much counts as due, so a
// 0.6 s timer fires on frame 36 and 60 s of frames give exactly 100 runs.
constexpr double kEpsilon = 1e-5;
}  // namespace

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval,
                         uint32_t repeat, float delay) {
  for (auto& t : timers_) {
    if (!t->dead && t->target == target && t->key == key) {
      // Same key again: keep the timer's clock running, take the new settings.
      t->fn = std::move(fn);
      t->interval = interval;
      t->repeat = repeat;
      t->delay = delay;
      return;
    }
  }
  auto t = std::make_unique<Timer>();
  t->target = target;
  t->key = key;
  t->fn = std::move(fn);
  t->interval = interval < 0 ? 0 : interval;
  t->delay = delay < 0 ? 0 : delay;
  t->repeat = repeat;
  t->useDelay = delay > 0;
  t->paused = target ? !target->isRunning() : false;
  timers_.push_back(std::move(t));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
  for (auto& t : timers_)
    if (!t->dead && t->target == target && t->key == key) t->dead = true;
}

void Scheduler::unscheduleAll(Node* target) {
  for (auto& t : timers_)
    if (t->target == target) t->dead = true;
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  for (auto& t : timers_)
    if (!t->dead && t->target == target && t->key == key) return true;
  return false;
}

void Scheduler::setPaused(Node* target, bool paused) {
  for (auto& t : timers_)
    if (t->target == target) t->paused = paused;
}

size_t Scheduler::timerCount() const {
  return size_t(std::count_if(timers_.begin(), timers_.end(), [](auto& t) { return !t->dead; }));
}

void Scheduler::update(float dt) {
  updating_ = true;
  // Timers added by callbacks wait for the next frame.
  size_t n = timers_.size();
  for (size_t i = 0; i < n; ++i) {
    Timer* t = timers_[i].get();
    if (t->dead || t->paused) continue;
    t->elapsed += dt;
    auto fire = [&](double amount) {
      ++t->runs;
      // Copy: the callback may replace or remove this very timer.
      auto fn = t->fn;
      fn(float(amount));
    };
    auto exhausted = [&] { return t->repeat != kRepeatForever && t->runs > uint64_t(t->repeat); };
    if (t->useDelay) {
      if (t->elapsed + kEpsilon < t->delay) continue;
      t->useDelay = false;
      t->elapsed -= t->delay;
      fire(t->delay);
      if (t->dead) continue;
      if (exhausted()) {
        t->dead = true;
        continue;
      }
    }
    if (t->interval <= 0) {
      // Every frame; a once-only timer without delay fires on the next frame.
      fire(t->elapsed);
      t->elapsed = 0;
      if (!t->dead && exhausted()) t->dead = true;
      continue;
    }
    while (!t->dead && !t->paused && t->elapsed + kEpsilon >= t->interval) {
      t->elapsed -= t->interval;
      fire(t->interval);
      if (t->dead) break;
      if (exhausted()) {
        t->dead = true;
        break;
      }
    }
  }
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](auto& t) { return t->dead; }), timers_.end());
  updating_ = false;
}

// ---- actions -------------------------------------------------------------

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::find(const Node* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() ? nullptr : it->second;
}

Action* ActionManager::add(Node* target, std::unique_ptr<Action> action, bool paused) {
  Entry* e = find(target);
  if (!e) {
    entries_.push_back(std::make_unique<Entry>());
    e = entries_.back().get();
    e->target = target;
    e->paused = paused;
    byTarget_[target] = e;
  }
  Action* raw = action.get();
  action->start(target);
  e->actions.push_back(std::move(action));
  return raw;
}

void ActionManager::retire(std::unique_ptr<Action>& slot) {
  if (!slot) return;
  slot->cancel();
  // An action may be removed from inside its own step; keep it alive until the frame ends.
  if (updating_)
    graveyard_.push_back(std::move(slot));
  else
    slot.reset();
}

void ActionManager::remove(Action* action) {
  if (!action) return;
  for (auto& e : entries_)
    for (auto& a : e->actions)
      if (a.get() == action) {
        retire(a);
        return;
      }
}

void ActionManager::removeByTag(Node* target, int tag) {
  if (Entry* e = find(target))
    for (auto& a : e->actions)
      if (a && a->tag() == tag) {
        retire(a);
        return;
      }
}

Action* ActionManager::byTag(const Node* target, int tag) const {
  if (Entry* e = find(target))
    for (auto& a : e->actions)
      if (a && a->tag() == tag) return a.get();
  return nullptr;
}

void ActionManager::removeAll(Node* target) {
  Entry* e = find(target);
  if (!e) return;
  for (auto& a : e->actions) retire(a);
  e->actions.clear();
  if (!updating_) {
    byTarget_.erase(target);
    entries_.erase(std::find_if(entries_.begin(), entries_.end(), [&](auto& p) { return p.get() == e; }));
  } else {
    e->dead = true;
    byTarget_.erase(target);
  }
}

size_t ActionManager::count(const Node* target) const {
  Entry* e = find(target);
  if (!e) return 0;
  return size_t(std::count_if(e->actions.begin(), e->actions.end(), [](auto& a) { return a != nullptr; }));
}

void ActionManager::setPaused(Node* target, bool paused) {
  if (Entry* e = find(target)) e->paused = paused;
}

void ActionManager::update(float dt) {
  updating_ = true;
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry* e = entries_[i].get();
    if (e->dead || e->paused) continue;
    // Actions added during this frame start next frame.
    size_t m = e->actions.size();
    for (size_t j = 0; j < m && !e->dead; ++j) {
      Action* a = e->actions[j].get();
      if (!a) continue;
      a->step(dt);
      if (e->dead) break;
      // The slot may have been retired (and even refilled) during the step.
      if (j < e->actions.size() && e->actions[j].get() == a && a->isDone()) {
        a->stop();
        e->actions[j].reset();
      }
    }
  }
  updating_ = false;
  graveyard_.clear();
  for (auto& e : entries_)
    e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [&](auto& e) {
                                  if (e->dead) return true;
                                  if (e->actions.empty()) {
                                    byTarget_.erase(e->target);
                                    return true;
                                  }
                                  return false;
                                }),
                 entries_.end());
}

}  // namespace engine
