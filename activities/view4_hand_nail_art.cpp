#include "activities/view4_hand_nail_art.h"

#include <algorithm>
#include <cstdio>

#include "activity/park.h"
#include "app/helpers.h"
#include "app/shared_state.h"
#include "engine/action.h"
#include "engine/clipping_node.h"
#include "engine/director.h"
#include "engine/draw_cache.h"
#include "engine/draw_node.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "menus/navigation.h"

namespace salon {

using namespace engine;

const Color3B View4_HandNailArt::kPolish[16] = {
    {0, 0, 0},       {255, 242, 38}, {253, 104, 15}, {255, 0, 0},   {254, 211, 234}, {254, 183, 108},
    {58, 255, 255},  {11, 99, 15},   {2, 47, 7},     {27, 181, 255}, {0, 0, 255},     {65, 0, 120},
    {252, 0, 156},   {0, 0, 0},      {252, 0, 6},    {193, 0, 255},
};

const View4_HandNailArt::Paste View4_HandNailArt::kPaste[5] = {
    {{172, 612}, 0.2f, -30}, {{303, 843}, 0.2f, -5}, {{399, 878}, 0.2f, 0},
    {{485, 855}, 0.2f, 0},   {{585, 747}, 0.15f, 5},
};

namespace {

const DecorConfig kConfig{
    .digit = 4,
    .background = "V4_Bg.png",
    .exitPos = {160, 964},
    .nextPos = {708, 964},
    .nextZ = 5,
    .moreAppsPos = {61.2f, 864.51f},
    // The level button stays in the corner the panel gives it: Next sits at (708, 964) here.
    .levelButton = std::nullopt,
    .workAreaPattern = "V4_Hand%d.png",
    .workAreaPos = {374, 332},
};

constexpr Vec2 kHints[5] = {{170, 606}, {302, 839}, {401, 881}, {485, 857}, {584, 740}};

std::string numbered(const char* pattern, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, n);
  return buf;
}

// A burst of sparkles and, one time in four, praise: the decorations' little reward.
void praiseOneInFour() {
  if ((Director::instance().random().next32() & 3u) == 3u) Appreciation();
}

}  // namespace

View4_HandNailArt::View4_HandNailArt() : DecorScene(kConfig) {}
View4_HandNailArt::~View4_HandNailArt() = default;

std::unique_ptr<View4_HandNailArt> View4_HandNailArt::create() {
  auto layer = std::unique_ptr<View4_HandNailArt>(new View4_HandNailArt());
  if (!layer->build()) return nullptr;
  return layer;
}

std::unique_ptr<Scene> View4_HandNailArt::scene() { return sceneWith<View4_HandNailArt>(); }

bool View4_HandNailArt::build() {
  // 1-2.
  if (!buildStart()) return false;
  viewMode_ = 1;
  finger_ = 0;
  done_.fill(false);
  // 3. Controls, the hand and what dresses it, the side panel and its thumbnails.
  buildBackground();
  buildExitAndNext();
  buildWorkArea();
  mainItems_[0] = createSprite(this, "V4_MainItem1.png", {60, 250}, 1, 4);
  mainItems_[1] = createSprite(this, "V4_MainItem2.png", {60, 150}, 1, 4);
  ring_ = createSprite(this, "V4_Ring1.png", {408, 587}, 1, 4);
  ring_->setOpacity(0);
  bracelet_ = createSprite(this, "V4_Bracelet1.png", {415, 167}, 1, 4);
  bracelet_->setOpacity(0);
  sidePanel_ = createSprite(this, "V4_ZVSidePanel.png", {684, 512}, 1, 4);
  sideNext_ = createSprite(this, "V4_ZVSidePanelNext.png", {684, 282}, 1, 4);
  sidePre_ = createSprite(this, "V4_ZVSidePanelPre.png", {684, 742}, 1, 4);
  for (Sprite* s : {sidePanel_, sideNext_, sidePre_}) s->setScale(0);
  thumbs_.build(this, "V4_SubThumb%d_%d.png", {10, 10},
                {.slots = {{684, 670}, {684, 570}, {684, 470}, {684, 370}}, .maxPages = 3, .greyNextFrom = 3}, 4);
  for (int g = 1; g <= 2; ++g) {
    LockGroup group{numbered("NailHandDecoKey%d", g - 1), {}};
    for (int j = 1; j <= 10; ++j) {
      Sprite* badge = addLockBadge(thumbs_.item(g, j), 4);
      thumbBadges_[size_t(g - 1)].push_back(badge);
      group.badges.push_back({j, badge});
    }
    locks_.push_back(std::move(group));
  }
  close_ = createSprite(this, "CloseBTN.png", {729, 756}, 1, 4);
  close_->setScale(0);
  for (int k = 0; k < 5; ++k) {
    Sprite* h = createSprite(this, "Common_RoundHint.png", kHints[k], 1, 1);
    h->setOpacity(0);
    h->runAction(act::forever(act::seq(act::scaleTo(0.4f, 1.1f), act::scaleTo(0.4f, 1.0f))));
    hints_[size_t(k)] = h;
  }
  // 4. The five zoom views, and the picture of the pasted nails (empty until the first paste).
  for (NailZoomView& z : zooms_) z.build(this, WhichHand);
  pastes_ = add(RenderTexture::create(768, 1024), 4);
  pastes_->setPosition(384, 512);
  pastes_->showOnly(Rect());
  for (int c = 1; c <= NailZoomView::kCategories; ++c) {
    LockGroup group{numbered("ZoomNailHandDecoKey%d", c - 1), {}};
    for (NailZoomView& z : zooms_)
      for (const LockBadge& b : z.badges[c - 1]) group.badges.push_back(b);
    locks_.push_back(std::move(group));
  }
  // 5. The skin-tone popup: the tone also dresses the zoom fingers; Done lights the hints.
  buildSkinPopup([this] {
    for (Sprite* h : hints_) h->setOpacity(255);
  }, [this](int tone) {
    for (NailZoomView& z : zooms_) z.setTone(tone);
  });
  // 6-10.
  scheduleInput();
  buildWatchPopup();
  applyLocks(locks_);
  buildMoreApps();
  return true;
}

Sprite* View4_HandNailArt::thumbnailBadge(int group, int j) const { return thumbBadges_[size_t(group - 1)][size_t(j - 1)]; }

// ---- the side panel ----------------------------------------------------------------------

void View4_HandNailArt::V4OpenMainSubPanel() {
  close_->setScale(1);
  sidePanel_->setScale(1);
  thumbs_.showPage(group_, page_, sidePre_, sideNext_);
}

void View4_HandNailArt::V4CloseMainSubPanel() {
  close_->stopAllActions();
  close_->setScale(0);
  for (Sprite* s : {sidePanel_, sideNext_, sidePre_}) s->setScale(0);
  sideNext_->setOpacity(0);
  sidePre_->setOpacity(0);
  thumbs_.closeAll();
}

// ---- touches -----------------------------------------------------------------------------

void View4_HandNailArt::onTouchDown() {
  testMoreApps();
  // The exit control is tested before the popup here, so it works while a tone is chosen.
  if (testExit()) return;
  if (isPopupOpen) {
    skinPopup().touchDown(touchPosition());
    return;
  }
  if (zoomOpen_) {
    zoomTouch();
    return;
  }
  handViewTouch();
}

void View4_HandNailArt::handViewTouch() {
  Vec2 p = touchPosition();
  if (testNext()) {
    V4CloseMainSubPanel();
    LEVELNO = 5;
    if (auto s = makeLoadingScreen()) Director::instance().replaceScene(std::move(s));
    return;
  }
  if (viewMode_ == 1) {
    // Opacity is not tested: a finger already done can be designed again.
    for (int k = 1; k <= 5; ++k) {
      if (!hints_[size_t(k - 1)]->boundingBox().containsPoint(p)) continue;
      TapSound();
      hints_[size_t(k - 1)]->setOpacity(0);
      finger_ = k;
      done_[size_t(k - 1)] = true;
      V4CloseMainSubPanel();
      viewMode_ = 2;
      V4OpenZoomView();
      return;
    }
  }
  for (int g = 1; g <= 2; ++g) {
    Sprite* item = mainItems_[size_t(g - 1)];
    if (item->opacity() != 255 || !item->boundingBox().containsPoint(p)) continue;
    TapSound();
    scaleInOutEffectOnce(item, 0);
    HoldTouchOFF(0.3f);
    page_ = 1;
    group_ = g;
    V4OpenMainSubPanel();
    return;
  }
  auto pageButton = [&](Sprite* b, int step) {
    if (b->opacity() != 255 || b->scaleX() != 1 || !b->boundingBox().containsPoint(p)) return false;
    TapSound();
    scaleInOutEffectOnce(b, 0);
    HoldTouchOFF(0.3f);
    page_ += step;
    V4OpenMainSubPanel();
    return true;
  };
  if (pageButton(sideNext_, 1) || pageButton(sidePre_, -1)) return;
  if (close_->opacity() == 255 && close_->scaleX() == 1 && close_->boundingBox().containsPoint(p)) {
    TapSound();
    scaleInOutEffectOnce(close_, 0);
    HoldTouchOFF(0.5f);
    runAction(act::seq(act::delay(0.4f), act::call([this] { V4CloseMainSubPanel(); })));
    return;
  }
  for (int g = 1; g <= 2; ++g)
    for (int j = 1; j <= 10; ++j) {
      Sprite* t = thumbs_.item(g, j);
      if (t->scaleX() != 1 || !t->boundingBox().containsPoint(p)) continue;
      pendingGroupIndex_ = g - 1;
      pendingZoom_ = -100;
      if (openIfLocked(thumbnailBadge(g, j))) continue;
      choose(g, j);
    }
}

void View4_HandNailArt::choose(int group, int j) {
  Sprite* t = thumbs_.item(group, j);
  TapSound();
  scaleInOutEffectOnce(t, 0);
  Sprite* worn = group == 1 ? ring_ : bracelet_;
  worn->setOpacity(255);
  worn->setTexture(numbered(group == 1 ? "V4_Ring%d.png" : "V4_Bracelet%d.png", j));
  addParticle("ToolApplyParticle.plist", this, worn->position(), 500);
  praiseOneInFour();
}

const LockGroup* View4_HandNailArt::pendingGroup() const {
  if (pendingGroupIndex_ == 0 || pendingGroupIndex_ == 1) return &locks_[size_t(pendingGroupIndex_)];
  if (pendingZoom_ >= 0 && pendingZoom_ < NailZoomView::kCategories) return &locks_[size_t(2 + pendingZoom_)];
  return nullptr;
}

// ---- the zoom view ---------------------------------------------------------------------------

void View4_HandNailArt::V4OpenZoomView() {
  V4CloseMainSubPanel();
  viewMode_ = 2;
  zoom(finger_).layer->setScale(1);
  // The zoom view's background, finger and nail stand still under the polish while it is
  // painted: kept as one picture (the hand view under it is not drawn at all).
  DrawCache::keepThrough(zoom(finger_).shape);
  zoomOpen_ = true;
  HoldTouchOFF(0.5f);
  V4NormalResetZoomView();
}

void View4_HandNailArt::V4NormalResetZoomView() {
  NailZoomView& z = zoom(finger_);
  category_ = 1;
  V4CloseSubPanel();
  for (int c = 0; c < NailZoomView::kCategories; ++c) {
    z.thumbs[c]->stopAllActions();
    z.thumbs[c]->setScale(0);
  }
  z.thumbs[0]->runAction(act::backOut(act::scaleTo(0.5f, 1.0f)));
  z.stageNext->setOpacity(0);
  z.done->setOpacity(255);
}

void View4_HandNailArt::V4ResetZoomView() {
  NailZoomView& z = zoom(finger_);
  V4CloseSubPanel();
  for (int c = 0; c < NailZoomView::kCategories; ++c) {
    z.thumbs[c]->stopAllActions();
    z.thumbs[c]->setScale(0);
  }
  z.thumbs[0]->runAction(act::backOut(act::scaleTo(0.5f, 1.0f)));
  z.paint->clear();
  z.stageNext->setOpacity(0);
  z.showOverlay(nullptr);
  z.done->setOpacity(255);
  z.setShape(1);
  // The decorations of categories 5 and 6, the open category and the colour stay.
}

void View4_HandNailArt::V4OpenSubPanel() {
  NailZoomView& z = zoom(finger_);
  z.sidePanel->setScale(1);
  z.sidePanel->setOpacity(255);
  z.items.showPage(category_, zoomPage_, z.sidePre, z.sideNext);
}

void View4_HandNailArt::V4CloseSubPanel() {
  NailZoomView& z = zoom(finger_);
  for (Sprite* s : {z.sidePanel, z.sideNext, z.sidePre}) {
    s->setScale(0);
    s->setOpacity(0);
  }
  z.items.closeAll();
}

void View4_HandNailArt::zoomTouch() {
  NailZoomView& z = zoom(finger_);
  Vec2 p = touchPosition();
  for (int c = 1; c <= NailZoomView::kCategories; ++c) {
    Sprite* t = z.thumbs[c - 1];
    if (t->scaleX() != 1 || !t->boundingBox().containsPoint(p)) continue;
    colour_ = 0;
    TapSound();
    HoldTouchOFF(0.3f);
    scaleInOutEffect(t, 0, 1);
    category_ = c;
    zoomPage_ = 1;
    V4OpenSubPanel();
  }
  auto pageButton = [&](Sprite* b, int step) {
    if (b->opacity() != 255 || b->scaleX() != 1 || !b->boundingBox().containsPoint(p)) return;
    TapSound();
    HoldTouchOFF(0.3f);
    scaleInOutEffect(b, 0, 1);
    zoomPage_ += step;
    V4OpenSubPanel();
  };
  pageButton(z.sidePre, -1);
  pageButton(z.sideNext, 1);
  for (int c = 1; c <= NailZoomView::kCategories; ++c)
    for (int i = 1; i <= z.items.count(c); ++i) {
      Sprite* item = z.items.item(c, i);
      if (item->scaleX() != 1 || !item->boundingBox().containsPoint(p)) continue;
      pendingGroupIndex_ = -100;
      pendingZoom_ = c - 1;
      pendingCount_ = z.items.count(c);
      if (openIfLocked(z.badges[c - 1][size_t(i - 1)].badge)) continue;
      colour_ = 0;
      TapSound();
      HoldTouchOFF(0.3f);
      scaleInOutEffect(item, 0, 1);
      applyZoomItem(c, i);
    }
  if (z.stageNext->opacity() == 255 && z.stageNext->boundingBox().containsPoint(p)) {
    TapSound();
    z.stageNext->setOpacity(0);
    HoldTouchOFF(0.5f);
    V4CloseSubPanel();
    z.thumbs[0]->stopAllActions();
    z.thumbs[0]->setScale(0);
    for (int c = 1; c < NailZoomView::kCategories; ++c) {
      z.thumbs[c]->stopAllActions();
      z.thumbs[c]->setScale(0);
      z.thumbs[c]->runAction(act::backOut(act::scaleTo(0.5f, 1.0f)));
    }
  }
  if (z.done->opacity() == 255 && z.done->boundingBox().containsPoint(p)) {
    TapSound();
    z.done->setOpacity(0);
    HoldTouchOFF(0.5f);
    V4CloseZoomView();
    return;
  }
  if (z.reset->opacity() == 255 && z.reset->boundingBox().containsPoint(p)) {
    TapSound();
    V4ResetZoomView();
  }
}

void View4_HandNailArt::applyZoomItem(int category, int i) {
  NailZoomView& z = zoom(finger_);
  char file[64];
  switch (category) {
    case 1:
      z.setShape(i);
      addParticle("ToolApplyParticle.plist", this, z.shape->position(), 500);
      z.stageNext->setOpacity(255);
      break;
    case 2: colour_ = i; break;
    case 4:
      std::snprintf(file, sizeof file, "V4_ZVUseItem4_%d.png", i);
      z.showOverlay(file);
      break;
    case 5:
      std::snprintf(file, sizeof file, "V4_ZVUseItem5_%d.png", i);
      z.deco5->setPosition(384, 643);
      z.deco5->setTexture(file);
      break;
    case 6:
      std::snprintf(file, sizeof file, "V4_ZVUseItem6_%d.png", i);
      z.deco6->setPosition(384, 512);
      z.deco6->setTexture(file);
      break;
    default: break;
  }
}

void View4_HandNailArt::onTouchMove() {
  if (!zoomOpen_ || category_ != 2) return;
  NailZoomView& z = zoom(finger_);
  Vec2 p = z.layer->convertToNodeSpace(convertToWorldSpace(touchPosition()));
  Color3B c = kPolish[colour_];
  z.paint->drawSegment(p - Vec2(30, 30), p + Vec2(30, 30), 50, {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1});
}

void View4_HandNailArt::V4CloseZoomView() {
  NailZoomView& z = zoom(finger_);
  viewMode_ = 1;
  zoomOpen_ = false;
  // The capture: the nail and everything on it, as the zoom view shows it.
  if (z.capture) removeChild(z.capture);
  auto target = RenderTexture::create(768, 1024);
  target->setPosition(kParked);
  target->setAnchorPoint({0.5f, 0});
  target->setNearest(true);
  target->setOpacity(255);
  z.capture = add(std::move(target), 2);
  auto hidden = z.hiddenForCapture();
  for (Sprite* s : hidden) s->setOpacity(0);
  for (Sprite* s : {z.sidePanel, z.sideNext, z.sidePre}) s->setScale(0);
  z.capture->begin();
  z.capture->visitNode(*z.layer);
  z.capture->end();
  z.capture->setOpacity(254);
  for (Sprite* s : hidden) s->setOpacity(255);
  // The paste: the capture cropped by the nail's mask, shrunk and turned onto the fingertip. The
  // capture's rows run bottom to top, so the picture is upside down; the node's negative y
  // scale turns it upright, and the mask, flipped by its own -1 first, with it.
  if (z.paste) removeChild(z.paste);
  auto mask = std::make_unique<Sprite>(numbered("V4_NailClipping%d.png", z.shapeNumber));
  mask->setScaleY(-1);
  auto clip = ClippingNode::create(std::move(mask));
  clip->setAlphaThreshold(0.05f);
  auto picture = std::make_unique<Sprite>(z.capture->texture());
  clip->setContentSize(picture->contentSize());
  clip->add(std::move(picture), 2);
  const Paste& at = kPaste[finger_ - 1];
  clip->setScale(at.scale, -at.scale);
  clip->setPosition(at.position);
  clip->setRotation(at.rotation);
  // Not drawn itself: the picture of all pastes shows it (bakePastes).
  clip->setVisible(false);
  z.paste = add(std::move(clip), 4);
  bakePastes();
  z.layer->setScale(0);
  DrawCache::stop(z.shape);
  DrawCache::keepThrough(workArea());
  bool all = true;
  for (bool d : done_) all = all && d;
  if (all) lightNextControl();
}

void View4_HandNailArt::bakePastes() {
  // The pastes sit in this layer's space, which is the picture's pixels (it covers the design
  // size from the origin), so each is drawn into it as it would be drawn on the hand.
  pastes_->beginWithClear({0, 0, 0, 0});
  Rect shown;
  bool any = false;
  for (NailZoomView& z : zooms_) {
    if (!z.paste) continue;
    z.paste->setVisible(true);
    pastes_->visitNode(*z.paste);
    z.paste->setVisible(false);
    // Only the nail's mask lets anything through.
    Rect box = z.paste->nodeToParentTransform().applyRect(z.paste->stencil()->boundingBox());
    if (any) {
      float x0 = std::min(shown.minX(), box.minX()), y0 = std::min(shown.minY(), box.minY());
      float x1 = std::max(shown.maxX(), box.maxX()), y1 = std::max(shown.maxY(), box.maxY());
      box = Rect(x0, y0, x1 - x0, y1 - y0);
    }
    shown = box;
    any = true;
  }
  pastes_->end();
  pastes_->showOnly(shown);
}

// ---- the autoplay player's plan: ring, bracelet, then every nail in turn -------------------

std::vector<Vec2> View4_HandNailArt::autoplayGesture() {
  uint32_t pick = Director::instance().random().next32();
  auto at = [](Sprite* s) { return std::vector<Vec2>{s->position()}; };
  if (!zoomOpen_) {
    // A ring, then a bracelet: open the group, then choose one from the first page (it may be
    // locked: then the watch popup comes, and the player deals with it).
    for (int g = 1; g <= 2; ++g) {
      Sprite* worn = g == 1 ? ring_ : bracelet_;
      if (worn->opacity() == 255) continue;
      if (sidePanel_->scaleX() != 1 || group_ != g || page_ != 1) return at(mainItems_[size_t(g - 1)]);
      Sprite* t = thumbs_.item(g, 1 + int(pick % 4));
      if (t->scaleX() != 1) return {};
      return at(t);
    }
    for (int k = 1; k <= 5; ++k)
      if (!done_[size_t(k - 1)]) return at(hints_[size_t(k - 1)]);
    return {};
  }
  NailZoomView& z = zoom(finger_);
  auto thumbReady = [&](int c) { return z.thumbs[c - 1]->scaleX() == 1; };
  auto pickFrom = [&](int c) -> std::vector<Vec2> {
    if (category_ != c || z.sidePanel->scaleX() != 1) return thumbReady(c) ? at(z.thumbs[c - 1]) : std::vector<Vec2>{};
    Sprite* item = z.items.item(c, 1 + int(pick % uint32_t(std::min(4, z.items.count(c)))));
    return item->scaleX() == 1 ? at(item) : std::vector<Vec2>{};
  };
  if (z.stageNext->opacity() == 255) return at(z.stageNext);
  if (thumbReady(1)) return pickFrom(1);  // stage 1: a shape first
  if (!thumbReady(2)) return {};         // stage 2 is growing in
  if (z.paint->segmentCount() < 40) {
    if (category_ != 2 || colour_ == 0) return pickFrom(2);
    // Paint across the nail, to and fro.
    std::vector<Vec2> path;
    for (int i = 0; i <= 40; ++i) {
      float t = float(i) / 40;
      path.push_back(Vec2(300 + 160 * (i % 2 ? t : 1 - t), 560 + 260 * t));
    }
    return path;
  }
  if (z.overlay->opacity() == 0) return pickFrom(4);
  if (z.deco5->position() == kParked) return pickFrom(5);
  return at(z.done);
}

}  // namespace salon
