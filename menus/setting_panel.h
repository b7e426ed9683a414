#pragma once
// The layer every activity puts on top of itself: one level button that opens the exit popup.
#include <memory>

#include "engine/node.h"

namespace engine {
class Sprite;
}

namespace salon {

class SettingPanel : public engine::Layer {
 public:
  static std::unique_ptr<SettingPanel> create();
  engine::Sprite* levelButton() const { return levelButton_; }
  void setTouchRegister();

 private:
  bool init();
  bool onTouchBegan(engine::Vec2 location);
  engine::Sprite* levelButton_ = nullptr;
  engine::Vec2 touch_;
};

}  // namespace salon
