#include "engine/clipping_node.h"

#include "engine/renderer.h"

namespace engine {

ClippingNode::ClippingNode() = default;

ClippingNode::ClippingNode(std::unique_ptr<Node> stencil) { setStencil(std::move(stencil)); }

ClippingNode::~ClippingNode() {
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
}

void ClippingNode::setStencil(std::unique_ptr<Node> stencil) {
  changed();
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
  stencil_ = std::move(stencil);
  // The mask runs with its clipping node, so actions on it animate the clip.
  if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
  if (stencil_) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::collectStamps(std::vector<Stamp>& out) const {
  // The mask shapes what shows, so it counts like a child.
  if (stencil_ && isVisible()) stencil_->collectStamps(out);
  Node::collectStamps(out);
}

void ClippingNode::visit(Renderer& r, const VisitState& parent) {
  if (!isVisible() || scaleX() == 0 || scaleY() == 0) return;  // squashed flat: nothing shows
  if (!stencil_) {
    // No mask yet: nothing is let through, unless inverted (then nothing is cut away).
    if (inverted_) Node::visit(r, parent);
    return;
  }
  VisitState mine;
  mine.transform = parent.transform * nodeToParentTransform();
  r.beginClipMask(alphaThreshold_, inverted_);
  stencil_->visit(r, mine);
  r.endClipMask();
  Node::visit(r, parent);
  r.endClip();
}

}  // namespace engine
