#include "activity/decor/decor_scene.h"

#include "app/helpers.h"
#include "app/shared_state.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/sprite.h"
#include "menus/navigation.h"
#include "menus/setting_panel.h"

namespace salon {

using namespace engine;

DecorScene::DecorScene(DecorConfig config) : config_(std::move(config)) {}

DecorScene::~DecorScene() {
  // A video still running must not pay out into a scene that is gone.
  if (pluvexRewardListener == this) Pluvex::removePluvexRewardListener();
}

bool DecorScene::buildStart() {
  viewScale(this);
  Pluvex::removePluvexRewardListener();
  Pluvex::hideIconAd();
  auto panel = SettingPanel::create();
  if (!panel) return false;
  settingPanel_ = add(std::move(panel), 5000);
  if (config_.levelButton) settingPanel_->levelButton()->setPosition(*config_.levelButton);
  return true;
}

void DecorScene::buildBackground() {
  background_ = createSprite(this, config_.background.c_str(), {384, 512}, 1, config_.backgroundZ);
}

void DecorScene::buildExitAndNext() {
  exit_ = createSprite(this, "more_AppsNew_Exit.png", config_.exitPos, 1, config_.exitZ);
  next_ = createSprite(this, config_.nextImage.c_str(), config_.nextPos, 1, config_.nextZ);
  next_->setOpacity(0);
}

void DecorScene::buildWorkArea() {
  int tone = config_.legTone ? WhichLeg : WhichHand;
  workArea_ = createSprite(this, formatImage(config_.workAreaPattern, tone).c_str(), config_.workAreaPos, 1,
                           config_.workAreaZ);
}

void DecorScene::buildSkinPopup(std::function<void()> onDone, std::function<void(int)> onTone) {
  isPopupOpen = true;
  popup_.build(this, {config_.legTone ? &WhichLeg : &WhichHand, workArea_, config_.workAreaPattern, std::move(onDone),
                      std::move(onTone)});
}

void DecorScene::buildWatchPopup() { watch_.build(this, background_, this); }

void DecorScene::buildMoreApps() {
  Size win = Director::instance().winSize();
  float fx = win.width / 768.0f, fy = win.height / 1024.0f;
  moreApps_ = add(std::make_unique<Sprite>("Setting_MoreButton.png"), 10);
  moreApps_->setPosition(config_.moreAppsPos.x * fx, config_.moreAppsPos.y * fy);
  moreApps_->setScale((fx + fy) / 2);
}

void DecorScene::scheduleInput() {
  scheduleOnce("setTouchRegister", [this](float) { setTouchRegister(); }, 0);
  scheduleUpdate();
}

bool DecorScene::isFinished() const { return next_ && next_->opacity() == 255; }

// ---- hold-off and input -----------------------------------------------------------------

void DecorScene::HoldTouchOFF(float seconds) {
  // The director switches input back on, not this scene, so no scene change can strand it off.
  Director::instance().holdInput(seconds);
}

void DecorScene::EnableTouch() { Director::instance().eventDispatcher().setEnabled(true); }
void DecorScene::DisableTouch() { Director::instance().eventDispatcher().setEnabled(false); }

void DecorScene::setTouchRegister() {
  auto& events = Director::instance().eventDispatcher();
  TouchListener l;
  l.onBegan = [this](Touch& t) { return onTouchBegan(t); };
  l.onMoved = [this](Touch& t) {
    touch_ = convertToNodeSpace(t.location);
    onTouchMove();
  };
  l.onEnded = [this](Touch& t) { touch_ = convertToNodeSpace(t.location); };
  l.onCancelled = l.onEnded;
  events.addTouchListener(std::move(l), this);
  events.setEnabled(true);
  KeyListener k;
  k.onReleased = [this](KeyCode code) { onKeyReleased(code); };
  events.addKeyListener(std::move(k), this);
}

bool DecorScene::onTouchBegan(Touch& t) {
  touch_ = convertToNodeSpace(t.location);
  onTouchDown();
  return true;
}

void DecorScene::onKeyReleased(KeyCode k) {
  if (!isBackKey(k) || !config_.backKeyReturns) return;
  if (auto s = makeSelectionScreen()) Director::instance().replaceScene(std::move(s));
}

void DecorScene::testMoreApps() {
  if (moreApps_->boundingBox().containsPoint(touch_)) Pluvex::showMoreApps();
}

bool DecorScene::testExit() {
  if (!exit_->boundingBox().containsPoint(touch_)) return false;
  TapSound();
  if (auto popup = makeActivityChoicePopup()) Director::instance().pushScene(std::move(popup));
  return true;
}

void DecorScene::lightNextControl() {
  next_->setOpacity(255);
  inviteTap(next_);
}

bool DecorScene::testNext() {
  if (next_->opacity() != 255 || !next_->boundingBox().containsPoint(touch_)) return false;
  TapSound();
  PlayViewCompletionPar(this);
  next_->setOpacity(254);  // a second tap does nothing
  endInviteTap(next_);     // the pop starts from the control's own size
  scaleInOutEffectOnce(next_, 0);
  HoldTouchOFF(2.9f);
  return true;
}

// ---- locks ------------------------------------------------------------------------------

bool DecorScene::openIfLocked(Sprite* badge) {
  if (!badge || !badge->isVisible()) return false;
  watch_.open();
  return true;
}

void DecorScene::onUserEarnedReward() {
  if (const LockGroup* g = pendingGroup()) {
    addReward(g->key);
    hideBadges(*g);
  }
  Pluvex::removePluvexRewardListener();
}

}  // namespace salon
