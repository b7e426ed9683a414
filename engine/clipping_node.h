#pragma once
// Shows its children only where a mask node is drawn (stencil clipping).
#include <memory>

#include "engine/node.h"

namespace engine {

class ClippingNode : public Node {
 public:
  ClippingNode();
  explicit ClippingNode(std::unique_ptr<Node> stencil);
  ~ClippingNode() override;
  static std::unique_ptr<ClippingNode> create(std::unique_ptr<Node> stencil = nullptr) {
    return std::make_unique<ClippingNode>(std::move(stencil));
  }

  // The mask, drawn in this node's space; it is not a child and never shows itself.
  void setStencil(std::unique_ptr<Node> stencil);
  Node* stencil() const { return stencil_.get(); }
  // Mask pixels whose alpha is above the threshold let the content through.
  void setAlphaThreshold(float t) {
    if (t != alphaThreshold_) changed();
    alphaThreshold_ = t;
  }
  float alphaThreshold() const { return alphaThreshold_; }
  // Inverted: the content shows everywhere except where the mask is.
  void setInverted(bool on) {
    if (on != inverted_) changed();
    inverted_ = on;
  }
  bool isInverted() const { return inverted_; }

  void visit(Renderer& r, const VisitState& parent) override;
  void collectStamps(std::vector<Stamp>& out) const override;
  bool visitsLikeNode() const override { return false; }
  bool coversView(const VisitState&, const Rect&) const override { return false; }
  void onEnter() override;
  void onExit() override;

 private:
  std::unique_ptr<Node> stencil_;
  float alphaThreshold_ = 0.0f;
  bool inverted_ = false;
};

}  // namespace engine
