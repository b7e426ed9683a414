#pragma once
// The activity selection: a scrolling list of the eight activity buttons over a panel, each with
// a NEW tag until its activity has been started once. A button counts a play and starts its
// activity. The back key does nothing here.
#include <memory>

#include "engine/node.h"
#include "menus/activity_menu.h"

namespace engine {
class Button;
class ScrollView;
class Sprite;
enum class TouchEventType;
enum class ScrollEventType;
}  // namespace engine

namespace salon {

class LevelScreen_New : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> scene();
  static std::unique_ptr<LevelScreen_New> create();

  void onEnter() override;
  void OnButtonClick(engine::Button* sender, engine::TouchEventType type);
  void color_testScroll(engine::ScrollView* sender, engine::ScrollEventType type);

  // Positions of the buttons in the list's inner container, activity 1 to 8.
  static const ActivitySlots kSlots;

  engine::ScrollView* list() const { return list_; }
  engine::Button* button(int n) const { return buttons_[size_t(n - 1)].button; }
  engine::Sprite* newTag(int n) const { return buttons_[size_t(n - 1)].newTag; }
  engine::Sprite* knob() const { return knob_; }
  bool chosen() const { return chosen_; }

 private:
  LevelScreen_New() = default;
  bool init();

  engine::Sprite* background_ = nullptr;
  engine::Sprite* panel_ = nullptr;
  engine::Sprite* track_ = nullptr;
  engine::Sprite* knob_ = nullptr;
  engine::ScrollView* list_ = nullptr;
  ActivityButtons buttons_{};
  engine::Vec2 touch_;
  bool chosen_ = false;
};

}  // namespace salon
