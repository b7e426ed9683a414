#pragma once
// Activity 4: the hand nail art. The child puts a ring and a bracelet on the hand from a side
// panel, and designs each nail in its finger's zoom view; each design is pasted onto its
// fingertip. Some decorations are locked behind a rewarded video.
#include <array>
#include <memory>
#include <vector>

#include "activities/nail_zoom_view.h"
#include "activity/decor/decor_scene.h"
#include "activity/decor/paged_items.h"

namespace salon {

class View4_HandNailArt : public DecorScene {
 public:
  static std::unique_ptr<engine::Scene> scene();
  static std::unique_ptr<View4_HandNailArt> create();
  ~View4_HandNailArt() override;

  void V4OpenMainSubPanel();
  void V4CloseMainSubPanel();
  void V4OpenZoomView();
  void V4NormalResetZoomView();
  void V4ResetZoomView();
  void V4OpenSubPanel();
  void V4CloseSubPanel();
  void V4CloseZoomView();

  // ---- state for tests and the autoplay player ------------------------------------
  engine::Sprite* mainItem(int n) const { return mainItems_[size_t(n - 1)]; }
  engine::Sprite* ring() const { return ring_; }
  engine::Sprite* bracelet() const { return bracelet_; }
  engine::Sprite* sidePanel() const { return sidePanel_; }
  engine::Sprite* sideNext() const { return sideNext_; }
  engine::Sprite* sidePre() const { return sidePre_; }
  engine::Sprite* closeButton() const { return close_; }
  engine::Sprite* thumbnail(int group, int j) const { return thumbs_.item(group, j); }
  engine::Sprite* thumbnailBadge(int group, int j) const;
  engine::Sprite* fingertipHint(int k) const { return hints_[size_t(k - 1)]; }
  NailZoomView& zoom(int k) { return zooms_[size_t(k - 1)]; }
  const NailZoomView& zoom(int k) const { return zooms_[size_t(k - 1)]; }
  int page() const { return page_; }
  int openGroup() const { return group_; }
  int viewMode() const { return viewMode_; }
  bool zoomOpen() const { return zoomOpen_; }
  int currentFinger() const { return finger_; }
  bool fingerDone(int k) const { return done_[size_t(k - 1)]; }
  int openCategory() const { return category_; }
  int zoomPage() const { return zoomPage_; }
  int paintColour() const { return colour_; }
  int pendingDecorGroup() const { return pendingGroupIndex_; }
  int pendingZoomCategory() const { return pendingZoom_; }
  // The polish colours, entry 0 being the black of no colour chosen yet.
  static const engine::Color3B kPolish[16];
  // Paste place, scale and angle of finger k's nail.
  struct Paste {
    engine::Vec2 position;
    float scale;
    float rotation;
  };
  static const Paste kPaste[5];
  // The pasted nails, all five drawn once into one picture as each is pasted: the hand view then
  // shows them in one draw instead of a stencil pass each.
  engine::RenderTexture* pastes() const { return pastes_; }

  std::vector<engine::Vec2> autoplayGesture() override;

 protected:
  void onTouchDown() override;
  void onTouchMove() override;
  const LockGroup* pendingGroup() const override;

 private:
  View4_HandNailArt();
  bool build();
  void handViewTouch();
  void bakePastes();
  void zoomTouch();
  void applyZoomItem(int category, int i);
  void choose(int group, int j);

  std::array<engine::Sprite*, 2> mainItems_{};
  engine::Sprite* ring_ = nullptr;
  engine::Sprite* bracelet_ = nullptr;
  engine::Sprite* sidePanel_ = nullptr;
  engine::Sprite* sideNext_ = nullptr;
  engine::Sprite* sidePre_ = nullptr;
  engine::Sprite* close_ = nullptr;
  PagedItems thumbs_;
  std::array<std::vector<engine::Sprite*>, 2> thumbBadges_;
  std::array<engine::Sprite*, 5> hints_{};
  std::array<NailZoomView, 5> zooms_;
  int page_ = 1;
  int group_ = 1;
  int viewMode_ = 1;
  engine::RenderTexture* pastes_ = nullptr;
  bool zoomOpen_ = false;
  int finger_ = 0;
  std::array<bool, 5> done_{};
  int pendingGroupIndex_ = -100;  // 0 rings, 1 bracelets
  int pendingZoom_ = -100;        // zoom category, from 0
  int pendingCount_ = 0;
  int category_ = 1;
  int zoomPage_ = 1;
  int colour_ = 0;
};

}  // namespace salon
