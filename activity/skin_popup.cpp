#include "activity/skin_popup.h"

#include <cstdio>

#include "activity/park.h"
#include "app/helpers.h"
#include "app/shared_state.h"
#include "engine/draw_cache.h"
#include "engine/sprite.h"

namespace salon {

using namespace engine;

std::string formatImage(const std::string& pattern, int n) {
  char buf[256];
  std::snprintf(buf, sizeof buf, pattern.c_str(), n);
  return buf;
}

void SkinTonePopup::build(Node* activityLayer, Config config) {
  config_ = std::move(config);
  layer_ = activityLayer->add(std::make_unique<Layer>(), 5001);
  backdrop_ = createSprite(layer_, "CommonTransparent.png", {384, 512}, 1, 1);
  panel_ = createSprite(layer_, "Skintone_Popup.png", {384, 512}, 1, 1);
  const Vec2 places[4] = {{284, 562}, {484, 562}, {284, 412}, {484, 412}};
  for (int i = 0; i < 4; ++i) {
    skins_[i] = createSprite(layer_, formatImage("Skintone_Skin%d.png", i + 1).c_str(), kParked, 1, 1);
    skins_[i]->setPosition(places[i]);
  }
  // Above the swatches, so it rings the chosen one; Done stays above it.
  chosen_ = createSprite(layer_, "Skintone_Chosen.png", kParked, 1, 1);
  done_ = createSprite(layer_, "Setting_DoneButton.png", {624, 682}, 1, 1);
  done_->setScale(0);
  // The activity waits still under the dim while the popup is up: kept as one picture.
  engine::DrawCache::keepThrough(backdrop_);
}

void SkinTonePopup::keepOnlyThroughFor(Node* still, float seconds) {
  // Set after the backdrop, so it counts until it stops; Done, coming earlier, keeps the work
  // area, set later still, and stopping this then changes nothing.
  engine::DrawCache::keepThrough(still);
  layer_->scheduleOnce("kept-under-growing", [still](float) { engine::DrawCache::stop(still); }, seconds);
}

void SkinTonePopup::touchDown(Vec2 p) {
  for (int i = 0; i < 4; ++i) {
    if (!skins_[i]->boundingBox().containsPoint(p)) continue;
    TapSound();
    *config_.tone = i + 1;
    config_.workArea->setTexture(formatImage(config_.workAreaPattern, i + 1));
    if (config_.onTone) config_.onTone(i + 1);
    chosen_->stopAllActions();
    chosen_->setScale(1);
    chosen_->setPosition(skins_[i]->position());
    scaleInOutEffectOnce(chosen_, 0);
    if (done_->scaleX() == 0) {
      done_->setScale(1);
      scaleInOutEffect(done_, 0, uint32_t(-1));
    }
  }
  // A Done button at scale 0 has an empty box: nothing to hit before a tone is chosen.
  if (done_->scaleX() != 0 && done_->boundingBox().containsPoint(p)) {
    TapSound();
    layer_->setPosition(kParked);
    isPopupOpen = false;
    // From now on the background and the work area are what stands still under the tools.
    engine::DrawCache::stop(backdrop_);
    engine::DrawCache::keepThrough(config_.workArea);
    if (config_.onDone) config_.onDone();
  }
}

}  // namespace salon
