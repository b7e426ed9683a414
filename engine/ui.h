#pragma once
// Touch controls: a push button that reports its own touch events, and a scroll view that moves
// an inner container under the finger and cancels the press of any button inside it as soon as
// the finger drags, so a drag across a list never counts as a tap.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/events.h"
#include "engine/node.h"
#include "engine/renderer.h"

namespace engine {

class Texture;
class ScrollView;

enum class TouchEventType { Began, Moved, Ended, Canceled };

// A push button. A touch that begins inside its bounding box belongs to it: Began, then Moved for
// every move (the pressed look follows whether the finger is inside), then Ended when the finger
// is lifted inside the button, Canceled when it is lifted outside or the touch is cancelled.
// Disabled or hidden buttons (or ones under a hidden parent) ignore touches.
class Button : public Node {
 public:
  using TouchCallback = std::function<void(Button*, TouchEventType)>;

  // Empty pressed or disabled names reuse the normal image. The content size is the normal
  // image's size.
  explicit Button(const std::string& normal, const std::string& pressed = {}, const std::string& disabled = {});
  ~Button() override;
  static std::unique_ptr<Button> create(const std::string& normal, const std::string& pressed = {},
                                        const std::string& disabled = {}) {
    return std::make_unique<Button>(normal, pressed, disabled);
  }
  void loadTextures(const std::string& normal, const std::string& pressed = {}, const std::string& disabled = {});

  // One callback per button; a second call replaces the first.
  void addTouchEventListener(TouchCallback cb) { callback_ = std::move(cb); }

  void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }
  // On by default: a claimed touch is not offered to listeners below the button.
  void setSwallowTouches(bool on);
  bool isSwallowTouches() const { return swallow_; }
  // While pressed with the finger inside, the button grows by zoomScale relative to its own scale
  // (0.1 = 10 % bigger); the scale comes back on release or cancel. On by default.
  void setPressedActionEnabled(bool on) { pressedAction_ = on; }
  bool isPressedActionEnabled() const { return pressedAction_; }
  void setZoomScale(float z) { zoom_ = z; }
  float zoomScale() const { return zoom_; }

  // True from Began until the touch ends or the press is cancelled.
  bool isPressed() const { return tracking_; }
  // Pressed with the finger inside: the pressed image and zoom are showing.
  bool isHighlighted() const { return highlighted_; }
  // Ends the current press at once: the look returns to normal, the callback gets Canceled and the
  // rest of this touch is ignored. A scroll view calls it when a press turns into a drag.
  void cancelPress();

  // Whether a world point hits the button: inside its bounding box (in the parent's space) and
  // inside the view of every scroll view it sits in, since clipped-away parts cannot be touched.
  bool hitTest(Vec2 world) const;

  void onEnter() override;
  void onExit() override;
  void draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) override;
  uint64_t contentStamp() const override;

 private:
  bool onTouchBegan(Touch& t);
  void onTouchMoved(Touch& t);
  void onTouchEnded(Touch& t, bool cancelled);
  bool acceptsTouches() const;
  void setHighlighted(bool on);
  void endPress();
  // Returns false when the callback destroyed the button.
  bool report(TouchEventType type);
  void registerListener();
  void unregisterListener();
  ScrollView* forwardTarget() const;

  std::shared_ptr<Texture> normal_, pressed_, disabled_;
  TouchCallback callback_;
  bool enabled_ = true;
  bool swallow_ = true;
  bool pressedAction_ = true;
  float zoom_ = 0.1f;
  bool tracking_ = false;
  bool highlighted_ = false;
  bool reregister_ = false;
  Vec2 baseScale_{1, 1}, zoomedScale_{1, 1};
  ListenerId listener_ = 0;
  // The scroll view that sees this touch too, for as long as the finger is down.
  ScrollView* forward_ = nullptr;
  std::weak_ptr<int> forwardLife_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

enum class ScrollDirection { Vertical, Horizontal };

enum class ScrollEventType {
  Scrolling,  // the content moved: finger, inertia, scroll-to animation or bounce
  ScrollToTop,
  ScrollToBottom,
  ScrollToLeft,
  ScrollToRight,  // the content arrived at that end
  BounceTop,
  BounceBottom,
  BounceLeft,
  BounceRight,     // the content was pulled past that end and springs back
  ScrollingEnded,  // the content came to rest after moving by itself
};

// A view of fixed size onto an inner container that scrolls along one axis. Touches that begin
// inside the view move the container once the finger has travelled more than dragThreshold() along
// the axis; from then on the press of any button inside is cancelled. After release the content
// glides on and slows down, and springs back from past either end when bounce is on. All motion
// is stepped by the director's clock.
//
// Drawing: children are clipped to the view by a scissor box while the view is upright on the
// screen (else through the renderer's stencil, a rectangle mask), and children of the container
// lying wholly outside the view are not visited at all.
class ScrollView : public Node {
 public:
  using EventCallback = std::function<void(ScrollView*, ScrollEventType)>;

  ScrollView();
  ~ScrollView() override;
  static std::unique_ptr<ScrollView> create() { return std::make_unique<ScrollView>(); }

  void setDirection(ScrollDirection d);
  ScrollDirection direction() const { return direction_; }
  // The view size is the content size.
  void setContentSize(Size s) override;

  // Content goes here (not onto the view itself).
  Node* innerContainer() const;
  // Never smaller than the view: shorter content sits at the top (left) of the view. Resizing
  // keeps the content's top edge (vertical) or left edge (horizontal) where it was.
  void setInnerContainerSize(Size s);
  Size innerContainerSize() const;

  void setBounceEnabled(bool on) { bounce_ = on; }
  bool isBounceEnabled() const { return bounce_; }
  // This engine draws no scroll bars; screens that want one draw their own knob from
  // scrolledPercentVertical()/Horizontal(). The flag is kept for layouts that state it.
  void setScrollBarEnabled(bool on) { scrollBar_ = on; }
  bool isScrollBarEnabled() const { return scrollBar_; }
  void setTouchEnabled(bool on);
  bool isTouchEnabled() const { return touchEnabled_; }
  // On by default: touches claimed by the view are not offered to listeners below it.
  void setSwallowTouches(bool on);
  bool isSwallowTouches() const { return swallow_; }
  void setClippingEnabled(bool on) {
    if (on != clipping_) changed();
    clipping_ = on;
  }
  bool isClippingEnabled() const { return clipping_; }
  static constexpr float dragThreshold() { return 10.0f; }

  // Glides to an end over `seconds` (at once when 0 or less); attenuated slows down towards the
  // end, otherwise the speed is constant. A touch on the view stops the glide.
  void scrollToTop(float seconds, bool attenuated);
  void scrollToBottom(float seconds, bool attenuated);
  void scrollToLeft(float seconds, bool attenuated);
  void scrollToRight(float seconds, bool attenuated);
  void scrollToPercentVertical(float percent, float seconds, bool attenuated);
  void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  void jumpToPercentVertical(float percent);
  void jumpToPercentHorizontal(float percent);
  void stopAutoScroll();

  // 0 with the top (left) of the content showing, 100 with the bottom (right) showing; past the
  // ends while bouncing the value runs beyond 0..100. 0 when the content does not scroll that way.
  float scrolledPercentVertical() const;
  float scrolledPercentHorizontal() const;

  bool isDragging() const { return dragging_; }
  bool isAutoScrolling() const { return auto_.active; }
  // Dragged, gliding, bouncing or animating.
  bool isMoving() const { return dragging_ || auto_.active || inertia_; }

  // One callback per view; a second call replaces the first.
  void addEventListener(EventCallback cb) { callback_ = std::move(cb); }

  // Whether a world point lies inside the view.
  bool containsWorldPoint(Vec2 world) const;

  void update(float dt) override;
  void onEnter() override;
  void onExit() override;
  void visit(Renderer& r, const VisitState& parent) override;
  bool visitsLikeNode() const override { return false; }
  bool coversView(const VisitState&, const Rect&) const override { return false; }

 private:
  friend class Button;
  class Container;
  enum class Source { None, Own, Child };

  // Buttons inside hand their touches over here first, so the view can scroll even when a
  // swallowing button claimed the touch.
  void childTouchBegan(Button* b, Touch& t);
  void childTouchMoved(Button* b, Touch& t);
  void childTouchEnded(Button* b, Touch& t, bool cancelled);
  void childGone(Button* b);

  void beginTouch(Touch& t, Source src, Button* child);
  void moveTouch(Touch& t);
  void endTouch(Touch& t, bool cancelled);
  void registerListener();
  void unregisterListener();
  bool acceptsTouches() const;

  bool vertical() const { return direction_ == ScrollDirection::Vertical; }
  float offset() const;  // container position along the scroll axis
  float lowest() const;  // smallest allowed offset (vertical: top showing; horizontal: right)
  float highest() const { return 0; }
  float viewExtent() const;
  float clampOffset(float o) const;
  // Moves the container and reports Scrolling and any arrival. False when a callback destroyed
  // the view.
  bool setOffset(float o);
  float keptEdge() const;
  void layoutContainer(float keptEdge);
  void refreshEdges();
  void dropTouch();
  void startAutoScroll(float target, float seconds, bool attenuated, bool bounceBack);
  void startBounceBack();
  bool report(ScrollEventType e);
  float axisInNode(Vec2 world) const;
  float axisDeltaInWorld(Vec2 from, Vec2 to) const;

  Container* container_ = nullptr;
  Size requestedInner_;
  ScrollDirection direction_ = ScrollDirection::Vertical;
  bool bounce_ = false, scrollBar_ = true, touchEnabled_ = true, swallow_ = true, clipping_ = true;
  EventCallback callback_;

  // Touch state.
  Source source_ = Source::None;
  Button* child_ = nullptr;  // the button handing this touch over, if any
  bool dragging_ = false;
  Vec2 touchStart_;
  float dragRefAxis_ = 0, dragRefOffset_ = 0;
  struct Sample {
    double time;
    float offset;
  };
  std::vector<Sample> samples_;
  // Marks a touch-down already handed over by a child, so the view's own listener leaves it.
  struct Mark {
    const Touch* touch = nullptr;
    Vec2 start;
    uint64_t frame = 0;
  } childMark_;

  // Motion after release.
  bool inertia_ = false;
  float velocity_ = 0;
  struct Auto {
    bool active = false, attenuated = false, bounceBack = false;
    float from = 0, to = 0;
    double duration = 0, elapsed = 0;
  } auto_;
  bool atLow_ = false, atHigh_ = false;  // for arrival reports

  ListenerId listener_ = 0;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
