#include "menus/loading_screen.h"

#include <cstdio>

#include "app/helpers.h"
#include "app/screen.h"
#include "app/shared_state.h"
#include "bridge/bridge.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/draw_cache.h"
#include "engine/label.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace salon {

using namespace engine;

std::unique_ptr<Scene> loading_screen::scene() { return sceneWith<loading_screen>(); }

std::unique_ptr<loading_screen> loading_screen::create() {
  auto layer = std::unique_ptr<loading_screen>(new loading_screen());
  if (!layer->init()) return nullptr;
  return layer;
}

bool loading_screen::init() {
  Director& d = Director::instance();
  Pluvex::removePluvexRewardListener();
  Pluvex::showInterstitialAds();
  Pluvex::hideBannerAds();
  QZNNativeJNI::showNativeAds();
  Pluvex::hideIconAd();
  Pluvex::hideRectangleBanner();
  // The activity that sent us here may have held touch off on its way out.
  d.eventDispatcher().setEnabled(true);

  // What stands still is drawn first and kept as one picture: the background, the bar's frame
  // and the strip (still until a finger scrolls it). The fill, the texts and the two pulsing
  // buttons come after it. None of them touches the strip, and the More button does not touch
  // the frame, so this order gives the same picture as drawing the buttons first.
  background_ = createSprite(this, "MS_Bg.png", {384, 512}, 1, 0);
  frame_ = createSprite(this, "V3_ProgressPanel.png", {384, 395}, 1, 0);
  frame_->setRotation(90);

  readPlayCounters();

  auto strip = makeActivityList(ScrollDirection::Horizontal, {768, 250}, {2400, 220}, {384, 120});
  strip->addEventListener([this](ScrollView* s, ScrollEventType e) { color_testScroll(s, e); });
  strip_ = strip.get();
  buttons_ = addActivityButtons(strip_->innerContainer(), kSlots, 1.0f,
                                [this](Button* b, TouchEventType e) { OnButtonClick(b, e); });
  add(std::move(strip), 0);
  placeLeastPlayedFirst(buttons_, kSlots);
  DrawCache::keepThrough(strip_);

  more_ = createSprite(this, "Setting_MoreButton.png", {74, 350}, 1, 0);
  more_->runAction(act::forever(act::seq(act::scaleTo(0.5f, 0.9f), act::scaleTo(0.5f, 1.0f))));
  // The fill grows up its own image; turned a quarter it grows left to right on screen.
  auto fill = ProgressTimer::create("V3_ProgressData.png");
  fill->setPosition(586, 422);
  fill->setAnchorPoint({0, 1});
  fill->setMidpoint({0, 0});
  fill->setBarChangeRate({0, 1});
  fill->setPercentage(0);
  fill->setRotation(90);
  fill_ = add(std::move(fill), 0);
  auto percent = Label::createWithTTF("0%", "arial.ttf", 40, TextHAlignment::Left);
  percent->setPosition(392.399f, 450);
  percent->setColor({0, 0, 0});
  percent_ = add(std::move(percent), 0);
  auto caption = Label::createWithTTF("Loading...", "arial.ttf", 40);
  caption->setPosition(392.399f, 332);
  caption->setColor({0, 0, 0});
  caption_ = add(std::move(caption), 0);
  video_ = createSprite(this, "YoutubeButton.png", {679.199f, 362.366f}, 0.5f, 0);
  video_->runAction(act::forever(act::seq(act::scaleTo(0.5f, 0.6f), act::scaleTo(0.5f, 0.5f))));

  scheduleOnce(
      "progressbar_fill_start", [this](float dt) { progressbar_fill_start(dt); }, 0.5f);
  TouchListener l;
  l.swallow = true;
  l.onBegan = [this](Touch& t) { return onTouchBegan(t); };
  l.onMoved = [this](Touch& t) { touch_ = convertToNodeSpace(t.location); };
  l.onEnded = [this](Touch& t) { touch_ = convertToNodeSpace(t.location); };
  l.onCancelled = [this](Touch& t) { touch_ = convertToNodeSpace(t.location); };
  d.eventDispatcher().addTouchListener(std::move(l), this);
  return true;
}

void loading_screen::progressbar_fill_start(float) {
  schedule(
      "progress_done", [this](float dt) { progress_done(dt); }, 0.1f);
}

void loading_screen::progress_done(float) {
  float p = fill_->percentage();
  // Past half way, once per visit, and never on the first launch.
  if (p > 50 && RateUsManage && !rateAsked_) {
    rateAsked_ = true;
    AdSponsor::RateGame();
  }
  if (p < 100) {
    fill_->setPercentage(p + 2);
    char text[16];
    std::snprintf(text, sizeof text, "%3.0f%%", double(fill_->percentage()));
    percent_->setString(text);
    return;
  }
  Pluvex::hideIconAd();
  Pluvex::hideRectangleBanner();
  Pluvex::showBannerAdsTop();
  percent_->setVisible(false);
  caption_->setVisible(false);
  unschedule("progress_done");
  scheduleOnce(
      "ReplaceScene", [this](float dt) { ReplaceScene(dt); }, 0.5f);
}

void loading_screen::ReplaceScene(float) {
  Pluvex::hideRectangleBanner();
  Pluvex::showBannerAdsTop();
  Pluvex::hideIconAd();
  QZNNativeJNI::hideNativeAds();
  handedOver_ = true;
  // Once the change is asked for, a strip button released before it lands must not start a
  // second activity.
  if (startActivity(LEVELNO)) chosen_ = true;
}

void loading_screen::stopAutomaticChange() {
  unschedule("progressbar_fill_start");
  unschedule("progress_done");
  unschedule("ReplaceScene");
}

void loading_screen::OnButtonClick(Button* sender, TouchEventType type) {
  if (type != TouchEventType::Ended || chosen_) return;
  int n = sender->tag();
  chosen_ = true;
  stopAutomaticChange();
  Director::instance().audio().stopAllEffects();
  LEVELNO = n;
  Pluvex::showInterstitialAds();
  Pluvex::hideIconAd();
  Pluvex::hideRectangleBanner();
  Pluvex::showBannerAdsTop();
  QZNNativeJNI::hideNativeAds();
  startActivity(n);  // counts the play
}

void loading_screen::color_testScroll(ScrollView*, ScrollEventType) {}

bool loading_screen::onTouchBegan(Touch& t) {
  touch_ = convertToNodeSpace(t.location);
  if (more_->boundingBox().containsPoint(touch_)) {
    Director::instance().audio().stopAllEffects();
    PlaySFX("button_sound.mp3");
    more_->runAction(act::seq(act::scaleTo(0.1f, 0.6f), act::scaleTo(0.1f, 0.5f)));
    Pluvex::showMoreApps();
  }
  if (video_->boundingBox().containsPoint(touch_)) {
    TapSound();
    AdSponsor::showVideoSponsorAds();
  }
  return true;
}

}  // namespace salon
