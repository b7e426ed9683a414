#include "activities/view1_hand_cleaning.h"

namespace salon {

std::unique_ptr<View1_HandCleaning> View1_HandCleaning::create() {
  auto layer = std::unique_ptr<View1_HandCleaning>(new View1_HandCleaning());
  if (!layer->build()) return nullptr;
  return layer;
}

std::unique_ptr<engine::Scene> View1_HandCleaning::scene() { return sceneWith<View1_HandCleaning>(); }

}  // namespace salon
