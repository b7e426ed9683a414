#include "activity/hand_indication.h"

#include "engine/action.h"
#include "engine/sprite.h"

namespace salon {

using namespace engine;

void HandIndication::build(Node* layer) {
  hand_ = layer->add(std::make_unique<Sprite>("HandIndication.png"), 100);
  hand_->setPosition(1000, 1000);
  // The fingertip is the image's top-left corner.
  hand_->setAnchorPoint({0, 1});
}

std::optional<Vec2> HandIndication::target(const std::vector<HintStep>& table, int step) {
  for (const HintStep& row : table) {
    if (row.step != step) continue;
    for (size_t i = 0; i < row.items->size(); ++i) {
      uint8_t o = (*row.items)[i]->opacity();
      bool pending = row.pending == HintStep::Pending::OpacityZero ? o == 0 : o == 255;
      if (pending) return (*row.targets)[i];
    }
    return std::nullopt;
  }
  return std::nullopt;
}

void HandIndication::display(const std::vector<HintStep>& table, int step, const std::vector<Vec2>& slots) {
  const HintStep* row = nullptr;
  for (const HintStep& r : table)
    if (r.step == step) row = &r;
  if (!row) return;
  auto goal = target(table, step);
  if (!goal) return;  // keeps whatever state it had
  Vec2 slot = slots[size_t(row->tool - 1)];
  hand_->stopAllActions();
  hand_->setOpacity(255);
  hand_->setRotation(0);
  hand_->setPosition(slot);
  hand_->runAction(act::forever(
      act::seq(act::moveTo(1.0f, *goal), act::delay(0.2f), act::moveTo(0.0f, slot), act::delay(0.2f))));
}

void HandIndication::hide() {
  hand_->stopAllActions();
  hand_->setOpacity(0);
}

}  // namespace salon
