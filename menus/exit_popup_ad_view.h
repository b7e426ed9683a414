#pragma once
// The exit popup, pushed over a running activity by the settings panel: Yes leaves for the
// activity selection, No goes back to the activity as it was, more games asks the host. A strip
// below offers the eight activities, the least played first. The activity's sounds are paused
// while it is up, and a rectangle banner is asked for.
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

class Exit_PopUp_Ad_View : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> scene();
  static std::unique_ptr<Exit_PopUp_Ad_View> create();

  void Yes_touchEvent(engine::Button* sender, engine::TouchEventType type);
  void No_touchEvent(engine::Button* sender, engine::TouchEventType type);
  void More_touchEvent(engine::Button* sender, engine::TouchEventType type);
  void touchEvent(engine::Button* sender, engine::TouchEventType type);
  void OnButtonClick(engine::Button* sender, engine::TouchEventType type);
  void color_testScroll(engine::ScrollView* sender, engine::ScrollEventType type);

  static constexpr const ActivitySlots& kSlots = kStripSlots;

  engine::Button* yesButton() const { return yes_; }
  engine::Button* noButton() const { return no_; }
  engine::Button* moreGamesButton() const { return more_; }
  engine::Button* popupPanel() const { return panel_; }
  engine::Button* dimBackdrop() const { return backdrop_; }
  engine::ScrollView* list() const { return list_; }
  engine::Button* button(int n) const { return buttons_[size_t(n - 1)].button; }
  engine::Sprite* newTag(int n) const { return buttons_[size_t(n - 1)].newTag; }
  bool chosen() const { return chosen_; }

 private:
  Exit_PopUp_Ad_View() = default;
  bool init();

  engine::Size win_;
  engine::Sprite* background_ = nullptr;
  engine::Button* backdrop_ = nullptr;
  engine::Button* panel_ = nullptr;
  engine::Button* yes_ = nullptr;
  engine::Button* no_ = nullptr;
  engine::Button* more_ = nullptr;
  engine::ScrollView* list_ = nullptr;
  ActivityButtons buttons_{};
  bool chosen_ = false;
  // Set once the popup has asked to leave, whichever way: a second pop would take the
  // activity beneath with it.
  bool leaving_ = false;
};

}  // namespace salon
