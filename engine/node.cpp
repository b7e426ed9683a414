#include "engine/node.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/draw_cache.h"
#include "engine/renderer.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

namespace {
std::atomic<size_t> gLiveNodes{0};
// Revisions are handed out from one counter: a node made later, or changed later, never
// repeats a pair (node, revision) seen before, even at a recycled address.
uint64_t gRevision = 0;
}  // namespace

Node::Node() : revision_(++gRevision) { ++gLiveNodes; }

void Node::changed() {
  // Nothing of a hidden node shows, so nothing it does counts until it shows again (setVisible
  // counts that).
  if (visible_) revision_ = ++gRevision;
}

void Node::setVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  revision_ = ++gRevision;
}

size_t Node::liveCount() { return gLiveNodes.load(); }

Node::~Node() {
  --gLiveNodes;
  if (keptThrough_) DrawCache::forget(this);
  // Children go first so their own clean-up still sees a valid parent chain.
  children_.clear();
  owned_.clear();
  if (Director::exists()) {
    auto& d = Director::instance();
    d.actionManager().removeAll(this);
    d.scheduler().unscheduleAll(this);
    d.eventDispatcher().removeListenersFor(this);
  }
}

Node* Node::addChild(std::unique_ptr<Node> child, int z, int tag) {
  if (!child) return nullptr;
  Node* raw = child.get();
  raw->parent_ = this;
  raw->z_ = z;
  if (tag != -1) raw->tag_ = tag;
  raw->insertionOrder_ = nextChildOrder_++;
  owned_.push_back(std::move(child));
  children_.push_back(raw);
  childrenDirty_ = true;
  if (running_) raw->onEnter();
  return raw;
}

std::unique_ptr<Node> Node::detachChild(Node* child) {
  auto it = std::find_if(owned_.begin(), owned_.end(), [&](auto& p) { return p.get() == child; });
  if (it == owned_.end()) return nullptr;
  std::unique_ptr<Node> keep = std::move(*it);
  owned_.erase(it);
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
  if (keep->running_) keep->onExit();
  keep->parent_ = nullptr;
  return keep;
}

void Node::removeChild(Node* child) {
  std::unique_ptr<Node> gone = detachChild(child);
  gone.reset();
}

void Node::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

void Node::removeAllChildren() {
  while (!owned_.empty()) removeChild(owned_.back().get());
}

void Node::sortChildren() const {
  if (!childrenDirty_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    if (a->z_ != b->z_) return a->z_ < b->z_;
    return a->insertionOrder_ < b->insertionOrder_;
  });
  childrenDirty_ = false;
}

const std::vector<Node*>& Node::children() const {
  sortChildren();
  return children_;
}

Node* Node::childByTag(int tag) const {
  for (auto& c : owned_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

void Node::setPosition(Vec2 p) {
  if (!(p == position_)) changed();
  position_ = p;
  transformChanged();
}
void Node::setAnchorPoint(Vec2 a) {
  if (!(a == anchor_)) changed();
  anchor_ = a;
  transformChanged();
}
void Node::setContentSize(Size s) {
  if (!(s == contentSize_)) changed();
  contentSize_ = s;
  transformChanged();
}
void Node::setScale(float sx, float sy) {
  if (sx != scaleX_ || sy != scaleY_) changed();
  scaleX_ = sx;
  scaleY_ = sy;
  transformChanged();
}
void Node::setRotation(float deg) {
  if (deg != rotation_) changed();
  rotation_ = deg;
  transformChanged();
}

void Node::setLocalZOrder(int z) {
  if (z_ == z) return;
  z_ = z;
  // Its place among its siblings shows in the record's order; this is for its place against
  // the parent's own drawing (below it when negative).
  changed();
  if (parent_) parent_->childrenDirty_ = true;
}

Affine Node::nodeToParentTransform() const {
  // position * rotate(clockwise) * scale * (-anchor)
  float rad = rotation_ * kDegToRad;
  float cs = std::cos(rad), sn = std::sin(rad);
  Vec2 ap{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  Affine m;
  m.a = cs * scaleX_;
  m.b = -sn * scaleX_;
  m.c = sn * scaleY_;
  m.d = cs * scaleY_;
  Vec2 pos = ignoreAnchorForPosition_ ? position_ + ap : position_;
  m.tx = pos.x - (m.a * ap.x + m.c * ap.y);
  m.ty = pos.y - (m.b * ap.x + m.d * ap.y);
  return m;
}

Affine Node::nodeToWorldTransform() const {
  Affine t = nodeToParentTransform();
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Rect Node::boundingBox() const {
  return nodeToParentTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Action* Node::runAction(std::unique_ptr<Action> action) {
  if (!action) return nullptr;
  return Director::instance().actionManager().add(this, std::move(action), !running_);
}

void Node::stopAllActions() { Director::instance().actionManager().removeAll(this); }
void Node::stopAction(Action* a) { Director::instance().actionManager().remove(a); }
void Node::stopActionByTag(int tag) { Director::instance().actionManager().removeByTag(this, tag); }
Action* Node::actionByTag(int tag) const { return Director::instance().actionManager().byTag(this, tag); }
size_t Node::numberOfRunningActions() const { return Director::instance().actionManager().count(this); }

void Node::schedule(const std::string& key, std::function<void(float)> fn, float interval, uint32_t repeat,
                    float delay) {
  Director::instance().scheduler().schedule(this, key, std::move(fn), interval, repeat, delay);
  if (!running_) Director::instance().scheduler().setPaused(this, true);
}

void Node::scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay) {
  schedule(key, std::move(fn), 0, 0, delay);
}

void Node::unschedule(const std::string& key) { Director::instance().scheduler().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const {
  return Director::instance().scheduler().isScheduled(this, key);
}
void Node::unscheduleAllCallbacks() { Director::instance().scheduler().unscheduleAll(this); }

void Node::scheduleUpdate() {
  schedule("__update", [this](float dt) { update(dt); }, 0);
}
void Node::unscheduleUpdate() { unschedule("__update"); }

void Node::onEnter() {
  running_ = true;
  auto& d = Director::instance();
  d.actionManager().setPaused(this, false);
  d.scheduler().setPaused(this, false);
  // Copy: a child's onEnter may add siblings.
  std::vector<Node*> kids(children_);
  for (Node* c : kids) c->onEnter();
}

void Node::onExit() {
  std::vector<Node*> kids(children_);
  for (Node* c : kids) c->onExit();
  auto& d = Director::instance();
  d.actionManager().setPaused(this, true);
  d.scheduler().setPaused(this, true);
  running_ = false;
}

void Node::assignGraphOrder(uint64_t& counter) {
  sortChildren();
  // Children with negative z draw before their parent.
  size_t i = 0;
  for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->assignGraphOrder(counter);
  graphOrder_ = ++counter;
  for (; i < children_.size(); ++i) children_[i]->assignGraphOrder(counter);
}

void Node::visit(Renderer& r, const VisitState& parent) {
  // A node squashed flat shows nothing, nor anything it holds: a closed view parked at scale 0
  // costs no drawing (and no stencil pass of a clip inside it).
  if (!visible_ || scaleX_ == 0 || scaleY_ == 0) return;
  sortChildren();
  VisitState mine;
  mine.transform = parent.transform * nodeToParentTransform();
  uint8_t shown = uint8_t(opacity_ * parent.opacity / 255);
  mine.opacity = cascadeOpacity_ ? shown : 255;
  // What lies under a child that paints the whole view opaquely is not drawn: a full-screen
  // view opened over a scene costs the scene nothing (the picture is the same).
  bool covered = false;
  size_t from = firstDrawnChild(mine, r.viewport(), covered);
  size_t i = from;
  for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(r, mine);
  bool ownCovered = covered && children_[from]->z_ >= 0;
  if (shown > 0 && !ownCovered) draw(r, mine.transform, shown, color_);
  for (; i < children_.size(); ++i) children_[i]->visit(r, mine);
}

size_t Node::firstDrawnChild(const VisitState& mine, const Rect& view, bool& covered) const {
  covered = false;
  for (size_t k = children_.size(); k-- > 0;)
    if (children_[k]->coversView(mine, view)) {
      covered = true;
      return k;
    }
  return 0;
}

void Node::collectStamps(std::vector<Stamp>& out) const {
  // A fully transparent leaf draws nothing whatever else it does (bubbles breathe at opacity 0
  // until they are wanted): one fixed stamp, left the moment it is given opacity or children.
  if (opacity_ == 0 && owned_.empty() && visible_ && visitsLikeNode()) {
    out.push_back({this, 0, 0});
    return;
  }
  out.push_back({this, revision_, visible_ ? contentStamp() : 0});
  if (!visible_ || scaleX_ == 0 || scaleY_ == 0) return;
  for (const Node* c : children()) c->collectStamps(out);
}

void Node::visitAround(Renderer& r, const VisitState& parent, const Node* const* path, size_t depth, bool drawPrefix,
                       const std::function<void()>& atEnd) {
  // The same walk as visit(), keep to it.
  if (!visible_ || scaleX_ == 0 || scaleY_ == 0) return;
  sortChildren();
  VisitState mine;
  mine.transform = parent.transform * nodeToParentTransform();
  uint8_t shown = uint8_t(opacity_ * parent.opacity / 255);
  mine.opacity = cascadeOpacity_ ? shown : 255;
  bool inPrefix = true;
  bool covered = false;
  size_t from = firstDrawnChild(mine, r.viewport(), covered);
  auto visitChild = [&](Node* c) {
    if (c == path[0]) {
      if (depth > 1) {
        c->visitAround(r, mine, path + 1, depth - 1, drawPrefix, atEnd);
      } else {
        if (drawPrefix) c->visit(r, mine);
        atEnd();
      }
      inPrefix = false;
    } else if (drawPrefix || !inPrefix) {
      c->visit(r, mine);
    }
  };
  size_t i = from;
  for (; i < children_.size() && children_[i]->z_ < 0; ++i) visitChild(children_[i]);
  bool ownCovered = covered && children_[from]->z_ >= 0;
  if (shown > 0 && !ownCovered && (drawPrefix || !inPrefix)) draw(r, mine.transform, shown, color_);
  for (; i < children_.size(); ++i) visitChild(children_[i]);
}

bool Node::coversView(const VisitState& parent, const Rect& view) const {
  if (!visible_ || scaleX_ == 0 || scaleY_ == 0) return false;
  Affine world = parent.transform * nodeToParentTransform();
  uint8_t shown = uint8_t(opacity_ * parent.opacity / 255);
  if (drawCovers(world, shown, view)) return true;
  uint8_t down = cascadeOpacity_ ? shown : 255;
  for (const Node* c : children_) {
    if (!c->visible_ || c->scaleX_ == 0 || c->scaleY_ == 0) continue;
    if (c->drawCovers(world * c->nodeToParentTransform(), uint8_t(c->opacity_ * down / 255), view)) return true;
  }
  return false;
}

Layer::Layer() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::exists() ? Director::instance().winSize() : Size(768, 1024));
}

Scene::Scene() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::exists() ? Director::instance().winSize() : Size(768, 1024));
}

}  // namespace engine
