#pragma once
// The scene graph: nodes own their children, carry the transform and display properties,
// and are the targets of actions, schedules and input listeners.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Action;
class Renderer;

inline constexpr uint32_t kRepeatForever = 0xFFFFFFFFu;

// What a parent hands down while drawing its subtree.
struct VisitState {
  Affine transform;        // node-to-world of the parent
  uint8_t opacity = 255;   // parent's displayed opacity (used only where cascading is on)
  Color3B color = kWhite3B;
};

class Node {
 public:
  Node();
  virtual ~Node();
  // Nodes alive in this process: a leak shows as a count that keeps growing.
  static size_t liveCount();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // ---- hierarchy -------------------------------------------------------
  // Takes ownership; returns the raw pointer for convenience.
  Node* addChild(std::unique_ptr<Node> child, int z = 0, int tag = -1);
  template <class T>
  T* add(std::unique_ptr<T> child, int z = 0, int tag = -1) {
    T* raw = child.get();
    addChild(std::unique_ptr<Node>(std::move(child)), z, tag);
    return raw;
  }
  // Destroys the child (and its subtree).
  void removeChild(Node* child);
  void removeFromParent();
  void removeAllChildren();
  // Releases ownership of a child without destroying it.
  std::unique_ptr<Node> detachChild(Node* child);
  Node* parent() const { return parent_; }
  // Children in drawing order: z ascending, insertion order breaking ties.
  const std::vector<Node*>& children() const;
  size_t childCount() const { return children_.size(); }
  Node* childByTag(int tag) const;

  // ---- transform -------------------------------------------------------
  Vec2 position() const { return position_; }
  float positionX() const { return position_.x; }
  float positionY() const { return position_.y; }
  void setPosition(Vec2 p);
  void setPosition(float x, float y) { setPosition({x, y}); }
  void setPositionX(float x) { setPosition({x, position_.y}); }
  void setPositionY(float y) { setPosition({position_.x, y}); }
  Vec2 anchorPoint() const { return anchor_; }
  void setAnchorPoint(Vec2 a);
  Size contentSize() const { return contentSize_; }
  virtual void setContentSize(Size s);
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  // Uniform scale reads the horizontal one.
  float scale() const { return scaleX_; }
  void setScale(float s) { setScale(s, s); }
  void setScale(float sx, float sy);
  void setScaleX(float sx) { setScale(sx, scaleY_); }
  void setScaleY(float sy) { setScale(scaleX_, sy); }
  // Degrees, clockwise.
  float rotation() const { return rotation_; }
  void setRotation(float deg);

  // Transform from this node's content space to its parent's space.
  Affine nodeToParentTransform() const;
  Affine nodeToWorldTransform() const;
  Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
  // The same, or nothing when this node is squashed flat (scaled to 0 itself or through a
  // parent): such a node covers no point, so it must take no touch.
  std::optional<Vec2> touchToNodeSpace(Vec2 world) const {
    Affine t = nodeToWorldTransform();
    if (!t.invertible()) return std::nullopt;
    return t.inverse().apply(world);
  }
  Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
  // Axis-aligned box of the transformed content rect, in the parent's space.
  Rect boundingBox() const;

  // ---- display ---------------------------------------------------------
  int localZOrder() const { return z_; }
  void setLocalZOrder(int z);
  int tag() const { return tag_; }
  void setTag(int t) { tag_ = t; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  uint8_t opacity() const { return opacity_; }
  virtual void setOpacity(uint8_t o) {
    if (o != opacity_) changed();
    opacity_ = o;
  }
  Color3B color() const { return color_; }
  void setColor(Color3B c) {
    if (!(c == color_)) changed();
    color_ = c;
  }
  bool isVisible() const { return visible_; }
  void setVisible(bool v);
  // Layers and scenes place their bottom-left corner at the position and only pivot about the
  // anchor point when scaled or rotated.
  void setIgnoreAnchorPointForPosition(bool on) {
    if (on != ignoreAnchorForPosition_) changed();
    ignoreAnchorForPosition_ = on;
  }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }
  // When on, children multiply their opacity by this node's displayed opacity.
  void setCascadeOpacityEnabled(bool on) {
    if (on != cascadeOpacity_) changed();
    cascadeOpacity_ = on;
  }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

  // ---- actions ---------------------------------------------------------
  Action* runAction(std::unique_ptr<Action> action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* actionByTag(int tag) const;
  size_t numberOfRunningActions() const;

  // ---- scheduling ------------------------------------------------------
  // Calls fn every `interval` seconds (every frame when 0), first after `delay` when delay > 0,
  // `repeat` + 1 times in all (kRepeatForever: until unscheduled). Re-scheduling a key replaces it.
  void schedule(const std::string& key, std::function<void(float)> fn, float interval = 0,
                uint32_t repeat = kRepeatForever, float delay = 0);
  void scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  // Calls update(dt) every frame.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float /*dt*/) {}

  // ---- lifecycle -------------------------------------------------------
  // A node runs while it is in the running scene; actions, schedules and listeners of nodes
  // that do not run are paused.
  bool isRunning() const { return running_; }
  virtual void onEnter();
  virtual void onExit();

  // ---- drawing ---------------------------------------------------------
  virtual void visit(Renderer& r, const VisitState& parent);
  virtual void draw(Renderer& /*r*/, const Affine& /*world*/, uint8_t /*opacity*/, Color3B /*color*/) {}
  // Whether this node, visited under `parent`, paints all of `view` with opaque pixels, so that
  // whatever its parent draws before it there cannot show. A node does when one of its children
  // does by itself (one level down: a full-screen view in a layer of its own). Nodes that draw
  // their children cut (clips, scroll views) say no.
  virtual bool coversView(const VisitState& parent, const Rect& view) const;
  // Whether the node's own drawing, at `world` and displayed opacity, paints all of `view` opaquely.
  virtual bool drawCovers(const Affine& /*world*/, uint8_t /*opacity*/, const Rect& /*view*/) const { return false; }
  // Order in which nodes were last visited for input priority; larger = drawn later = on top.
  uint64_t graphOrder() const { return graphOrder_; }

  // ---- change tracking -------------------------------------------------
  // Taken from one process-wide counter whenever anything of the node's own that shows changes:
  // a property or a subclass's own state. Never the same for two changes, so a node and its
  // revision name one look of it. Children coming, going or reordering show in the stamps of a
  // subtree (collectStamps), which list them in drawing order.
  uint64_t revision() const { return revision_; }
  // What the node shows that lives outside it, such as the pixels of a texture another pass
  // draws into; 0 when nothing does. Changes whenever that changes.
  virtual uint64_t contentStamp() const { return 0; }
  // One line of a drawing's record: a node, its revision and its content stamp.
  struct Stamp {
    const Node* node;
    uint64_t revision, content;
    bool operator==(const Stamp&) const = default;
  };
  // Appends the stamps of everything visit() would draw here (and of nodes that draw nothing:
  // a hidden node's own stamp is enough, its subtree does not show).
  virtual void collectStamps(std::vector<Stamp>& out) const;
  // Whether visit() is Node's own (children in order, nothing else): only through such nodes can
  // a drawing be split at a descendant.
  virtual bool visitsLikeNode() const { return true; }

 protected:
  // For subclasses that need to react to property changes (e.g. cached geometry).
  virtual void transformChanged() {}
  // Subclasses call it when their own state that shows changes.
  void changed();

 private:
  friend class EventDispatcher;
  friend class Director;
  friend class DrawCache;
  // visit(), but the part of the drawing order that ends with path.back() (path[0] a child of
  // this node, each next one a child of the one before) is drawn only when drawPrefix is set;
  // atEnd runs right after it, when it was reached at all.
  void visitAround(Renderer& r, const VisitState& parent, const Node* const* path, size_t depth, bool drawPrefix,
                   const std::function<void()>& atEnd);
  void sortChildren() const;
  // The child from which drawing starts: the last one that paints the whole view opaquely (what
  // lies under it is not drawn), or 0 when none does; `covered` tells which.
  size_t firstDrawnChild(const VisitState& mine, const Rect& view, bool& covered) const;
  void assignGraphOrder(uint64_t& counter);

  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> owned_;
  mutable std::vector<Node*> children_;
  mutable bool childrenDirty_ = false;
  uint64_t insertionOrder_ = 0;
  uint64_t nextChildOrder_ = 0;
  uint64_t graphOrder_ = 0;

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  int z_ = 0;
  int tag_ = -1;
  std::string name_;
  uint8_t opacity_ = 255;
  Color3B color_;
  bool visible_ = true;
  bool cascadeOpacity_ = false;
  bool ignoreAnchorForPosition_ = false;
  bool running_ = false;
  bool keptThrough_ = false;  // a DrawCache keeps the drawing up to here
  uint64_t revision_ = 0;
};

// A screen's root container. Behaves as a plain node sized to the design screen.
class Layer : public Node {
 public:
  Layer();
};

class Scene : public Node {
 public:
  Scene();
  // The atlas group its images come from while it runs (TextureCache::setAtlasGroup).
  void setAtlasGroup(std::string group) { atlasGroup_ = std::move(group); }
  const std::string& atlasGroup() const { return atlasGroup_; }

 private:
  std::string atlasGroup_;
};

}  // namespace engine
