#include "menus/level_screen_new.h"

#include "app/helpers.h"
#include "app/screen.h"
#include "app/shared_state.h"
#include "bridge/bridge.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/draw_cache.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace salon {

using namespace engine;

// Odd activities on the left, even on the right, rows 305 points apart.
const ActivitySlots LevelScreen_New::kSlots = {
    Vec2{233, 1248}, Vec2{533, 1248}, Vec2{233, 943}, Vec2{533, 943},
    Vec2{233, 638},  Vec2{533, 638},  Vec2{233, 333}, Vec2{533, 333},
};

std::unique_ptr<Scene> LevelScreen_New::scene() { return sceneWith<LevelScreen_New>(); }

std::unique_ptr<LevelScreen_New> LevelScreen_New::create() {
  auto layer = std::unique_ptr<LevelScreen_New>(new LevelScreen_New());
  if (!layer->init()) return nullptr;
  return layer;
}

bool LevelScreen_New::init() {
  Director& d = Director::instance();
  // The scene just left is gone; let its textures go with it.
  d.textureCache().purge();
  d.audio().resumeAllEffects();
  Pluvex::hideIconAd();
  Pluvex::hideBannerAds();
  Pluvex::removePluvexRewardListener();
  QZNNativeJNI::showNativeAds();

  readPlayCounters();

  background_ = createSprite(this, "bg_LevelNew-_Mirel.png", {384, 512}, 1, 0);
  panel_ = createSprite(this, "bg_LevelNew_Popup_Mirel.png", {384, 352}, 1.1f, 0);
  track_ = createSprite(this, "scroll_Level_New.png", {714, 252}, 1, 0);
  knob_ = createSprite(this, "btn_Level_New.png", {715, 407}, 1, 0);
  // The background, the panel and the track never move: one picture under the knob and the list.
  DrawCache::keepThrough(track_);

  auto list = makeActivityList(ScrollDirection::Vertical, {768, 715}, {768, 1398}, {384, 185});
  list_ = list.get();
  list_->addEventListener([this](ScrollView* s, ScrollEventType e) { color_testScroll(s, e); });
  // The list opens on its last row and glides up to the first, so the child sees there is more.
  list_->jumpToBottom();
  list_->runAction(act::seq(act::delay(0.3f), act::call([this] { list_->scrollToTop(1.0f, true); })));

  buttons_ = addActivityButtons(list_->innerContainer(), kSlots, 1.0f,
                                [this](Button* b, TouchEventType e) { OnButtonClick(b, e); });

  add(std::move(list), 0);
  TouchListener l;
  l.swallow = true;
  l.onBegan = [this](Touch& t) {
    touch_ = convertToNodeSpace(t.location);
    return true;
  };
  l.onMoved = [this](Touch& t) { touch_ = convertToNodeSpace(t.location); };
  l.onEnded = [this](Touch& t) { touch_ = convertToNodeSpace(t.location); };
  l.onCancelled = [this](Touch& t) { touch_ = convertToNodeSpace(t.location); };
  d.eventDispatcher().addTouchListener(std::move(l), this);
  return true;
}

void LevelScreen_New::onEnter() {
  Layer::onEnter();
  // The cache lets go only of textures nobody uses, and the scene we came from is released just
  // before this one enters; so empty it again now that its textures are free.
  Director::instance().textureCache().purge();
}

void LevelScreen_New::OnButtonClick(Button* sender, TouchEventType type) {
  if (type != TouchEventType::Ended || chosen_) return;
  int n = sender->tag();
  LEVELNO = n;
  chosen_ = true;
  Pluvex::showBannerAdsTop();
  Pluvex::showInterstitialAds();
  Pluvex::hideIconAd();
  Pluvex::hideRectangleBanner();
  QZNNativeJNI::hideNativeAds();
  startActivity(n);  // counts the play
}

void LevelScreen_New::color_testScroll(ScrollView* sender, ScrollEventType) {
  double p = sender->scrolledPercentVertical();
  knob_->setPositionY(float(407 - 3.1 * p));
  // Pinned at the ends while the list bounces past them.
  if (knob_->positionY() <= 95) knob_->setPositionY(96);
  if (knob_->positionY() >= 407) knob_->setPositionY(406);
}

}  // namespace salon
