#include "activity/rules/snapshot_brush.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "activity/activity_scene.h"
#include "app/app_delegate.h"
#include "app/helpers.h"
#include "engine/director.h"
#include "engine/draw_cache.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"

namespace salon {

using namespace engine;

RenderTexture* buildBrushSnapshot(ActivityScene& scene, std::span<const Vec2> markerAt, std::vector<Sprite*>& markers) {
  RenderTexture* snapshot = scene.add(RenderTexture::create(768, 1024), 2);
  snapshot->setPosition(384, 512);
  snapshot->setVisible(false);
  for (Vec2 at : markerAt) markers.push_back(createSprite(&scene, "Brush copy.png", at, 1.5f, -100));
  return snapshot;
}

namespace {

const char* const kStillKeeper = "snapshot-still-keeper";

// Frames without a stroke before the snapshot is kept with the rest: a picture taken while the
// finger still clears would be drawn again at once, and a finger that only pauses between moves
// should not swap the picture back and forth.
constexpr int kStillFrames = 3;

// Once a frame, after the touches and before the drawing: while strokes clear the snapshot it
// changes every frame, so only what lies under it can stay one picture; once it stands still it
// is kept too. Both pictures stay good meanwhile, each put back only while its part holds.
void keepWhileStill(RenderTexture* snapshot, Node* under) {
  struct State {
    uint64_t stamp = 0;
    int still = 0;
    bool keptSnapshot = false;
  };
  auto st = std::make_shared<State>();
  st->stamp = snapshot->sprite()->contentStamp();
  Director::instance().scheduler().schedule(
      snapshot, kStillKeeper,
      [snapshot, under, st](float) {
        uint64_t now = snapshot->sprite()->contentStamp();
        if (now != st->stamp) {
          st->stamp = now;
          st->still = 0;
          if (st->keptSnapshot) DrawCache::keepThrough(under);
          st->keptSnapshot = false;
        } else if (++st->still >= kStillFrames && !st->keptSnapshot) {
          DrawCache::keepThrough(snapshot);
          st->keptSnapshot = true;
        }
      },
      0, kRepeatForever, 0);
}

}  // namespace

void takeSnapshot(ActivityScene& scene, RenderTexture* snapshot, const std::vector<Node*>& nodes, Node* under) {
  scene.setScaleY(1);
  snapshot->begin();
  Rect drawn;
  for (size_t i = 0; i < nodes.size(); ++i) {
    snapshot->visitNode(*nodes[i]);
    Rect b = nodes[i]->boundingBox();
    if (i == 0) {
      drawn = b;
    } else {
      float x0 = std::min(drawn.minX(), b.minX()), y0 = std::min(drawn.minY(), b.minY());
      float x1 = std::max(drawn.maxX(), b.maxX()), y1 = std::max(drawn.maxY(), b.maxY());
      drawn = Rect(x0, y0, x1 - x0, y1 - y0);
    }
  }
  snapshot->end();
  // Only where something was drawn can the snapshot show anything: the rest costs no fill.
  if (!nodes.empty()) snapshot->showOnly(drawn);
  AppDelegate::GetBannerHeight(&scene);
  snapshot->setVisible(true);
  DrawCache::keepThrough(under);
  keepWhileStill(snapshot, under);
}

void clearSnapshot(RenderTexture* snapshot, Node* under, Node* kept) {
  snapshot->clear({0, 0, 0, 0});
  snapshot->setVisible(false);
  Director::instance().scheduler().unschedule(snapshot, kStillKeeper);
  // Their pictures go too: the snapshot is never shown again, and what it hid starts to change.
  DrawCache::stop(snapshot);
  if (under != kept) DrawCache::stop(under);
  DrawCache::keepThrough(kept);
}

bool BrushRule::run(ActivityScene& scene, RenderTexture* snapshot, const std::vector<Sprite*>& markers) const {
  Vec2 now = scene.touchPosition(), before = scene.previousTouchPosition();
  float d = now.distance(before);
  if (d > 1) {
    // Stamps i = 0 .. n-1 sit one point apart from the current position back towards the
    // previous one; their union is one round-ended stroke, cleared in one go.
    float n = std::floor(d);
    Vec2 first = now + stampOffset;
    Vec2 last = now + (before - now) * ((n - 1) / d) + stampOffset;
    snapshot->eraseStroke(first, last, stampRadius);
  }
  const Sprite& probe = *scene.probe();
  for (Sprite* m : markers) {
    if (!hits(Hit::Overlap, probe, *m, m->position())) continue;
    if (!sound.file.empty()) scene.rubSound(sound.period, sound.file);
    if (m->opacity() == 255) scene.increaseProgress(progress);
    m->setOpacity(0);
  }
  return countOpacity(markers, 0) == int(markers.size());
}

}  // namespace salon
