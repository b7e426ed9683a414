#pragma once
// Keeps a picture of the still part of a scene: everything the scene draws up to and including
// one node is copied off the screen once and put back, in one opaque quad, instead of being
// drawn again, for as long as none of it changes. The activity paused under a popup (and the
// popup's dim over it), or a background and the hand under moving tools, then cost one copy of
// the screen's pixels a frame instead of every layer they are made of.
//
// Invisible by construction: the picture is the screen's own pixels at the moment the drawing
// passes the node, so it holds exactly what drawing those nodes again would give, blending,
// clipping and all. It is put back only while the record of that part of the drawing (every
// node in it, its revision and its content stamp, in drawing order) is the one it was taken
// with; any change in the part draws it in full again. A picture is taken the first time the
// part is drawn, and after that only once the part stood still for a frame (longer, the more
// pictures went unused), so a part that keeps changing does not pay for copies.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/node.h"

namespace engine {

class Renderer;

class DrawCache {
 public:
  // Keeps the drawing of the scene holding `node` up to and including `node` and its subtree.
  // The nodes from the scene down to it (not counting it) must be plain nodes (layers, sprites,
  // ...), not clipping nodes or scroll views; otherwise the scene is drawn in full. When several
  // nodes of one scene are kept, the one set last counts. Undone by stop(node) or when the node
  // goes.
  static void keepThrough(Node* node);
  static void stop(Node* node);
  static bool isKept(const Node* node);

  // Draws a scene as Director::drawScene does, through its kept picture where one fits.
  static void drawScene(Renderer& r, Node& scene);

  // Forgets every picture (their memory goes back to the GPU); the next still frame takes anew.
  static void dropPictures();

  // On by default. Off: every frame is drawn in full (to compare).
  static void setEnabled(bool on);
  static bool enabled();

  // What the last drawScene did.
  enum class Use : uint8_t {
    Off,       // nothing kept in this scene (or turned off): drawn in full
    Drawn,     // drawn in full: the kept part changed, or the picture did not fit
    Captured,  // drawn in full and the picture taken
    Reused,    // the picture put back, the rest drawn over it
    Covered,   // the kept part lies under a full-screen opaque node: drawn without it
  };
  static Use lastUse();
  // The nodes of the kept part whose stamp differs from the frame before (to find what keeps a
  // picture from being reused). Valid until the next drawScene; nodes may be gone.
  static std::vector<const Node*> changedLastFrame();

 private:
  friend class Node;
  static void forget(Node* node);
  static void collectPrefix(const Node& n, const VisitState& parent, const Node* const* path, size_t depth,
                            const Rect& view, std::vector<Node::Stamp>& out);
  static bool coveredAfter(Node& scene, const Node* const* path, size_t depth, const Rect& view);
};

}  // namespace engine
