#pragma once
// The activity-choice popup, pushed over a running activity by its exit control: the eight
// activities in a scrolling panel, the least played first, a close button and more games.
// Choosing starts that activity; closing pops back to the paused activity, untouched.
#include <memory>

#include "engine/node.h"
#include "menus/activity_menu.h"

namespace engine {
class Button;
class ScrollView;
class Sprite;
struct Touch;
enum class TouchEventType;
enum class ScrollEventType;
}  // namespace engine

namespace salon {

class PlayArea_NewScreen : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> scene();
  static std::unique_ptr<PlayArea_NewScreen> create();

  void OnButtonClick(engine::Button* sender, engine::TouchEventType type);
  void CloseButton_OnButtonClick(engine::Button* sender, engine::TouchEventType type);
  void color_testScroll(engine::ScrollView* sender, engine::ScrollEventType type);

  // Down the left column, then back up the right one.
  static const ActivitySlots kSlots;

  engine::ScrollView* list() const { return list_; }
  engine::Button* button(int n) const { return buttons_[size_t(n - 1)].button; }
  engine::Sprite* newTag(int n) const { return buttons_[size_t(n - 1)].newTag; }
  engine::Button* closeButton() const { return close_; }
  engine::Sprite* moreGamesButton() const { return more_; }
  engine::Sprite* iconAdFrame() const { return iconFrame_; }
  engine::Sprite* knob() const { return knob_; }
  bool chosen() const { return chosen_; }

 private:
  PlayArea_NewScreen() = default;
  bool init();
  bool onTouchBegan(engine::Touch& t);

  engine::Sprite* background_ = nullptr;
  engine::Sprite* panel_ = nullptr;
  engine::Sprite* track_ = nullptr;
  engine::Sprite* knob_ = nullptr;
  engine::ScrollView* list_ = nullptr;
  ActivityButtons buttons_{};
  engine::Button* close_ = nullptr;
  engine::Sprite* more_ = nullptr;
  engine::Sprite* iconFrame_ = nullptr;
  engine::Vec2 touch_;
  bool chosen_ = false;
  // Set once the popup has asked to leave, whichever way: a second pop would take the
  // activity beneath with it.
  bool leaving_ = false;
};

}  // namespace salon
