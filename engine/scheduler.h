#pragma once
// Per-target timers and the action manager. Targets that are not running are paused.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class Scheduler {
 public:
  void schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval,
                uint32_t repeat, float delay);
  void unschedule(Node* target, const std::string& key);
  void unscheduleAll(Node* target);
  bool isScheduled(const Node* target, const std::string& key) const;
  void setPaused(Node* target, bool paused);
  void update(float dt);
  size_t timerCount() const;

 private:
  struct Timer {
    Node* target;
    std::string key;
    std::function<void(float)> fn;
    double interval, delay;
    uint32_t repeat;     // extra runs after the first; kRepeatForever = endless
    uint64_t runs = 0;
    double elapsed = 0;
    bool useDelay;
    bool paused;
    bool dead = false;
  };
  std::vector<std::unique_ptr<Timer>> timers_;
  bool updating_ = false;
};

class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  Action* add(Node* target, std::unique_ptr<Action> action, bool paused);
  void remove(Action* action);
  void removeByTag(Node* target, int tag);
  // The target's running action with this tag, or null.
  Action* byTag(const Node* target, int tag) const;
  void removeAll(Node* target);
  size_t count(const Node* target) const;
  void setPaused(Node* target, bool paused);
  void update(float dt);

 private:
  struct Entry {
    Node* target;
    std::vector<std::unique_ptr<Action>> actions;
    bool paused;
    bool dead = false;
  };
  Entry* find(const Node* target) const;
  void retire(std::unique_ptr<Action>& slot);
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<const Node*, Entry*> byTarget_;
  std::vector<std::unique_ptr<Action>> graveyard_;
  bool updating_ = false;
};

}  // namespace engine
