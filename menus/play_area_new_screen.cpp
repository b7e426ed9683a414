#include "menus/play_area_new_screen.h"

#include "app/helpers.h"
#include "app/screen.h"
#include "app/shared_state.h"
#include "bridge/bridge.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/draw_cache.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace salon {

using namespace engine;

const ActivitySlots PlayArea_NewScreen::kSlots = {
    Vec2{176, 955}, Vec2{176, 691}, Vec2{176, 427}, Vec2{176, 163},
    Vec2{516, 163}, Vec2{516, 427}, Vec2{516, 691}, Vec2{516, 955},
};

std::unique_ptr<Scene> PlayArea_NewScreen::scene() { return sceneWith<PlayArea_NewScreen>(); }

std::unique_ptr<PlayArea_NewScreen> PlayArea_NewScreen::create() {
  auto layer = std::unique_ptr<PlayArea_NewScreen>(new PlayArea_NewScreen());
  if (!layer->init()) return nullptr;
  return layer;
}

bool PlayArea_NewScreen::init() {
  Director& d = Director::instance();
  Pluvex::hideBannerAds();
  Pluvex::removePluvexRewardListener();
  // The activity's sounds hold their breath until the popup closes.
  d.audio().pauseAllEffects();

  background_ = createSprite(this, "LS_bg.png", {384, 512}, 1, 0);
  panel_ = createSprite(this, "panelNewTag_.png", {375, 510}, 1, 0);
  track_ = createSprite(this, "Scroll1NewTag_.png", {691, 493}, 1, 0);
  // The background, the panel and the track never move: one picture under the knob and the list.
  DrawCache::keepThrough(track_);
  knob_ = createSprite(this, "btn1NewTag_.png", {692, 643}, 1, 0);
  auto list = makeActivityList(ScrollDirection::Vertical, {692, 590}, {692, 1065}, {375, 500});
  list->addEventListener([this](ScrollView* s, ScrollEventType e) { color_testScroll(s, e); });
  list_ = list.get();

  // The NEW tags follow the counters as the last screen read them; the order below reads afresh.
  buttons_ = addActivityButtons(list_->innerContainer(), kSlots, 0.85f,
                                [this](Button* b, TouchEventType e) { OnButtonClick(b, e); });
  add(std::move(list), 0);
  readPlayCounters();
  placeLeastPlayedFirst(buttons_, kSlots);

  auto close = Button::create("CloseNew_Exit.png", "CloseNew_Exit.png");
  close->setPosition(703, 843);
  close->addTouchEventListener([this](Button* b, TouchEventType e) { CloseButton_OnButtonClick(b, e); });
  close_ = add(std::move(close), 0);
  more_ = createSprite(this, "Setting_MoreButton.png", {698, 959}, 1, 1);
  iconFrame_ = createSprite(this, "Ad_Icon.png", {80000, 920}, 1, 1);

  if (Pluvex::isIconADLoaded()) {
    iconFrame_->setPosition(80, 935);
    Pluvex::showIconAd(80, 945, 100, 100);
  } else {
    Pluvex::hideIconAd();
  }

  TouchListener l;
  l.swallow = true;
  l.onBegan = [this](Touch& t) { return onTouchBegan(t); };
  l.onMoved = [this](Touch& t) { touch_ = convertToNodeSpace(t.location); };
  l.onEnded = [this](Touch& t) { touch_ = convertToNodeSpace(t.location); };
  l.onCancelled = [this](Touch& t) { touch_ = convertToNodeSpace(t.location); };
  d.eventDispatcher().addTouchListener(std::move(l), this);
  d.eventDispatcher().setEnabled(true);
  return true;
}

void PlayArea_NewScreen::OnButtonClick(Button* sender, TouchEventType type) {
  if (type != TouchEventType::Ended || chosen_ || leaving_) return;
  int n = sender->tag();
  LEVELNO = n;
  Director::instance().audio().stopAllEffects();
  chosen_ = true;
  leaving_ = true;
  Pluvex::showBannerAdsTop();
  Pluvex::showInterstitialAds();
  Pluvex::hideIconAd();
  Pluvex::hideRectangleBanner();
  // Counts the play. The paused activity beneath goes with this popup: nothing returns to it.
  startActivity(n, true);
}

void PlayArea_NewScreen::CloseButton_OnButtonClick(Button*, TouchEventType type) {
  Pluvex::showBannerAdsTop();
  Pluvex::hideIconAd();
  if (type != TouchEventType::Ended || leaving_) return;
  leaving_ = true;
  Director::instance().audio().resumeAllEffects();
  Director::instance().popScene();
}

void PlayArea_NewScreen::color_testScroll(ScrollView* sender, ScrollEventType) {
  double p = sender->scrolledPercentVertical();
  knob_->setPositionY(float(643 - 3.0 * p));
  if (knob_->positionY() <= 339) knob_->setPositionY(340);
  if (knob_->positionY() >= 647) knob_->setPositionY(646);
}

bool PlayArea_NewScreen::onTouchBegan(Touch& t) {
  touch_ = convertToNodeSpace(t.location);
  if (more_->boundingBox().containsPoint(touch_)) Pluvex::showMoreApps();
  return true;
}

}  // namespace salon
