#pragma once
// Activity numbers 1..8 in menu order, and what each starts. Every menu turns a number into a
// scene through this one table.
#include <functional>
#include <memory>

#include "engine/node.h"

namespace salon {

struct ActivityEntry {
  int number;
  const char* name;
  const char* sceneClass;
  // Empty until the activity's scene exists; a menu then counts the play and stays put.
  std::function<std::unique_ptr<engine::Scene>()> factory;
  // What the activity's Next control stores in LEVELNO; 0: it has its own hand-over.
  int next;
};

const ActivityEntry* activityEntry(int number);
// The scene of activity n, or nothing for an unknown or not yet built activity.
std::unique_ptr<engine::Scene> makeActivityScene(int number);
// Persisted play counter key of activity n ("LevelPlay3").
std::string levelPlayKey(int number);

}  // namespace salon
