#pragma once
// The pointing hand that shows, while no tool is held, where the lit tool goes next.
#include <optional>
#include <vector>

#include "engine/geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace salon {

// One row of an activity's hint table: the step's tool, the items searched in order, when an
// item still needs treating, and where the hand points for it.
struct HintStep {
  enum class Pending { OpacityZero, OpacityFull };
  int step;
  int tool;  // its slot is where the hand starts
  const std::vector<engine::Sprite*>* items;
  Pending pending;
  const std::vector<engine::Vec2>* targets;  // same index as items
};

class HandIndication {
 public:
  void build(engine::Node* layer);
  // Starts the hint for `step` from `slot`, or does nothing when nothing is left to point at.
  void display(const std::vector<HintStep>& table, int step, const std::vector<engine::Vec2>& slots);
  void hide();
  engine::Sprite* sprite() const { return hand_; }
  // Where the hint of `step` would point now (the autoplay player follows it too).
  static std::optional<engine::Vec2> target(const std::vector<HintStep>& table, int step);

 private:
  engine::Sprite* hand_ = nullptr;
};

}  // namespace salon
