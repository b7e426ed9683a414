#include "menus/main_screen.h"

#include "app/helpers.h"
#include "app/screen.h"
#include "bridge/bridge.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/draw_cache.h"
#include "engine/events.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "menus/navigation.h"

namespace salon {

using namespace engine;

std::unique_ptr<Scene> MainScreen::scene() { return sceneWith<MainScreen>(); }

std::unique_ptr<MainScreen> MainScreen::create() {
  auto layer = std::unique_ptr<MainScreen>(new MainScreen());
  if (!layer->init()) return nullptr;
  return layer;
}

bool MainScreen::init() {
  Director& d = Director::instance();
  Pluvex::hideBannerAds();
  Pluvex::removePluvexRewardListener();
  // The menu music replaces the start-up music and plays on in every later scene.
  d.audio().playMusic("Main_Bg.mp3", true);

  background_ = createSprite(this, "MS_Bg.png", {384, 512}, 1, 1);
  girl_ = createSprite(this, "MS_Girl.png", {299, 425}, 1, 1);
  play_ = createSprite(this, "MS_PlayButton.png", {628, 552}, 1, 1);
  title_ = createSprite(this, "MS_Title.png", {380, 917}, 1, 1);
  table_ = createSprite(this, "MS_Table.png", {384, 222}, 1, 1);
  // The background, the girl and Play stand still under the title's dance: one picture.
  DrawCache::keepThrough(play_);
  more_ = createSprite(this, "Setting_MoreButton.png", {60, 964}, 1, 10);
  auto stars = ParticleSystem::create("MS_StarFallPar.plist");
  stars->setPosition(384, 1000);
  stars_ = add(std::move(stars), 10);
  // The icon-ad frame waits off screen until the host has an icon ad.
  iconFrame_ = createSprite(this, "Ad_Icon.png", {686, 86 + 100000}, 1, 20);
  iconFrame_->runAction(act::forever(act::seq(act::scaleTo(0.5f, 1.1f), act::scaleTo(0.5f, 1.0f))));
  video_ = createSprite(this, "YoutubeButton.png", {100, 68}, 0.5f, 10);
  video_->runAction(act::forever(act::seq(act::scaleTo(0.5f, 0.6f), act::scaleTo(0.5f, 0.5f))));

  // One breathing rhythm per visit, so the title does not pulse in step with every other screen.
  uint32_t r = d.random().next32();
  breathDelay_ = float(0.1 + 0.2 * double(r) / 4294967295.0);
  title_->runAction(
      act::forever(act::seq(act::delay(breathDelay_), act::scaleTo(1.0f, 0.9f), act::scaleTo(1.0f, 1.0f))));

  if (Pluvex::isIconADLoaded()) {
    iconFrame_->setPosition(686, 86);
    Pluvex::showIconAd(686, 96, 100, 100);
  } else {
    Pluvex::hideIconAd();
  }

  scheduleOnce(
      "setTouchRegister", [this](float) { setTouchRegister(); }, 0);
  return true;
}

void MainScreen::setTouchRegister() {
  auto& events = Director::instance().eventDispatcher();
  TouchListener l;
  l.onBegan = [this](Touch& t) { return onTouchBegan(t); };
  l.onMoved = [this](Touch& t) { touch_ = convertToNodeSpace(t.location); };
  l.onEnded = [this](Touch& t) { touch_ = convertToNodeSpace(t.location); };
  l.onCancelled = [this](Touch& t) { touch_ = convertToNodeSpace(t.location); };
  events.addTouchListener(std::move(l), this);
  KeyListener k;
  k.onReleased = [this](KeyCode code) { onKeyReleased(code); };
  events.addKeyListener(std::move(k), this);
  events.setEnabled(true);
}

void MainScreen::HoldTouchOFF(float seconds) {
  // Switched back on by the director, so leaving the screen meanwhile cannot strand input off.
  Director::instance().holdInput(seconds);
}

void MainScreen::EnableTouch() { Director::instance().eventDispatcher().setEnabled(true); }
void MainScreen::DisableTouch() { Director::instance().eventDispatcher().setEnabled(false); }

bool MainScreen::onTouchBegan(Touch& t) {
  touch_ = convertToNodeSpace(t.location);
  if (video_->boundingBox().containsPoint(touch_)) {
    TapSound();
    AdSponsor::showVideoSponsorAds();
  } else if (more_->boundingBox().containsPoint(touch_)) {
    TapSound();
    scaleInOutEffectOnce(more_, 0);
    Pluvex::showMoreApps();
  } else if (play_->boundingBox().containsPoint(touch_) && play_->opacity() == 255 &&
             play_->numberOfRunningActions() == 0) {
    TapSound();
    addParticle("ToolApplyParticle.plist", this, play_->position(), 100);
    play_->setOpacity(254);  // later taps on Play are ignored
    scaleInOutEffectOnce(play_, 0);
    HoldTouchOFF(0.8f);
    play_->runAction(act::seq(act::delay(1.0f), act::call([] {
                                if (auto next = makeSelectionScreen())
                                  Director::instance().replaceScene(std::move(next));
                              })));
  }
  return true;
}

void MainScreen::onKeyReleased(KeyCode k) {
  if (isBackKey(k)) Director::instance().end();
}

}  // namespace salon
