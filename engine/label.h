#pragma once
// Text drawn from a TrueType font file: the string is rasterised into a texture of white glyphs
// whenever it changes, and the node's colour tints it.
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/renderer.h"

namespace engine {

class Texture;

enum class TextHAlignment { Left, Center, Right };

namespace detail {
struct Font;
}

class Label : public Node {
 public:
  // The font file is found through the director's resources; fontSize is the em size in design
  // points. A missing or unreadable font gives one message and an empty label of zero size.
  Label(const std::string& text, const std::string& fontFile, float fontSize,
        TextHAlignment align = TextHAlignment::Left);
  ~Label() override;
  static std::unique_ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                              TextHAlignment align = TextHAlignment::Left) {
    return std::make_unique<Label>(text, fontFile, fontSize, align);
  }

  // A label over font bytes that come from no file; the font fuzzer feeds them in.
  static std::unique_ptr<Label> createWithFontData(const std::string& text, std::vector<uint8_t> fontBytes,
                                                   float fontSize);

  void setString(const std::string& text);
  const std::string& string() const { return text_; }
  // Lines of a multi-line string line up within the widest one.
  void setHorizontalAlignment(TextHAlignment a);
  TextHAlignment horizontalAlignment() const { return align_; }
  const std::string& fontFile() const { return fontFile_; }
  float fontSize() const { return fontSize_; }
  bool hasFont() const { return font_ != nullptr; }
  // The rasterised text (premultiplied RGBA, white glyphs); null while the label is empty.
  const std::shared_ptr<Texture>& texture() const { return texture_; }

  void setBlendFunc(BlendFunc b) {
    if (!(b == blend_)) changed();
    blend_ = b;
  }
  BlendFunc blendFunc() const { return blend_; }

  void draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) override;

 private:
  void rebuild();

  std::string text_;
  std::string fontFile_;
  float fontSize_;
  TextHAlignment align_;
  std::shared_ptr<const detail::Font> font_;
  std::shared_ptr<Texture> texture_;
  BlendFunc blend_ = BlendFunc::premultiplied();
};

}  // namespace engine
