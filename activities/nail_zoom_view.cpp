#include "activities/nail_zoom_view.h"

#include <cstdio>

#include "activity/park.h"
#include "activity/skin_popup.h"
#include "app/helpers.h"
#include "engine/clipping_node.h"
#include "engine/draw_node.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"

namespace salon {

using namespace engine;

namespace {
std::string numbered(const char* pattern, int a, int b = 0) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, a, b);
  return buf;
}

std::unique_ptr<Sprite> nailMask(int shape) {
  auto m = std::make_unique<Sprite>(numbered("V4_NailClipping%d.png", shape));
  m->setPosition(384, 512);
  return m;
}

// The box of the frame where nails lie, with room for every shape: strokes elsewhere are cut by
// the nail clip anyway, so the paint's canvas need not be bigger.
constexpr Rect kNailArea{150, 400, 460, 580};
}  // namespace

void NailZoomView::build(Node* scene, int tone) {
  layer = scene->add(std::make_unique<Layer>(), 5);
  layer->setScale(0);
  background = createSprite(layer, "V4_Bg.png", {384, 512}, 1, 1);
  finger = createSprite(layer, formatImage("V4_ZVFInger%d.png", tone).c_str(), {384, 262}, 1, 1);
  panel = createSprite(layer, "Common_Panel.png", {384, 55}, 1, 10);
  const Vec2 thumbAt[kCategories] = {{384, 50}, {204, 50}, kParked, {324, 50}, {444, 50}, {564, 50}};
  for (int c = 0; c < kCategories; ++c) {
    thumbs[c] = createSprite(layer, numbered("V4_ZVMainThumb%d.png", c + 1).c_str(), thumbAt[c], 1, 10);
    if (c > 0) thumbs[c]->setScale(0);
  }
  sidePanel = createSprite(layer, "V4_ZVSidePanel.png", {684, 512}, 1, 10);
  sideNext = createSprite(layer, "V4_ZVSidePanelNext.png", {684, 282}, 1, 10);
  sidePre = createSprite(layer, "V4_ZVSidePanelPre.png", {684, 742}, 1, 10);
  for (Sprite* s : {sidePanel, sideNext, sidePre}) s->setScale(0);
  items.build(layer, "V4_ZVSubItem%d_%d.png", {std::begin(kCounts), std::end(kCounts)},
              {.slots = {{683, 670}, {683, 570}, {683, 470}, {683, 370}}, .maxPages = 7, .greyNextFrom = 3}, 10);
  for (int c = 1; c <= kCategories; ++c)
    for (int i = 1; i <= items.count(c); ++i) {
      Sprite* badge = addLockBadge(items.item(c, i), 10);
      if (i <= 2) badge->setVisible(false);
      badges[c - 1].push_back({i, badge});
    }
  stageNext = createSprite(layer, "Setting_NextButton.png", {708, 187}, 1, 10);
  stageNext->setOpacity(0);
  done = createSprite(layer, "Setting_DoneButton.png", {708, 964}, 1, 10);
  reset = createSprite(layer, "Setting_Reset.png", {708, 864}, 1, 10);
  shape = createSprite(layer, "V4_ZVUseItem1_1.png", {378, 687}, 1, 1);
  // The polish, between the nail and its top, clipped to the nail.
  auto clip = ClippingNode::create(nailMask(1));
  clip->setAlphaThreshold(0.05f);
  paintClip = layer->add(std::move(clip), 2);
  paint = paintClip->add(DrawNode::create());
  paint->setCanvas(kNailArea);
  shapeTop = createSprite(layer, "V4_ZVUseItemUpper1_1.png", {378, 687}, 1, 3);
  gloss = createSprite(layer, "V4_ZVNailUpper1.png", {384, 512}, 1, 6);
  fingerTop = createSprite(layer, formatImage("V4_ZVUpperFinger%d.png", tone).c_str(), {384, 512}, 1, 7);
  auto oclip = ClippingNode::create(nailMask(1));
  oclip->setAlphaThreshold(0.05f);
  overlayClip = layer->add(std::move(oclip), 3);
  overlay = createSprite(overlayClip, "V4_ZVUseItem4_1.png", {363, 698}, 1, 3);
  showOverlay(nullptr);
  deco5 = createSprite(layer, "V4_ZVUseItem5_1.png", kParked, 0.5f, 12);
  deco6 = createSprite(layer, "V4_ZVUseItem6_1.png", kParked, 0.5f, 12);
}

void NailZoomView::setTone(int tone) {
  finger->setTexture(formatImage("V4_ZVFInger%d.png", tone));
  fingerTop->setTexture(formatImage("V4_ZVUpperFinger%d.png", tone));
}

void NailZoomView::setShape(int i) {
  shapeNumber = i;
  shape->setTexture(numbered("V4_ZVUseItem1_%d.png", i));
  gloss->setTexture(numbered("V4_ZVNailUpper%d.png", i));
  shapeTop->setTexture(numbered("V4_ZVUseItemUpper1_%d.png", i));
  paintClip->setStencil(nailMask(i));
  overlayClip->setStencil(nailMask(i));
}

void NailZoomView::showOverlay(const char* file) {
  if (file) overlay->setTexture(file);
  overlay->setOpacity(file ? 255 : 0);
  // With nothing in it the clip would still cost its mask pass, every frame.
  overlayClip->setVisible(file != nullptr);
}

std::vector<Sprite*> NailZoomView::hiddenForCapture() const {
  std::vector<Sprite*> out{background, finger, gloss, fingerTop, panel};
  for (Sprite* t : thumbs) out.push_back(t);
  for (int c = 1; c <= kCategories; ++c)
    for (Sprite* s : items.items(c)) out.push_back(s);
  return out;
}

}  // namespace salon
