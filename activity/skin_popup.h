#pragma once
// The popup every activity opens with: four skin tones, then Done starts the first step.
#include <functional>
#include <string>

#include "engine/geometry.h"

namespace engine {
class Layer;
class Node;
class Sprite;
}  // namespace engine

namespace salon {

class SkinTonePopup {
 public:
  struct Config {
    int* tone;                         // WhichHand or WhichLeg
    engine::Sprite* workArea;          // redrawn in the chosen tone
    std::string workAreaPattern;       // e.g. "V1_Hand%d.png"
    std::function<void()> onDone;      // starts step 1
    std::function<void(int)> onTone;   // more to redraw in the chosen tone, if anything
  };
  // Builds the popup layer at z 5001 of the activity layer.
  void build(engine::Node* activityLayer, Config config);
  // A touch down while the popup is open, in the activity layer's coordinates.
  void touchDown(engine::Vec2 p);
  // For the first `seconds`, while something under the dim grows in (a tool panel opening
  // behind the popup), keeps only the drawing up to `still`, which must come before the moving
  // part in drawing order and live as long as the popup; from then on everything under the
  // popup is kept again. Otherwise the whole activity would be drawn every frame of the growing.
  void keepOnlyThroughFor(engine::Node* still, float seconds);

  engine::Node* layer() const { return layer_; }
  engine::Sprite* skin(int n) const { return skins_[n - 1]; }
  engine::Sprite* doneButton() const { return done_; }
  // The ring that sits on the chosen swatch (parked until a tone is chosen).
  engine::Sprite* chosenMark() const { return chosen_; }

 private:
  engine::Node* layer_ = nullptr;
  engine::Sprite* backdrop_ = nullptr;
  engine::Sprite* panel_ = nullptr;
  engine::Sprite* skins_[4] = {};
  engine::Sprite* done_ = nullptr;
  engine::Sprite* chosen_ = nullptr;
  Config config_;
};

// "V1_Hand%d.png" with 3 -> "V1_Hand3.png".
std::string formatImage(const std::string& pattern, int n);

}  // namespace salon
