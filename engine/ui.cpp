/*
 * Turns touches into button presses and scrolling, and moves and draws scrolled content. A button
 * that claims a touch passes it to the nearest enclosing scroll view before acting on it, so the
 * view can start a drag and cancel the press. The view stores its scroll state as the position of
 * an inner container; finger, jump, glide and bounce motion goes through setOffset(), which also
 * reports events, while layout changes move the container silently. update() steps the motion that
 * runs without a finger. Callbacks may destroy their sender, so code after one first checks a flag
 * that outlives the object.
 */
#include "engine/ui.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/texture.h"
#include "engine/textured_quad.h"

namespace engine {

namespace {

// Walks from the node up to the root, since one hidden ancestor is enough to hide it.
bool visibleChain(const Node* n) {
  for (; n; n = n->parent())
    if (!n->isVisible()) return false;
  return true;
}

// Drag samples are stamped with the director's clock.
double now() { return Director::instance().totalTime(); }

// Feel of the scroll view, in design points and seconds.
constexpr float kDragThreshold = ScrollView::dragThreshold();
constexpr double kVelocityWindow = 0.1;  // release speed is measured over the last 0.1 s
constexpr float kGlideTime = 0.325f;     // time constant of the glide after release
constexpr float kStopSpeed = 5.0f;       // points per second below which the glide stops
// Cap on the release speed in either direction, so two samples very close in time cannot fling the
// content away.
constexpr float kMaxSpeed = 6000.0f;
constexpr float kOverscrollDamping = 25.0f;  // past an end the glide dies out quickly...
constexpr float kMaxOverscroll = 0.3f;       // ...and never goes further than this part of the view
constexpr float kRubberBand = 0.5f;          // a finger past an end moves the content half as far
constexpr float kBounceBackTime = 0.3f;
// Tolerance for deciding that the content is at an end: with the low end at -300, an offset of
// -299.9995 already counts as arrived.
constexpr float kEdgeEpsilon = 1e-3f;

}  // namespace

// ---- Button -------------------------------------------------------------------------------

Button::Button(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  setAnchorPoint({0.5f, 0.5f});
  loadTextures(normal, pressed, disabled);
}

Button::~Button() {
  *alive_ = false;
  // forward_ is a raw pointer, so forwardLife_ is asked first: it expires once the view's
  // destructor has run. A living view must drop its pointer to this button.
  if (forward_ && !forwardLife_.expired()) forward_->childGone(this);
  unregisterListener();
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  auto& cache = Director::instance().textureCache();
  changed();
  // The normal image has to be set first, because the other two fall back on it. Without one,
  // normal_ is null and the content size is a default Size.
  normal_ = normal.empty() ? nullptr : cache.get(normal);
  pressed_ = pressed.empty() ? normal_ : cache.get(pressed);
  disabled_ = disabled.empty() ? normal_ : cache.get(disabled);
  setContentSize(normal_ ? normal_->size() : Size());
}

void Button::setEnabled(bool on) {
  if (on != enabled_) changed();
  // The flag changes before the press is cancelled, so a callback receiving Canceled already sees
  // isEnabled() return the new value. cancelPress() comes last because that callback may destroy
  // the button.
  enabled_ = on;
  if (!on) cancelPress();
}

void Button::setSwallowTouches(bool on) {
  if (on == swallow_) return;
  swallow_ = on;
  if (!listener_) return;
  // The dispatcher reads the flag at registration; swapping listeners mid-touch would lose it.
  if (tracking_ || forward_) {
    // onTouchEnded() does the swap once the finger is up. onExit() clears the request, since the
    // next onEnter() registers with the current flag anyway.
    reregister_ = true;
  } else {
    unregisterListener();
    registerListener();
  }
}

void Button::registerListener() {
  if (listener_) return;
  TouchListener l;
  l.swallow = swallow_;
  // The handlers capture this, so the listener has to be removed before the button dies; the
  // destructor and onExit() both see to it.
  l.onBegan = [this](Touch& t) { return onTouchBegan(t); };
  l.onMoved = [this](Touch& t) { onTouchMoved(t); };
  l.onEnded = [this](Touch& t) { onTouchEnded(t, false); };
  l.onCancelled = [this](Touch& t) { onTouchEnded(t, true); };
  listener_ = Director::instance().eventDispatcher().addTouchListener(std::move(l), this);
}

void Button::unregisterListener() {
  // The destructor also comes through here, possibly when the director is already gone, hence the
  // exists() test. A listener_ of 0 means none is registered.
  if (listener_ && Director::exists()) Director::instance().eventDispatcher().removeListener(listener_);
  listener_ = 0;
}

void Button::onEnter() {
  Node::onEnter();
  registerListener();
}

void Button::onExit() {
  // Leaving the running scene ends any press quietly: no game code runs during a scene change.
  if (tracking_) endPress();
  // The view is told while forward_ is still set; afterwards it would keep waiting for moves from
  // a button that has left the scene.
  if (forward_ && !forwardLife_.expired()) forward_->childGone(this);
  forward_ = nullptr;
  reregister_ = false;
  unregisterListener();
  Node::onExit();
}

bool Button::acceptsTouches() const { return enabled_ && isRunning() && visibleChain(this); }

bool Button::hitTest(Vec2 world) const {
  // A button under a parent scaled to 0 covers nothing, wherever the touch is.
  std::optional<Vec2> local = parent() ? parent()->touchToNodeSpace(world) : std::optional<Vec2>(world);
  if (!local || !boundingBox().containsPoint(*local)) return false;
  // A row half scrolled out of its list can be touched on the half that shows. Views with clipping
  // off are passed over, since their content may show outside them.
  for (const Node* a = parent(); a; a = a->parent())
    if (auto* view = dynamic_cast<const ScrollView*>(a);
        view && view->isClippingEnabled() && !view->containsWorldPoint(world))
      return false;
  return true;
}

// The nearest scroll view decides: if it does not accept touches the result is null, and views
// further out are not tried.
ScrollView* Button::forwardTarget() const {
  for (Node* a = parent(); a; a = a->parent())
    if (auto* view = dynamic_cast<ScrollView*>(a)) return view->acceptsTouches() ? view : nullptr;
  return nullptr;
}

bool Button::onTouchBegan(Touch& t) {
  if (tracking_) endPress();  // the end of an earlier touch was dropped while dispatch was off
  if (!acceptsTouches() || !hitTest(t.location)) return false;
  // The press is set up before the view and the callback hear of it, so both find a button that is
  // already pressed and can be cancelled.
  tracking_ = true;
  setHighlighted(true);
  forward_ = forwardTarget();
  // An empty weak_ptr counts as expired, so the later expired() tests also cover the case of no
  // view.
  forwardLife_ = forward_ ? std::weak_ptr<int>(forward_->life_) : std::weak_ptr<int>();
  auto alive = alive_;
  if (forward_) forward_->childTouchBegan(this, t);
  if (!*alive) return false;
  if (tracking_ && !report(TouchEventType::Began)) return false;
  // Claimed even if the press was cancelled meanwhile, so the scroll view keeps the touch.
  return true;
}

void Button::onTouchMoved(Touch& t) {
  auto alive = alive_;
  if (forward_ && !forwardLife_.expired()) {
    // The view sees the move first. If this move starts a drag, the view calls cancelPress(),
    // which clears tracking_, and the test below then keeps a Moved from following the Canceled.
    forward_->childTouchMoved(this, t);
    if (!*alive) return;
  }
  if (!tracking_) return;
  setHighlighted(acceptsTouches() && hitTest(t.location));
  report(TouchEventType::Moved);
}

void Button::onTouchEnded(Touch& t, bool cancelled) {
  auto alive = alive_;
  // The view is taken into a local and forward_ cleared before the call, so a callback that
  // removes this button during the release does not hand the touch back a second time.
  ScrollView* view = forwardLife_.expired() ? nullptr : forward_;
  forward_ = nullptr;
  if (view) {
    view->childTouchEnded(this, t, cancelled);
    if (!*alive) return;
  }
  if (reregister_) {
    // The finger is up, so the listener swap put off by setSwallowTouches() can no longer cost a
    // touch.
    reregister_ = false;
    unregisterListener();
    registerListener();
  }
  if (!tracking_) return;
  // Tested before endPress(), which takes the zoom away: a 100 point wide button zoomed by 0.1
  // covers 110, and a release in the outer 5 points at either side still counts as inside.
  bool inside = !cancelled && acceptsTouches() && hitTest(t.location);
  endPress();
  report(inside ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Button::cancelPress() {
  if (!tracking_) return;
  // The press is over before the callback runs, so a cancelPress() made from inside it returns at
  // once and Canceled is reported once.
  endPress();
  report(TouchEventType::Canceled);
}

// Ends the press without telling the callback; callers that owe an event report it afterwards.
void Button::endPress() {
  tracking_ = false;
  setHighlighted(false);
}

void Button::setHighlighted(bool on) {
  if (on == highlighted_) return;
  changed();
  highlighted_ = on;
  if (!pressedAction_) return;
  if (on) {
    // The scale is read afresh at each highlight, so the zoom is relative to the current one: a
    // button at scale 2 with zoom 0.1 goes to 2.2 and back to 2.
    baseScale_ = {scaleX(), scaleY()};
    zoomedScale_ = baseScale_ * (1.0f + zoom_);
    setScale(zoomedScale_.x, zoomedScale_.y);
  } else if (scaleX() == zoomedScale_.x && scaleY() == zoomedScale_.y) {
    // Only undo our own zoom: an action that rescaled the button meanwhile wins.
    setScale(baseScale_.x, baseScale_.y);
  }
}

bool Button::report(TouchEventType type) {
  if (!callback_) return true;
  // The local copy keeps the flag readable after the button is gone; the destructor sets it to
  // false. Callers must not touch members once this returns false.
  auto alive = alive_;
  TouchCallback cb = callback_;  // the callback may replace itself
  cb(this, type);
  return *alive;
}

// Sums the stamps of the three images. One image used for all three states is counted three times.
uint64_t Button::contentStamp() const {
  uint64_t s = 0;
  for (const auto* t : {normal_.get(), pressed_.get(), disabled_.get()})
    if (t) s += t->contentStamp();
  return s;
}

void Button::draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) {
  // Disabled wins over highlighted.
  Texture* tex = !enabled_ ? disabled_.get() : highlighted_ ? pressed_.get() : normal_.get();
  if (!tex) return;
  // Pressed and disabled images may differ in size from the normal one: they sit centred on it.
  Size cs = contentSize(), ts = tex->size();
  TexturedRect q;
  // With a 100 x 40 button and a 110 x 44 pressed image the origin is (-5, -2), so the larger
  // image overhangs equally on opposite sides.
  q.content = Rect((cs.width - ts.width) * 0.5f, (cs.height - ts.height) * 0.5f, ts.width, ts.height);
  drawTexturedRect(r, tex, world, q, opacity, color, BlendFunc::premultiplied());
}

// ---- ScrollView ---------------------------------------------------------------------------

// The inner container skips children that lie wholly outside the view: long lists cost nothing
// for their hidden rows.
class ScrollView::Container : public Node {
 public:
  Container() { setAnchorPoint({0, 0}); }
  bool visitsLikeNode() const override { return false; }
  // In the same space as the transforms passed to visit(). ScrollView::visit() sets it before the
  // children are visited, so it follows a view that moves.
  Rect cull;
  bool culling = false;

  bool coversView(const VisitState&, const Rect&) const override { return false; }
  void visit(Renderer& r, const VisitState& parent) override {
    if (!isVisible()) return;
    VisitState mine;
    mine.transform = parent.transform * nodeToParentTransform();
    // Opacities multiply on the 0..255 scale: 128 under 128 gives 64. When cascading is off the
    // children start again from 255.
    auto shown = uint8_t(opacity() * parent.opacity / 255);
    mine.opacity = isCascadeOpacityEnabled() ? shown : 255;
    for (Node* c : children()) {
      if (culling) {
        Rect box;
        bool any = false;
        bounds(c, mine.transform, box, any);
        // any stays false for a hidden child, which has no box to test; such a child is passed on
        // to its own visit().
        if (any && !box.intersectsRect(cull)) continue;
      }
      c->visit(r, mine);
    }
  }

 private:
  // Grows box to cover the node and its visible descendants, because a child may reach beyond its
  // parent: spans 0..50 and 40..90 become 0..90. Testing the parent's box alone would drop parts
  // that still show.
  static void bounds(const Node* n, const Affine& parentWorld, Rect& box, bool& any) {
    if (!n->isVisible()) return;
    Affine w = parentWorld * n->nodeToParentTransform();
    Size cs = n->contentSize();
    Rect b = w.applyRect(Rect(0, 0, cs.width, cs.height));
    if (!any) {
      box = b;
      any = true;
    } else {
      float x0 = std::min(box.minX(), b.minX()), y0 = std::min(box.minY(), b.minY());
      float x1 = std::max(box.maxX(), b.maxX()), y1 = std::max(box.maxY(), b.maxY());
      box = Rect(x0, y0, x1 - x0, y1 - y0);
    }
    for (const Node* c : n->children()) bounds(c, w, box, any);
  }
};

ScrollView::ScrollView() {
  auto c = std::make_unique<Container>();
  // The node tree owns the container; container_ is a plain pointer into it.
  container_ = c.get();
  addChild(std::move(c));
  refreshEdges();
}

ScrollView::~ScrollView() {
  *alive_ = false;
  life_.reset();  // buttons inside, destroyed after us, must not call back
  unregisterListener();
}

void ScrollView::setDirection(ScrollDirection d) {
  if (d == direction_) return;
  // Measured before direction_ changes, since keptEdge() depends on it. Both directions give 0 at
  // the start and go negative with scrolling, so a list scrolled down by 30 becomes a row scrolled
  // right by 30, as far as its range allows.
  float keep = keptEdge();
  direction_ = d;
  dropTouch();
  stopAutoScroll();
  inertia_ = false;
  layoutContainer(keep);
}

void ScrollView::setContentSize(Size s) {
  if (!container_) {
    Node::setContentSize(s);
    return;
  }
  // Has to be read with the old view size, as the distance to the top edge changes once the new
  // size is set.
  float keep = keptEdge();
  Node::setContentSize(s);
  layoutContainer(keep);
}

void ScrollView::setInnerContainerSize(Size s) {
  float keep = keptEdge();
  requestedInner_ = s;
  layoutContainer(keep);
}

Node* ScrollView::innerContainer() const { return container_; }

Size ScrollView::innerContainerSize() const { return container_->contentSize(); }

float ScrollView::keptEdge() const {
  // Vertical lists keep the distance from the view's top to the content's top; horizontal ones
  // keep the content's left edge.
  if (vertical()) return contentSize().height - (container_->positionY() + container_->contentSize().height);
  return container_->positionX();
}

void ScrollView::layoutContainer(float keep) {
  Size v = contentSize();
  // Making the content at least as large as the view also keeps the lower bounds of the clamps
  // below at or under 0, as std::clamp requires.
  Size c(std::max(requestedInner_.width, v.width), std::max(requestedInner_.height, v.height));
  if (!(container_->contentSize() == c)) container_->setContentSize(c);
  if (vertical()) {
    // Example: content 400 high in a view of 100 sits at -250, so keep is -50. When the view grows
    // to 150, y becomes 150 - 400 + 50 = -200 and the top is still scrolled off by 50.
    float y = std::clamp(v.height - c.height - keep, v.height - c.height, 0.0f);
    container_->setPosition(0, y);
  } else {
    float x = std::clamp(keep, v.width - c.width, 0.0f);
    container_->setPosition(x, v.height - c.height);
  }
  // The container was moved without setOffset(), so no events went out. Taking the new edges as
  // the starting state keeps a later move from reporting an arrival that layout caused.
  refreshEdges();
}

float ScrollView::offset() const { return vertical() ? container_->positionY() : container_->positionX(); }

// The offset runs from here up to 0: content of 400 in a view of 100 gives -300..0. Drags and
// bounces may leave that range for a while.
float ScrollView::lowest() const {
  Size v = contentSize(), c = container_->contentSize();
  return vertical() ? v.height - c.height : v.width - c.width;
}

float ScrollView::viewExtent() const { return vertical() ? contentSize().height : contentSize().width; }

float ScrollView::clampOffset(float o) const { return std::clamp(o, lowest(), highest()); }

void ScrollView::refreshEdges() {
  float o = offset();
  atLow_ = o <= lowest() + kEdgeEpsilon;
  atHigh_ = o >= highest() - kEdgeEpsilon;
}

bool ScrollView::report(ScrollEventType e) {
  if (!callback_) return true;
  auto alive = alive_;
  EventCallback cb = callback_;
  cb(this, e);
  return *alive;
}

bool ScrollView::setOffset(float o) {
  Vec2 p = container_->position();
  float& axis = vertical() ? p.y : p.x;
  // No movement means no events, and the view is still alive.
  if (axis == o) return true;
  axis = o;
  container_->setPosition(p);
  if (!report(ScrollEventType::Scrolling)) return false;
  // Vertical: the low end shows the top; horizontal: the low end shows the right.
  bool low = o <= lowest() + kEdgeEpsilon, high = o >= highest() - kEdgeEpsilon;
  // Reported on the change from away to arrived, so content resting at or pulled past an end does
  // not repeat the event. The flag is stored before the callback, which may scroll again and come
  // back here.
  if (low != atLow_) {
    atLow_ = low;
    if (low && !report(vertical() ? ScrollEventType::ScrollToTop : ScrollEventType::ScrollToRight)) return false;
  }
  if (high != atHigh_) {
    atHigh_ = high;
    if (high && !report(vertical() ? ScrollEventType::ScrollToBottom : ScrollEventType::ScrollToLeft)) return false;
  }
  return true;
}

// Measured from the low end: with a view of 100, content of 400 and y at -150, this is (-150 +
// 300) / 300, or 50 percent.
float ScrollView::scrolledPercentVertical() const {
  float range = container_->contentSize().height - contentSize().height;
  if (range <= 0) return 0;
  return (container_->positionY() - (contentSize().height - container_->contentSize().height)) / range * 100.0f;
}

float ScrollView::scrolledPercentHorizontal() const {
  float range = container_->contentSize().width - contentSize().width;
  if (range <= 0) return 0;
  // The left end is offset 0 and scrolling right goes negative, hence the sign: x at -75 over a
  // range of 300 is 25 percent.
  return -container_->positionX() / range * 100.0f;
}

// Replaces whatever motion was running, so a glide and an animation never compete. Nothing moves
// until the next update().
void ScrollView::startAutoScroll(float target, float seconds, bool attenuated, bool bounceBack) {
  inertia_ = false;
  velocity_ = 0;
  auto_ = Auto{};
  auto_.active = true;
  auto_.attenuated = attenuated;
  auto_.bounceBack = bounceBack;
  auto_.from = offset();
  auto_.to = target;
  auto_.duration = seconds;
}

void ScrollView::stopAutoScroll() { auto_.active = false; }

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
  if (!vertical()) return;
  // std::clamp lets NaN through, and a NaN offset would spoil the container's position, so NaN
  // counts as 0.
  float p = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
  float target = lowest() + (highest() - lowest()) * p / 100.0f;
  if (seconds <= 0) {
    jumpToPercentVertical(p);
    return;
  }
  startAutoScroll(target, seconds, attenuated, false);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
  if (vertical()) return;
  float p = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
  // Mirrored against the vertical case, as percent 0 is the high end here: 25 percent of a 300
  // point range gives -75, where the vertical target would be -225.
  float target = highest() - (highest() - lowest()) * p / 100.0f;
  if (seconds <= 0) {
    jumpToPercentHorizontal(p);
    return;
  }
  startAutoScroll(target, seconds, attenuated, false);
}

void ScrollView::jumpToPercentVertical(float percent) {
  if (!vertical()) return;
  float p = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
  // Running motion is stopped first, or the next update() would carry the content away from the
  // place jumped to. This holds for the horizontal jump too.
  stopAutoScroll();
  inertia_ = false;
  setOffset(lowest() + (highest() - lowest()) * p / 100.0f);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
  if (vertical()) return;
  float p = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
  stopAutoScroll();
  inertia_ = false;
  setOffset(highest() - (highest() - lowest()) * p / 100.0f);
}

void ScrollView::scrollToTop(float s, bool a) { scrollToPercentVertical(0, s, a); }
void ScrollView::scrollToBottom(float s, bool a) { scrollToPercentVertical(100, s, a); }
void ScrollView::scrollToLeft(float s, bool a) { scrollToPercentHorizontal(0, s, a); }
void ScrollView::scrollToRight(float s, bool a) { scrollToPercentHorizontal(100, s, a); }
void ScrollView::jumpToTop() { jumpToPercentVertical(0); }
void ScrollView::jumpToBottom() { jumpToPercentVertical(100); }
void ScrollView::jumpToLeft() { jumpToPercentHorizontal(0); }
void ScrollView::jumpToRight() { jumpToPercentHorizontal(100); }

void ScrollView::startBounceBack() {
  float o = offset(), target = clampOffset(o);
  if (target == o) return;
  // Below the lowest offset a vertical view shows a gap above its content, hence BounceTop; a
  // horizontal view shows a gap on the left when it is above the highest.
  ScrollEventType e = vertical() ? (o < target ? ScrollEventType::BounceTop : ScrollEventType::BounceBottom)
                                 : (o > target ? ScrollEventType::BounceLeft : ScrollEventType::BounceRight);
  // The return is under way before the event goes out, so a callback sees a moving view and can
  // replace the motion with its own.
  startAutoScroll(target, kBounceBackTime, true, true);
  report(e);
}

void ScrollView::update(float dt) {
  // The end of a touch is dropped while dispatch is switched off; once no finger is down the
  // touch is over all the same.
  if (source_ != Source::None && !Director::instance().eventDispatcher().fingerDown()) dropTouch();
  // One source of motion acts per frame: a drag first, then an animation, then the glide, and with
  // none of these the return from past an end.
  if (dragging_) return;
  if (auto_.active) {
    auto_.elapsed += dt;
    double t = auto_.duration > 0 ? auto_.elapsed / auto_.duration : 1.0;
    // Frame times summed in floats fall a hair short of the duration; that still counts as done.
    bool done = t + 1e-5 >= 1.0;
    // The attenuated curve is cubic: at half the time 1 - 0.5^3 = 87.5 percent of the way is done,
    // and the rest is covered ever more slowly.
    double eased = done ? 1.0 : auto_.attenuated ? 1.0 - std::pow(1.0 - t, 3.0) : t;
    float o = done ? auto_.to : auto_.from + float((auto_.to - auto_.from) * eased);
    // Cleared before setOffset(), so a new scroll started by a callback there is not switched off
    // again.
    if (done) auto_.active = false;
    if (!setOffset(o)) return;
    if (done) report(ScrollEventType::ScrollingEnded);
    return;
  }
  if (inertia_) {
    float lo = lowest(), hi = highest();
    float o = offset() + velocity_ * dt;
    if ((o < lo || o > hi) && !bounce_) {
      inertia_ = false;
      velocity_ = 0;
      if (setOffset(std::clamp(o, lo, hi))) report(ScrollEventType::ScrollingEnded);
      return;
    }
    bool outside = o < lo || o > hi;
    if (outside) {
      // Exponential decay gives about the same slowdown at different frame rates. At 1/60 s a step
      // past an end keeps about 66 percent of the speed, while the ordinary glide below keeps
      // about 95 percent.
      velocity_ *= std::exp(-dt * kOverscrollDamping);
      float limit = viewExtent() * kMaxOverscroll;
      if (o < lo - limit || o > hi + limit) {
        // A view 400 points long stops the glide 120 points past the end; with the speed set to 0,
        // the bounce starts in this same step.
        o = o < lo ? lo - limit : hi + limit;
        velocity_ = 0;
      }
    } else {
      velocity_ *= std::exp(-dt / kGlideTime);
    }
    if (!setOffset(o)) return;
    if (std::fabs(velocity_) < kStopSpeed) {
      inertia_ = false;
      velocity_ = 0;
      // A glide that dies past an end turns into a bounce, and ScrollingEnded then comes when the
      // bounce is over.
      if (outside)
        startBounceBack();
      else
        report(ScrollEventType::ScrollingEnded);
    }
    return;
  }
  // Left past an end without a finger (a touch cut short, a popup over the screen): spring back.
  if (source_ == Source::None && bounce_) {
    float o = offset();
    if (o < lowest() || o > highest()) startBounceBack();
  }
}

// ---- ScrollView touches -------------------------------------------------------------------

bool ScrollView::acceptsTouches() const { return touchEnabled_ && isRunning() && visibleChain(this); }

bool ScrollView::containsWorldPoint(Vec2 world) const {
  Size s = contentSize();
  std::optional<Vec2> local = touchToNodeSpace(world);
  return local && Rect(0, 0, s.width, s.height).containsPoint(*local);
}

// Works in the view's own space, so the content stays under the finger in a scaled view: at scale
// 2, 20 points on screen move the container by 10.
float ScrollView::axisInNode(Vec2 world) const {
  Vec2 p = convertToNodeSpace(world);
  return vertical() ? p.y : p.x;
}

float ScrollView::axisDeltaInWorld(Vec2 from, Vec2 to) const {
  // The threshold is in design points along the axis as it lies on screen.
  Affine w = nodeToWorldTransform();
  // The matching column of the matrix is the scroll axis as seen on screen; the move is projected
  // onto it and divided by its length. At vertical scale 2 a move of (3, 12) gives 24 / 2 = 12,
  // enough to start a drag.
  Vec2 axis = vertical() ? Vec2(w.c, w.d) : Vec2(w.a, w.b);
  float len = axis.length();
  // A view scaled to nothing along its axis has no direction to measure, so no drag starts.
  if (len == 0) return 0;
  Vec2 d = to - from;
  return (d.x * axis.x + d.y * axis.y) / len;
}

void ScrollView::setTouchEnabled(bool on) {
  touchEnabled_ = on;
  if (!on) dropTouch();
}

void ScrollView::setSwallowTouches(bool on) {
  if (on == swallow_) return;
  swallow_ = on;
  if (listener_ && source_ == Source::None) {
    unregisterListener();
    registerListener();
  }
}

void ScrollView::registerListener() {
  if (listener_) return;
  TouchListener l;
  l.swallow = swallow_;
  l.onBegan = [this](Touch& t) {
    // Address, start point and frame must all match, because a later touch may reuse the same
    // Touch object. The mark is used up here, so it turns away one touch-down.
    if (childMark_.touch == &t && childMark_.start == t.startLocation &&
        childMark_.frame == Director::instance().frameCount()) {
      childMark_ = Mark{};
      return false;  // a button inside already handed this touch over
    }
    if (!acceptsTouches() || !containsWorldPoint(t.location)) return false;
    beginTouch(t, Source::Own, nullptr);
    return true;
  };
  l.onMoved = [this](Touch& t) {
    // After dropTouch() the source is None, so the rest of a forgotten touch falls through here
    // without effect.
    if (source_ == Source::Own) moveTouch(t);
  };
  l.onEnded = [this](Touch& t) {
    if (source_ == Source::Own) endTouch(t, false);
  };
  l.onCancelled = [this](Touch& t) {
    if (source_ == Source::Own) endTouch(t, true);
  };
  listener_ = Director::instance().eventDispatcher().addTouchListener(std::move(l), this);
}

void ScrollView::unregisterListener() {
  if (listener_ && Director::exists()) Director::instance().eventDispatcher().removeListener(listener_);
  listener_ = 0;
}

void ScrollView::onEnter() {
  Node::onEnter();
  registerListener();
  scheduleUpdate();
}

void ScrollView::onExit() {
  // Forgets the finger while the view is still in the scene; a running glide or animation keeps
  // its state.
  dropTouch();
  unregisterListener();
  Node::onExit();
}

void ScrollView::dropTouch() {
  // Forget the finger without reporting; a content left past an end springs back in update().
  source_ = Source::None;
  child_ = nullptr;
  dragging_ = false;
  samples_.clear();
  childMark_ = Mark{};
}

void ScrollView::childTouchBegan(Button* b, Touch& t) {
  if (!acceptsTouches()) return;
  beginTouch(t, Source::Child, b);
  // Set after beginTouch(), whose dropTouch() would wipe it.
  childMark_ = Mark{&t, t.startLocation, Director::instance().frameCount()};
}

void ScrollView::childTouchMoved(Button* b, Touch& t) {
  if (source_ == Source::Child && child_ == b) moveTouch(t);
}

void ScrollView::childTouchEnded(Button* b, Touch& t, bool cancelled) {
  if (source_ == Source::Child && child_ == b) endTouch(t, cancelled);
}

void ScrollView::childGone(Button* b) {
  if (child_ != b) return;
  // No more moves will come for this touch.
  if (source_ == Source::Child) dropTouch();
  child_ = nullptr;
}

void ScrollView::beginTouch(Touch& t, Source src, Button* child) {
  dropTouch();
  source_ = src;
  child_ = child;
  touchStart_ = t.location;
  // The finger catches whatever was moving.
  stopAutoScroll();
  inertia_ = false;
  velocity_ = 0;
  // The first sample is the resting offset at touch-down, so even a drag of one quick move has a
  // span to measure speed over.
  samples_.push_back({now(), offset()});
}

void ScrollView::moveTouch(Touch& t) {
  if (!dragging_) {
    if (std::fabs(axisDeltaInWorld(touchStart_, t.location)) <= kDragThreshold) return;
    dragging_ = true;
    // The drag is measured from where the threshold was crossed, not from the touch-down, so the
    // content does not leap by the distance already travelled.
    dragRefAxis_ = axisInNode(t.location);
    float o = offset(), lo = lowest(), hi = highest();
    // Caught past an end: undo the rubber band so the content does not jump under the finger.
    if (o < lo)
      o = lo - (lo - o) / kRubberBand;
    else if (o > hi)
      o = hi + (o - hi) / kRubberBand;
    // Example: with the low end at -300 and the content caught at -320, the reference is -340;
    // halving the excess again below gives -320, exactly where it was.
    dragRefOffset_ = o;
    // From here on this touch is a scroll, not a tap: the button must not see a release.
    if (child_) {
      auto alive = alive_;
      child_->cancelPress();
      // cancelPress() runs game code, which may destroy this view or end the touch by disabling
      // it.
      if (!*alive || !dragging_) return;
    }
  }
  float raw = dragRefOffset_ + (axisInNode(t.location) - dragRefAxis_);
  float lo = lowest(), hi = highest(), o = raw;
  if (!bounce_) {
    o = std::clamp(raw, lo, hi);
  } else {
    // Half the finger's excess is followed, up to the limit: in a view of 100, pulling 40 past an
    // end shows 20, and from 60 on it stays at 30.
    float limit = viewExtent() * kMaxOverscroll;
    if (raw < lo)
      o = lo - std::min((lo - raw) * kRubberBand, limit);
    else if (raw > hi)
      o = hi + std::min((raw - hi) * kRubberBand, limit);
  }
  double tnow = now();
  samples_.push_back({tnow, o});
  while (samples_.size() > 2 && samples_.front().time < tnow - kVelocityWindow) samples_.erase(samples_.begin());
  // Kept last because the callback may destroy the view; endTouch() checks for that itself.
  setOffset(o);
}

void ScrollView::endTouch(Touch& t, bool cancelled) {
  auto alive = alive_;
  if (dragging_ && !cancelled) {
    moveTouch(t);  // the release point counts as the last move
    if (!*alive) return;
  }
  bool wasDragging = dragging_;
  velocity_ = 0;
  if (wasDragging && !cancelled) {
    double tnow = now();
    // The release is a sample of its own: if the finger rested for 0.2 s before lifting, the older
    // samples fall outside the window and the speed comes out as 0, so the content does not fling.
    samples_.push_back({tnow, offset()});
    std::vector<Sample> recent;
    for (const Sample& s : samples_)
      if (s.time >= tnow - kVelocityWindow - 1e-9) recent.push_back(s);
    if (recent.size() >= 2) {
      double span = recent.back().time - recent.front().time;
      // Guards against dividing by a span of zero when the samples share one frame time. Going
      // from -100 to -40 in 0.05 s gives 1200 points per second.
      if (span > 1e-6)
        velocity_ = std::clamp(float((recent.back().offset - recent.front().offset) / span), -kMaxSpeed, kMaxSpeed);
    }
  }
  // Clears dragging_, which is why it was copied above. It has to happen before the events below,
  // so callbacks find no finger on the view.
  dropTouch();
  if (!wasDragging) return;
  float o = offset();
  if (o < lowest() || o > highest()) {
    velocity_ = 0;
    startBounceBack();
  } else if (std::fabs(velocity_) >= kStopSpeed) {
    inertia_ = true;
  } else {
    velocity_ = 0;
    report(ScrollEventType::ScrollingEnded);
  }
}

void ScrollView::visit(Renderer& r, const VisitState& parent) {
  if (!isVisible()) return;
  Affine world = parent.transform * nodeToParentTransform();
  Size s = contentSize();
  container_->cull = world.applyRect(Rect(0, 0, s.width, s.height));
  // Without clipping, children outside the view can still be seen and must not be skipped.
  container_->culling = clipping_;
  if (!clipping_) {
    Node::visit(r, parent);
    return;
  }
  if (s.width <= 0 || s.height <= 0 || !container_->cull.intersectsRect(r.viewport())) return;
  // Unrotated and unskewed, the view is a box of the screen: a scissor box clips it for free,
  // where the stencil costs a mask pass over the view and another to erase it.
  bool upright = (world.b == 0 && world.c == 0) || (world.a == 0 && world.d == 0);
  // A quarter turn, where a and d are 0, also leaves the sides parallel to the screen's. If the
  // renderer declines the rectangle, the stencil path below takes over.
  if (upright && r.pushClipRect(container_->cull)) {
    Node::visit(r, parent);
    r.popClipRect();
    return;
  }
  // The mask is the view's rectangle, drawn untextured.
  Vec2 bl = world.apply({0, 0}), br = world.apply({s.width, 0});
  Vec2 tl = world.apply({0, s.height}), tr = world.apply({s.width, s.height});
  Vertex v[4] = {
      {bl.x, bl.y, 0, 1, 255, 255, 255, 255},
      {br.x, br.y, 1, 1, 255, 255, 255, 255},
      {tl.x, tl.y, 0, 0, 255, 255, 255, 255},
      {tr.x, tr.y, 1, 0, 255, 255, 255, 255},
  };
  // The order matters: what is drawn up to endClipMask() forms the mask, the children drawn next
  // are limited to it, and endClip() lifts the limit for whatever follows the view.
  r.beginClipMask(0.0f, false);
  r.drawQuads(nullptr, v, BlendFunc::premultiplied(), Shader::Color);
  r.endClipMask();
  Node::visit(r, parent);
  r.endClip();
}

}  // namespace engine
