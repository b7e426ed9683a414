#include "activities/view8_leg_nail_art.h"

#include <cstdio>

#include "activity/park.h"
#include "app/helpers.h"
#include "app/shared_state.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "menus/navigation.h"

namespace salon {

using namespace engine;

const Color3B View8_LegNailArt::kPolish[15] = {
    {250, 233, 62}, {250, 105, 22}, {222, 0, 2},  {255, 213, 233}, {255, 183, 111},
    {29, 255, 226}, {0, 97, 24},    {0, 46, 10},  {0, 183, 253},   {0, 28, 251},
    {66, 1, 118},   {255, 35, 153}, {0, 0, 0},    {255, 0, 0},     {196, 4, 251},
};

const View8_LegNailArt::Spot View8_LegNailArt::kSpots[10] = {
    {{308.4f, 896}, 1},       {{462, 898.7f}, 1},        {{238.8f, 890.59f}, 0.7f}, {{531.6f, 892.39f}, 0.7f},
    {{192, 866.25f}, 0.7f},   {{578.4f, 864.45f}, 0.7f}, {{151.2f, 839.21f}, 0.6f}, {{618, 839.21f}, 0.6f},
    {{115.2f, 782.42f}, 0.45f}, {{654, 778.82f}, 0.45f},
};

namespace {

const DecorConfig kConfig{
    .digit = 8,
    .background = "V8_Bg.png",
    .backgroundZ = 0,
    .exitPos = {708, 864},
    .exitZ = 50,
    .nextImage = "Setting_DoneButton.png",
    .nextPos = {708, 764},
    .nextZ = 50,
    .levelButton = engine::Vec2{708, 964},
    // The back key does nothing here.
    .backKeyReturns = false,
    .legTone = true,
    .workAreaPattern = "V8_Leg%d.png",
    .workAreaPos = {384, 442},
    .workAreaZ = 3,
};

constexpr int kCounts[6] = {15, 28, 19, 10, 10, 10};
constexpr float kThumbsGrowSeconds = 0.5f;

std::string numbered(const char* pattern, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, n);
  return buf;
}

}  // namespace

View8_LegNailArt::View8_LegNailArt() : DecorScene(kConfig) {}

std::unique_ptr<View8_LegNailArt> View8_LegNailArt::create() {
  auto layer = std::unique_ptr<View8_LegNailArt>(new View8_LegNailArt());
  if (!layer->build()) return nullptr;
  return layer;
}

std::unique_ptr<Scene> View8_LegNailArt::scene() { return sceneWith<View8_LegNailArt>(); }

bool View8_LegNailArt::build() {
  // 1-2.
  if (!buildStart()) return false;
  // 3.
  buildBackground();
  buildExitAndNext();
  buildWorkArea();
  nails_ = createSprite(this, "V8_Nail.png", {385, 852}, 1, 3);
  anklet_ = createSprite(this, "V8_LegAnklet1.png", {383, 521}, 1, 11);
  ring_ = createSprite(this, "V8_Ring1.png", {448, 817}, 1, 11);
  sandalFront_ = createSprite(this, "V8_SandleFront1.png", {384, 552}, 1, 12);
  for (Sprite* s : {anklet_, ring_, sandalFront_}) s->setOpacity(0);
  shine_ = createSprite(this, "V8_NailShine.png", {385, 852}, 1, 9);
  sandalBack_ = createSprite(this, "V8_SandleBack0.png", {384, 512}, 1, 10);
  // Built in the tone the leg has, so the two match behind the popup too.
  upperLeg_ = createSprite(this, numbered("V8_UpperLeg%d.png", WhichLeg).c_str(), {384, 512}, 1, 10);
  close_ = createSprite(this, "V8_PanelClose.png", {716, 196}, 1, 12);
  close_->setOpacity(0);
  panel_ = createSprite(this, "Common_Panel.png", {384, 89}, 1, 13);
  const Vec2 thumbAt[6] = {{70, 90}, {195, 90}, {320, 90}, {445, 90}, {570, 90}, {695, 90}};
  for (int c = 0; c < 6; ++c) {
    thumbs_[size_t(c)] = createSprite(this, numbered("V8_MainThumb%d.png", c + 1).c_str(), thumbAt[c], 1, 13);
    thumbs_[size_t(c)]->setScale(0);
  }
  items_.build(this, "V8_SubItem%d_%d.png", {std::begin(kCounts), std::end(kCounts)},
               {.slots = {{110, 80}, {220, 80}, {330, 80}, {440, 80}, {550, 80}, {660, 80}}, .maxPages = 5,
                .greyNextFrom = 2},
               13);
  for (int c = 1; c <= 6; ++c) {
    LockGroup g{numbered("NailLegDecoKey%d", c - 1), {}};
    for (int i = 1; i <= items_.count(c); ++i) g.badges.push_back({i, addLockBadge(items_.item(c, i), 13)});
    locks_.push_back(std::move(g));
  }
  // 4. Stored unlocks, the always-free first two, and nothing locked without a video to watch.
  applyLocks(locks_);
  // 5.
  pagePre_ = createSprite(this, "V8_SubPanelPre.png", {30, 80}, 1, 13);
  pageNext_ = createSprite(this, "V8_SubPanelNext.png", {738, 80}, 1, 13);
  // 6. The popup: a tone dresses the leg and its upper part; Done only closes it.
  buildSkinPopup(nullptr, [this](int tone) { upperLeg_->setTexture(numbered("V8_UpperLeg%d.png", tone)); });
  // 7. The ten toenail spots, glitter and stickers alike.
  for (const Spot& spot : kSpots) {
    Sprite* g = createSprite(this, "V8_GlitterUse1.png", spot.position, spot.scale, 10);
    g->setVisible(false);
    glitter_.push_back(g);
  }
  for (Sprite* g : glitter_) {
    Sprite* s = createSprite(this, "V8_StickerUse1.png", g->position(), g->scaleX(), 10);
    s->setVisible(false);
    stickers_.push_back(s);
  }
  // 8-9.
  DisplayMainPanel();
  // The thumbs grow in behind the popup: what lies under them stays kept meanwhile.
  skinPopup().keepOnlyThroughFor(panel_, kThumbsGrowSeconds);
  buildMoreApps();
  scheduleInput();
  buildWatchPopup();
  return true;
}

void View8_LegNailArt::DisplayMainPanel() {
  HoldTouchOFF(0.5f);
  if (pagePre_) pagePre_->setScale(0);
  if (pageNext_) pageNext_->setScale(0);
  items_.closeAll();
  close_->stopAllActions();
  close_->setOpacity(0);
  for (Sprite* t : thumbs_) {
    t->stopAllActions();
    t->runAction(act::backOut(act::scaleTo(kThumbsGrowSeconds, 1.0f)));
  }
}

void View8_LegNailArt::DisplaySubPanel() {
  HoldTouchOFF(0.5f);
  for (Sprite* t : thumbs_) {
    t->stopAllActions();
    t->setScale(0);
  }
  close_->stopAllActions();
  close_->setOpacity(255);
  items_.showPage(category_, page_, pagePre_, pageNext_);
}

void View8_LegNailArt::onTouchDown() {
  Vec2 p = touchPosition();
  testMoreApps();
  if (isPopupOpen) {
    skinPopup().touchDown(p);
    return;
  }
  if (testNext()) {
    // Back to the activities after the celebration; LEVELNO stays as it is.
    runAction(act::seq(act::delay(3.0f), act::call([] {
                         if (auto s = makeSelectionScreen()) Director::instance().replaceScene(std::move(s));
                       })));
    return;
  }
  if (testExit()) return;
  for (int c = 1; c <= 6; ++c) {
    Sprite* t = thumbs_[size_t(c - 1)];
    if (t->scaleX() != 1 || !t->boundingBox().containsPoint(p)) continue;
    TapSound();
    category_ = c;
    page_ = 1;
    DisplaySubPanel();
    return;
  }
  auto pageButton = [&](Sprite* b, int step) {
    if (b->opacity() != 255 || b->scaleX() != 1 || !b->boundingBox().containsPoint(p)) return false;
    TapSound();
    scaleInOutEffect(b, 0, 1);
    page_ += step;
    DisplaySubPanel();
    return true;
  };
  if (pageButton(pagePre_, -1) || pageButton(pageNext_, 1)) return;
  if (close_->scaleX() == 1 && close_->opacity() == 255 && close_->boundingBox().containsPoint(p)) {
    TapSound();
    scaleInOutEffect(close_, 0, 1);
    DisplayMainPanel();
    return;
  }
  for (int c = 1; c <= 6; ++c)
    for (int i = 1; i <= items_.count(c); ++i) {
      Sprite* it = items_.item(c, i);
      if (it->opacity() != 255 || it->scaleX() != 1 || !it->boundingBox().containsPoint(p)) continue;
      pending_ = c - 1;
      if (openIfLocked(badge(c, i))) continue;
      TapSound();
      scaleInOutEffect(it, 0, 1);
      used_[size_t(c - 1)] = true;
      bool all = true;
      for (bool u : used_) all = all && u;
      if (all) lightNextControl();
      apply(c, i);
    }
}

void View8_LegNailArt::apply(int category, int i) {
  switch (category) {
    case 1:
      nails_->setColor(kPolish[i - 1]);
      // One sparkle sound for the ten bursts: ten at once would only be louder.
      PlaySFX("ParticleSound.mp3");
      for (Sprite* g : glitter_) addParticle2("ToolApplyParticle.plist", this, g->position(), 100);
      break;
    case 2:
    case 3: {
      // Glitter and stickers exclude each other: the last chosen is what the nails show.
      bool glitter = category == 2;
      PlaySFX("ParticleSound.mp3");
      for (size_t k = 0; k < glitter_.size(); ++k) {
        Sprite* show = glitter ? glitter_[k] : stickers_[k];
        Sprite* hide = glitter ? stickers_[k] : glitter_[k];
        hide->setVisible(false);
        show->setTexture(numbered(glitter ? "V8_GlitterUse%d.png" : "V8_StickerUse%d.png", i));
        show->setVisible(true);
        addParticle2("ToolApplyParticle.plist", this, show->position(), 100);
      }
      break;
    }
    case 4:
      ring_->setOpacity(255);
      ring_->setTexture(numbered("V8_Ring%d.png", i));
      addParticle("ToolApplyParticle.plist", this, {448, 817}, 100);
      break;
    case 5:
      anklet_->setOpacity(255);
      anklet_->setTexture(numbered("V8_LegAnklet%d.png", i));
      addParticle("ToolApplyParticle.plist", this, {383, 521}, 100);
      break;
    case 6:
      sandalBack_->setOpacity(255);
      sandalBack_->setTexture(numbered("V8_SandleBack%d.png", i));
      sandalFront_->setOpacity(255);
      sandalFront_->setTexture(numbered("V8_SandleFront%d.png", i));
      addParticle("ToolApplyParticle.plist", this, {384, 552}, 100);
      break;
    default: break;
  }
}

const LockGroup* View8_LegNailArt::pendingGroup() const {
  return pending_ >= 0 && pending_ < 6 ? &locks_[size_t(pending_)] : nullptr;
}

std::vector<Vec2> View8_LegNailArt::autoplayGesture() {
  uint32_t pick = Director::instance().random().next32();
  for (int c = 1; c <= 6; ++c) {
    if (used_[size_t(c - 1)]) continue;
    if (thumbs_[size_t(c - 1)]->scaleX() == 1) return {thumbs_[size_t(c - 1)]->position()};
    if (category_ != c) {
      // Another category's page is open: close it to get back to the six buttons.
      if (close_->opacity() == 255 && close_->scaleX() == 1) return {close_->position()};
      return {};
    }
    Sprite* it = items_.item(c, 1 + int(pick % uint32_t(std::min(6, items_.count(c)))));
    return it->scaleX() == 1 ? std::vector<Vec2>{it->position()} : std::vector<Vec2>{};
  }
  return {};
}

}  // namespace salon
