#pragma once
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/renderer.h"

namespace engine {

class Texture;

// An image node; its content size is the image's size.
class Sprite : public Node {
 public:
  Sprite();
  explicit Sprite(const std::string& file);
  explicit Sprite(std::shared_ptr<Texture> texture);
  static std::unique_ptr<Sprite> create(const std::string& file) { return std::make_unique<Sprite>(file); }
  // Whether sprites draw only their image's visible box (on by default). Off draws whole images,
  // so a benchmark can show what trimming saves.
  static void setTrimming(bool on);

  // Re-textures from a file; the content size follows the new image.
  void setTexture(const std::string& file);
  void setTexture(std::shared_ptr<Texture> texture);
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const std::string& file() const { return file_; }
  // Part of the texture to show, in texture pixels (top-left origin); defaults to all of it.
  void setTextureRect(const Rect& r);
  Rect textureRect() const { return texRect_; }
  void setFlippedY(bool f) {
    if (f != flippedY_) changed();
    flippedY_ = f;
  }

  void setBlendFunc(BlendFunc b) {
    if (!(b == blend_)) changed();
    blend_ = b;
  }
  BlendFunc blendFunc() const { return blend_; }

  void draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) override;
  uint64_t contentStamp() const override;
  bool drawCovers(const Affine& world, uint8_t opacity, const Rect& view) const override;

 private:
  std::shared_ptr<Texture> texture_;
  std::string file_;
  Rect texRect_;
  BlendFunc blend_ = BlendFunc::premultiplied();
  bool flippedY_ = false;
};

}  // namespace engine
