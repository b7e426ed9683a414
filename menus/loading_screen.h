#pragma once
// Between two activities: an interstitial is asked for while a bar fills for about five seconds,
// then the activity in LEVELNO starts. Below the bar a strip offers all eight activities, the
// least played first; a tap on one starts it at once. From the second launch on the rating prompt
// is asked for once per visit.
#include <memory>

#include "engine/node.h"
#include "menus/activity_menu.h"

namespace engine {
class Button;
class Label;
class ProgressTimer;
class ScrollView;
class Sprite;
struct Touch;
enum class TouchEventType;
enum class ScrollEventType;
}  // namespace engine

namespace salon {

class loading_screen : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> scene();
  static std::unique_ptr<loading_screen> create();

  void progressbar_fill_start(float dt);
  void progress_done(float dt);
  void ReplaceScene(float dt);
  void OnButtonClick(engine::Button* sender, engine::TouchEventType type);
  void color_testScroll(engine::ScrollView* sender, engine::ScrollEventType type);

  // Slot k of the strip's inner container.
  static constexpr const ActivitySlots& kSlots = kStripSlots;

  engine::ProgressTimer* bar() const { return fill_; }
  engine::Label* percentageLabel() const { return percent_; }
  engine::Label* caption() const { return caption_; }
  engine::Sprite* moreGamesButton() const { return more_; }
  engine::Sprite* videoButton() const { return video_; }
  engine::ScrollView* strip() const { return strip_; }
  engine::Button* button(int n) const { return buttons_[size_t(n - 1)].button; }
  engine::Sprite* newTag(int n) const { return buttons_[size_t(n - 1)].newTag; }
  bool chosen() const { return chosen_; }
  bool rateAsked() const { return rateAsked_; }
  // The bar has finished and the hand-over to LEVELNO has run.
  bool handedOver() const { return handedOver_; }

 private:
  loading_screen() = default;
  bool init();
  bool onTouchBegan(engine::Touch& t);
  // The child chose, or the bar is done: no automatic change from here on.
  void stopAutomaticChange();

  engine::Sprite* background_ = nullptr;
  engine::Sprite* more_ = nullptr;
  engine::Sprite* frame_ = nullptr;
  engine::ProgressTimer* fill_ = nullptr;
  engine::Label* percent_ = nullptr;
  engine::Label* caption_ = nullptr;
  engine::Sprite* video_ = nullptr;
  engine::ScrollView* strip_ = nullptr;
  ActivityButtons buttons_{};
  engine::Vec2 touch_;
  bool chosen_ = false;
  bool rateAsked_ = false;
  bool handedOver_ = false;
};

}  // namespace salon
