#include "menus/exit_popup_ad_view.h"

#include "app/helpers.h"
#include "app/screen.h"
#include "app/shared_state.h"
#include "bridge/bridge.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/draw_cache.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "menus/navigation.h"

namespace salon {

using namespace engine;

std::unique_ptr<Scene> Exit_PopUp_Ad_View::scene() { return sceneWith<Exit_PopUp_Ad_View>(); }

std::unique_ptr<Exit_PopUp_Ad_View> Exit_PopUp_Ad_View::create() {
  auto layer = std::unique_ptr<Exit_PopUp_Ad_View>(new Exit_PopUp_Ad_View());
  if (!layer->init()) return nullptr;
  return layer;
}

bool Exit_PopUp_Ad_View::init() {
  Director& d = Director::instance();
  win_ = d.winSize();
  d.audio().pauseAllEffects();
  Pluvex::removePluvexRewardListener();
  Pluvex::hideIconAd();
  Pluvex::hideBannerAds();
  Pluvex::showRectangleBanner(5);

  readPlayCounters();

  background_ = createSprite(this, "LS_bg.png", {384, 512}, 1, 0);
  // Every control is a push button showing one image for both states.
  auto control = [this](const char* file, Vec2 pos, Button::TouchCallback cb) {
    auto b = Button::create(file, file);
    b->setPosition(pos);
    if (cb) b->addTouchEventListener(std::move(cb));
    return add(std::move(b), 0);
  };
  // The backdrop and the panel only keep touches from the activity beneath: they must not
  // grow under the finger like a control does.
  backdrop_ =
      control("PASN_Black_BgNewTag_.png", {384, 512}, [this](Button* b, TouchEventType e) { touchEvent(b, e); });
  backdrop_->setPressedActionEnabled(false);
  panel_ = control("exit_popupNew_Exit.png", {384, 444}, nullptr);
  panel_->setPressedActionEnabled(false);
  // The background and the dim over it never change while the popup is up: one picture.
  DrawCache::keepThrough(backdrop_);
  yes_ = control("YesNew_Exit.png", {277, 326}, [this](Button* b, TouchEventType e) { Yes_touchEvent(b, e); });
  no_ = control("NoNew_Exit.png", {374, 326}, [this](Button* b, TouchEventType e) { No_touchEvent(b, e); });
  more_ = control("More-GamesNew_Exit.png", {471, 326}, [this](Button* b, TouchEventType e) { More_touchEvent(b, e); });

  auto list = makeActivityList(ScrollDirection::Horizontal, {768, 250}, {2400, 220}, {384, 120});
  list->addEventListener([this](ScrollView* s, ScrollEventType e) { color_testScroll(s, e); });
  list_ = list.get();
  buttons_ = addActivityButtons(list_->innerContainer(), kSlots, 1.0f,
                                [this](Button* b, TouchEventType e) { OnButtonClick(b, e); });
  add(std::move(list), 0);  // last, so it lies above everything else
  placeLeastPlayedFirst(buttons_, kSlots);

  // The activity's touch hold-off may have left input off.
  d.eventDispatcher().setEnabled(true);
  return true;
}

void Exit_PopUp_Ad_View::Yes_touchEvent(Button*, TouchEventType type) {
  if (type != TouchEventType::Began || leaving_) return;
  leaving_ = true;
  PlaySFX("Button_Click.ogg");
  Director::instance().audio().stopAllEffects();
  Pluvex::showInterstitialAds();
  Pluvex::hideRectangleBanner();
  Pluvex::hideIconAd();
  // The paused activity beneath goes with this popup: the selection never returns to it.
  if (auto next = makeSelectionScreen()) Director::instance().replaceAllScenes(std::move(next));
}

void Exit_PopUp_Ad_View::No_touchEvent(Button*, TouchEventType type) {
  if (type != TouchEventType::Began || leaving_) return;
  leaving_ = true;
  PlaySFX("Button_Click.ogg");
  Director::instance().audio().resumeAllEffects();
  Pluvex::hideRectangleBanner();
  Pluvex::showBannerAdsTop();
  Pluvex::hideIconAd();
  Director::instance().popScene();
}

void Exit_PopUp_Ad_View::More_touchEvent(Button*, TouchEventType type) {
  if (type != TouchEventType::Began) return;
  PlaySFX("Button_Click.ogg");
  Pluvex::showMoreApps();
}

void Exit_PopUp_Ad_View::touchEvent(Button*, TouchEventType) {}

void Exit_PopUp_Ad_View::OnButtonClick(Button* sender, TouchEventType type) {
  if (type != TouchEventType::Ended || chosen_ || leaving_) return;
  int n = sender->tag();
  chosen_ = true;
  leaving_ = true;
  Director::instance().audio().stopAllEffects();
  LEVELNO = n;
  Pluvex::showInterstitialAds();
  Pluvex::hideIconAd();
  Pluvex::hideRectangleBanner();
  Pluvex::showBannerAdsTop();
  // Counts the play. The paused activity beneath goes with this popup: nothing returns to it.
  startActivity(n, true);
}

void Exit_PopUp_Ad_View::color_testScroll(ScrollView*, ScrollEventType) {}

}  // namespace salon
