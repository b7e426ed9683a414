#pragma once
// A bar-type progress indicator: shows the part of a sprite's image that the percentage uncovers.
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

class ProgressTimer : public Node {
 public:
  // The sprite is only read for its image, texture rect and blend; it is not a child.
  explicit ProgressTimer(std::unique_ptr<Sprite> sprite);
  explicit ProgressTimer(const std::string& file);
  static std::unique_ptr<ProgressTimer> create(const std::string& file) {
    return std::make_unique<ProgressTimer>(file);
  }

  Sprite* sprite() const { return sprite_.get(); }
  void setSprite(std::unique_ptr<Sprite> sprite);

  // Where the bar grows from, in unit coordinates of the image: (0, y) is the left edge,
  // (1, y) the right edge, (x, 0) the bottom edge.
  void setMidpoint(Vec2 m);
  Vec2 midpoint() const { return midpoint_; }
  // How much each axis is cut by the percentage: (1, 0) only horizontally, (0, 1) only
  // vertically. Components are clamped to 0..1.
  void setBarChangeRate(Vec2 r);
  Vec2 barChangeRate() const { return rate_; }

  // Kept within 0..100; NaN counts as 0, so an arithmetic slip shows an empty bar.
  void setPercentage(float p);
  float percentage() const { return percentage_; }

  // The shown part of the image in content space (origin bottom-left).
  Rect visibleRect() const;

  void draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) override;
  // The image sprite is no child, so its look is part of this node's content.
  uint64_t contentStamp() const override;

 private:
  std::unique_ptr<Sprite> sprite_;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 rate_{1, 1};
  float percentage_ = 0;
};

}  // namespace engine
