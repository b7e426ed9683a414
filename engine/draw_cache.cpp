#include "engine/draw_cache.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/node.h"
#include "engine/renderer.h"

namespace engine {

namespace {

struct Kept {
  Node* through = nullptr;
  std::vector<Node::Stamp> last;      // the part as drawn last frame
  std::vector<Node::Stamp> pictured;  // the part as the picture shows it
  std::vector<Node::Stamp> now;
  Rect viewport;
  // Frames the part must stand still before a picture is taken. Doubled each time a picture
  // goes unused (a part that keeps changing pays for few copies), back to one once one is used.
  int stillNeeded = 1, stillFor = 0, reuses = 0;
  bool havePicture = false;
  bool atOnce = false;  // the picture was taken the first time the part was drawn
  ScreenCapture picture;
};

std::vector<std::unique_ptr<Kept>> gKept;  // in the order they were set
bool gEnabled = true;
DrawCache::Use gLastUse = DrawCache::Use::Off;

Kept* find(const Node* node) {
  for (auto& k : gKept)
    if (k->through == node) return k.get();
  return nullptr;
}

}  // namespace

// The record of the drawing from `n` down to path[depth - 1], which it ends with: every node
// entered before it is drawn, with everything under those drawn before it. Ancestors count too,
// their transform and opacity shape what lies under them. What lies under a full-screen opaque
// node is not drawn (Node::visit), so it is not part of the record either.
void DrawCache::collectPrefix(const Node& n, const VisitState& parent, const Node* const* path, size_t depth,
                              const Rect& view, std::vector<Node::Stamp>& out) {
  out.push_back({&n, n.revision(), n.isVisible() ? n.contentStamp() : 0});
  if (!n.visible_ || n.scaleX_ == 0 || n.scaleY_ == 0) return;
  n.sortChildren();
  VisitState mine;
  mine.transform = parent.transform * n.nodeToParentTransform();
  uint8_t shown = uint8_t(n.opacity_ * parent.opacity / 255);
  mine.opacity = n.cascadeOpacity_ ? shown : 255;
  bool covered = false;
  const auto& kids = n.children_;
  for (size_t k = n.firstDrawnChild(mine, view, covered); k < kids.size(); ++k) {
    const Node* c = kids[k];
    if (c == path[0]) {
      if (depth > 1)
        collectPrefix(*c, mine, path + 1, depth - 1, view, out);
      else
        c->collectStamps(out);
      return;
    }
    c->collectStamps(out);
  }
}

// Whether a node drawn after the kept part, at some level of its path, paints the whole view
// opaquely. Node::visit then draws none of the part, so neither its picture nor its record is
// wanted: a full-screen view opened over a kept scene costs the scene nothing, as it does unkept.
bool DrawCache::coveredAfter(Node& scene, const Node* const* path, size_t depth, const Rect& view) {
  VisitState mine;
  Node* n = &scene;
  for (size_t d = 0; d < depth; ++d) {
    if (!n->visible_ || n->scaleX_ == 0 || n->scaleY_ == 0) return false;
    n->sortChildren();
    VisitState parent = mine;
    mine.transform = parent.transform * n->nodeToParentTransform();
    uint8_t shown = uint8_t(n->opacity_ * parent.opacity / 255);
    mine.opacity = n->cascadeOpacity_ ? shown : 255;
    const auto& kids = n->children_;
    size_t at = 0;
    while (at < kids.size() && kids[at] != path[d]) ++at;
    if (at == kids.size()) return false;
    for (size_t k = at + 1; k < kids.size(); ++k)
      if (kids[k]->coversView(mine, view)) return true;
    n = kids[at];
  }
  return false;
}

void DrawCache::keepThrough(Node* node) {
  if (!node) return;
  if (Kept* k = find(node)) {
    // Set again: it counts as the last one set.
    auto it = std::find_if(gKept.begin(), gKept.end(), [&](auto& p) { return p.get() == k; });
    std::rotate(it, it + 1, gKept.end());
    return;
  }
  auto k = std::make_unique<Kept>();
  k->through = node;
  node->keptThrough_ = true;
  gKept.push_back(std::move(k));
}

void DrawCache::stop(Node* node) {
  if (!node) return;
  node->keptThrough_ = false;
  forget(node);
}

void DrawCache::forget(Node* node) {
  gKept.erase(std::remove_if(gKept.begin(), gKept.end(), [&](auto& k) { return k->through == node; }), gKept.end());
}

bool DrawCache::isKept(const Node* node) { return find(node) != nullptr; }

void DrawCache::dropPictures() {
  for (auto& k : gKept) {
    k->havePicture = false;
    k->picture = ScreenCapture();
  }
}

void DrawCache::setEnabled(bool on) {
  // A picture taken before stays good: it is put back only while its record still holds.
  gEnabled = on;
}

bool DrawCache::enabled() { return gEnabled; }

DrawCache::Use DrawCache::lastUse() { return gLastUse; }

namespace {
Kept* gLastKept = nullptr;
}

std::vector<const Node*> DrawCache::changedLastFrame() {
  std::vector<const Node*> out;
  Kept* k = nullptr;
  for (auto& e : gKept)
    if (e.get() == gLastKept) k = e.get();
  if (!k) return out;
  // After a frame `last` holds its record and `now` the one before.
  for (const Node::Stamp& s : k->last)
    if (std::find(k->now.begin(), k->now.end(), s) == k->now.end()) out.push_back(s.node);
  return out;
}

void DrawCache::drawScene(Renderer& r, Node& scene) {
  VisitState root;
  // The node set last that lies in this scene, under plain nodes only.
  Kept* kept = nullptr;
  std::vector<const Node*> path;
  if (gEnabled) {
    for (auto it = gKept.rbegin(); it != gKept.rend() && !kept; ++it) {
      path.clear();
      const Node* n = (*it)->through;
      for (; n && n != &scene; n = n->parent()) path.push_back(n);
      if (!n || path.empty()) continue;
      bool plain = scene.visitsLikeNode();
      for (size_t i = 1; i < path.size() && plain; ++i) plain = path[i]->visitsLikeNode();
      if (plain) kept = it->get();
    }
  }
  if (!kept) {
    gLastUse = Use::Off;
    scene.visit(r, root);
    return;
  }
  gLastKept = kept;
  std::reverse(path.begin(), path.end());
  if (coveredAfter(scene, path.data(), path.size(), r.viewport())) {
    // The part and its picture are left as they are, for when the cover goes.
    gLastUse = Use::Covered;
    scene.visit(r, root);
    return;
  }
  kept->now.clear();
  collectPrefix(scene, root, path.data(), path.size(), r.viewport(), kept->now);
  bool sameView = kept->viewport == r.viewport();
  bool still = sameView && kept->now == kept->last;
  kept->stillFor = still ? kept->stillFor + 1 : 0;
  if (kept->havePicture && sameView && kept->now == kept->pictured && r.drawScreenCapture(kept->picture)) {
    scene.visitAround(r, root, path.data(), path.size(), false, [] {});
    ++kept->reuses;
    kept->stillNeeded = 1;
    gLastUse = Use::Reused;
  } else {
    if (kept->havePicture && kept->reuses == 0 && !kept->atOnce)
      kept->stillNeeded = std::min(kept->stillNeeded * 2, 64);
    // The first time the part is drawn its picture is taken at once: a scene or popup mostly
    // opens with it standing, and waiting a frame would draw all of it once more. One that goes
    // unused costs a single copy and no backoff.
    bool first = kept->last.empty() && !kept->havePicture;
    kept->havePicture = false;
    if ((still && kept->stillFor >= kept->stillNeeded) || first) {
      kept->atOnce = first;
      bool took = false;
      scene.visitAround(r, root, path.data(), path.size(), true, [&] { took = r.captureScreen(kept->picture); });
      kept->havePicture = took;
      kept->reuses = 0;
      if (took) kept->pictured = kept->now;
      gLastUse = took ? Use::Captured : Use::Drawn;
    } else {
      scene.visit(r, root);
      gLastUse = Use::Drawn;
    }
  }
  kept->viewport = r.viewport();
  std::swap(kept->last, kept->now);
}

}  // namespace engine
