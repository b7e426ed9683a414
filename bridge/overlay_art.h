#pragma once
// Shapes the desktop host draws its stand-in ads and parental gate with. Everything is painted
// into textures by code, so the host needs no image files; only the gate's words use the game's
// font.
#include <memory>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace salon::overlay {

// Colours of the host's own screens (stand-in ads, the gate): the game's pastels, outlined in a
// dark shade.
inline constexpr engine::Color3B kPlum{96, 44, 104};
inline constexpr engine::Color3B kPink{255, 150, 190};
inline constexpr engine::Color3B kLilac{238, 226, 255};
inline constexpr engine::Color3B kMint{150, 228, 196};
inline constexpr engine::Color3B kSun{255, 222, 120};
inline constexpr engine::Color3B kNight{40, 36, 70};

// The host's own textures: white shapes (tinted by the node colour) and two patterns. Owned by
// the host, so they go with it and never outlive the renderer that uploaded them.
struct Textures {
  Textures();
  std::shared_ptr<engine::Texture> solid;        // a white square
  std::shared_ptr<engine::Texture> disc;         // a white disc with a soft edge
  std::shared_ptr<engine::Texture> roundedRect;  // a white square with round corners
  std::shared_ptr<engine::Texture> cross;        // a white X with round ends
  std::shared_ptr<engine::Texture> playArrow;    // a white triangle pointing right
  std::shared_ptr<engine::Texture> candy;        // pink and lilac stripes: banners
  std::shared_ptr<engine::Texture> sky;          // sky-blue and mint stripes: the full-screen ad
};

// A sprite of the texture stretched to `size` design points, centred on `centre`.
std::unique_ptr<engine::Sprite> shape(const std::shared_ptr<engine::Texture>& tex, engine::Vec2 centre,
                                      engine::Size size, engine::Color3B color = engine::kWhite3B,
                                      uint8_t opacity = 255);

// A round button with a cross on it, `diameter` across: closes an ad, cancels the gate.
std::unique_ptr<engine::Node> closeButton(const Textures& t, engine::Vec2 centre, float diameter);

// A rounded panel with an outline in a darker shade.
void panel(engine::Node* parent, const Textures& t, engine::Vec2 centre, engine::Size size, engine::Color3B fill,
           engine::Color3B outline);

// The grown-up sign: a tall figure holding a small one by the hand, in a round badge.
std::unique_ptr<engine::Node> grownUpSign(const Textures& t, engine::Vec2 centre, float diameter,
                                          engine::Color3B color);

}  // namespace salon::overlay
