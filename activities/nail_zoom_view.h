#pragma once
// One finger's zoom view in the hand nail art: the big finger, its nail in one of nine shapes,
// the polish painted with the finger, an overlay and two decorations, and the buttons that pick
// them. The hand nail art scene builds five and drives them; this is their parts and layout.
#include <memory>
#include <vector>

#include "activity/decor/paged_items.h"
#include "activity/decor/unlocks.h"
#include "engine/geometry.h"

namespace engine {
class ClippingNode;
class DrawNode;
class Layer;
class Node;
class RenderTexture;
class Sprite;
}  // namespace engine

namespace salon {

struct NailZoomView {
  static constexpr int kCategories = 6;
  // Items per category; the third is never offered.
  static constexpr int kCounts[kCategories] = {9, 15, 0, 21, 15, 15};

  // Built at z 5 of `scene`, at scale 0; `tone` picks the finger's skin.
  void build(engine::Node* scene, int tone);
  void setTone(int tone);

  engine::Layer* layer = nullptr;
  engine::Sprite* background = nullptr;
  engine::Sprite* finger = nullptr;
  engine::Sprite* panel = nullptr;
  engine::Sprite* thumbs[kCategories] = {};
  engine::Sprite* sidePanel = nullptr;
  engine::Sprite* sideNext = nullptr;
  engine::Sprite* sidePre = nullptr;
  PagedItems items;
  // Badges per category (index 0 = category 1), in item order.
  std::vector<LockBadge> badges[kCategories];
  engine::Sprite* stageNext = nullptr;
  engine::Sprite* done = nullptr;
  engine::Sprite* reset = nullptr;
  engine::Sprite* shape = nullptr;
  engine::Sprite* shapeTop = nullptr;
  engine::Sprite* gloss = nullptr;
  engine::Sprite* fingerTop = nullptr;
  engine::Sprite* overlay = nullptr;
  engine::Sprite* deco5 = nullptr;
  engine::Sprite* deco6 = nullptr;
  // The polish strokes and the overlay show on the nail only: each sits in a clip shaped like
  // the chosen nail (the same mask that crops the paste).
  engine::DrawNode* paint = nullptr;
  engine::ClippingNode* paintClip = nullptr;
  engine::ClippingNode* overlayClip = nullptr;
  int shapeNumber = 1;

  // The pasted nail on the hand, replaced at each close.
  engine::RenderTexture* capture = nullptr;
  engine::ClippingNode* paste = nullptr;

  // Gives the nail shape i: its sprite, gloss, top and the clips' mask.
  void setShape(int i);
  // The overlay on the nail in `file`, or none (nullptr).
  void showOverlay(const char* file);
  // Everything of the view the capture leaves out (only the nail and what is on it is kept).
  std::vector<engine::Sprite*> hiddenForCapture() const;
};

}  // namespace salon
