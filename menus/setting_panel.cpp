#include "menus/setting_panel.h"

#include "app/helpers.h"
#include "app/shared_state.h"
#include "bridge/bridge.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "menus/navigation.h"

namespace salon {

using namespace engine;

std::unique_ptr<SettingPanel> SettingPanel::create() {
  auto p = std::unique_ptr<SettingPanel>(new SettingPanel());
  if (!p->init()) return nullptr;
  return p;
}

bool SettingPanel::init() {
  Pluvex::removePluvexRewardListener();
  levelButton_ = createSprite(this, "Setting_LevelButton.png", {60, 964}, 1, 10);
  scheduleOnce(
      "setTouchRegister", [this](float) { setTouchRegister(); }, 0);
  return true;
}

void SettingPanel::setTouchRegister() {
  TouchListener l;
  l.onBegan = [this](Touch& t) { return onTouchBegan(t.location); };
  l.onMoved = [this](Touch& t) { touch_ = convertToNodeSpace(t.location); };
  l.onEnded = [this](Touch& t) { touch_ = convertToNodeSpace(t.location); };
  l.onCancelled = [this](Touch& t) { touch_ = convertToNodeSpace(t.location); };
  auto& events = Director::instance().eventDispatcher();
  events.addTouchListener(std::move(l), this);
  events.setEnabled(true);
}

bool SettingPanel::onTouchBegan(Vec2 location) {
  touch_ = convertToNodeSpace(location);
  if (isPopupOpen) return true;
  if (levelButton_->boundingBox().containsPoint(touch_) && levelButton_->opacity() == 255) {
    if (auto popup = makeExitPopup()) Director::instance().pushScene(std::move(popup));
  }
  return true;
}

}  // namespace salon
