#pragma once
// A brush that uncovers what lies under a snapshot of the screen: the snapshot shows the skin as
// the player saw it, and every stroke clears it along the finger's path. Whether the work is
// done is judged by fixed, invisible coverage markers, never by reading pixels back.
#include <span>
#include <vector>

#include "activity/rules/rubbing.h"
#include "engine/geometry.h"

namespace engine {
class Node;
class RenderTexture;
class Sprite;
}  // namespace engine

namespace salon {

class ActivityScene;

// The full-screen snapshot just above the skin, hidden until it is taken (it holds nothing), and
// the brush's invisible coverage markers, one at each point (into `markers`).
engine::RenderTexture* buildBrushSnapshot(ActivityScene& scene, std::span<const engine::Vec2> markerAt,
                                          std::vector<engine::Sprite*>& markers);

// Draws `nodes` into the snapshot exactly as they are shown, so the snapshot hides what is
// under it. The layer is drawn unscaled for it, then the banner fit is put back.
// The snapshot shows from then on. While strokes clear it, everything up to `under` (the node
// drawn just under it, which it hides and which stands still meanwhile) is kept as one picture;
// once no stroke has cleared it for a few frames, the snapshot is kept with it.
void takeSnapshot(ActivityScene& scene, engine::RenderTexture* snapshot, const std::vector<engine::Node*>& nodes,
                  engine::Node* under);

// Clears the snapshot and hides it: a transparent layer over the screen would change no pixel
// but cost a whole screen of blending every frame. From then on `kept` is kept instead of
// `under` (as given to takeSnapshot) and the snapshot.
void clearSnapshot(engine::RenderTexture* snapshot, engine::Node* under, engine::Node* kept);

struct BrushRule {
  // The stamp is a clear disc: 36 points across the 72-point image, at scale 1.2.
  float stampRadius = 36 * 1.2f;
  engine::Vec2 stampOffset{-50, -50};  // from the finger, like the probe
  float progress = 3.12f;
  RubSound sound{"Rub.mp3", 0.6f};
  // One move event: the stroke from the previous to the current finger position is cleared
  // (one stamp per whole point of travel, none for a move of a point or less), then the
  // markers the probe meets are passed. True when every marker is passed.
  bool run(ActivityScene& scene, engine::RenderTexture* snapshot, const std::vector<engine::Sprite*>& markers) const;
};

}  // namespace salon
