#include "app/helpers.h"

#include <cmath>

#include "app/app_delegate.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/sprite.h"

namespace salon {

using namespace engine;

const char* const kPraiseVoices[7] = {"Amazing.mp3", "ilikeu.mp3",        "Awsome.mp3", "yes.mp3",
                                      "Nice.mp3",    "youaresoSamrt.mp3", "hehehe.mp3"};

void scaleInOutEffectOnce(Node* node, float delay) {
  float sx = node->scaleX(), sy = node->scaleY();
  node->runAction(act::seq(act::delay(delay), act::bounceInOut(act::scaleTo(0.3f, sx + 0.1f, sy + 0.1f)),
                           act::bounceInOut(act::scaleTo(0.3f, sx, sy))));
}

void scaleInOutEffect(Node* node, float delay, uint32_t times) {
  float sx = node->scaleX(), sy = node->scaleY();
  node->runAction(act::seq(
      act::delay(delay),
      act::repeat(act::seq(act::scaleTo(0.15f, sx + 0.1f, sy + 0.1f), act::scaleTo(0.15f, sx, sy)), times)));
}

namespace {
// Tags the breathing so it is found and stopped without touching the node's other actions.
constexpr int kInviteTag = 0x1a71;
float easeSineInOut(float t) { return 0.5f - 0.5f * std::cos(3.14159265f * t); }

// The breathing remembers the scale it breathes around, to leave the node there.
class InviteTap : public RepeatForever {
 public:
  InviteTap(float sx, float sy)
      : RepeatForever(act::seq(breath(sx * 1.06f, sy * 1.06f), breath(sx, sy))), sx(sx), sy(sy) {
    setTag(kInviteTag);
  }
  const float sx, sy;

 private:
  static ActionPtr breath(float x, float y) {
    return std::make_unique<EaseAction>(act::scaleTo(0.6f, x, y), easeSineInOut);
  }
};
}  // namespace

void inviteTap(Node* node) {
  if (isInvitingTap(node)) return;
  node->runAction(std::make_unique<InviteTap>(node->scaleX(), node->scaleY()));
}

void endInviteTap(Node* node) {
  auto* a = dynamic_cast<InviteTap*>(node->actionByTag(kInviteTag));
  if (!a) return;
  float sx = a->sx, sy = a->sy;
  node->stopActionByTag(kInviteTag);
  node->setScale(sx, sy);
}

bool isInvitingTap(const Node* node) { return node->actionByTag(kInviteTag) != nullptr; }

void viewScale(Node* node) {
  AppDelegate::GetBannerHeight(node);
  node->runAction(act::forever(act::seq(act::delay(1.0f), act::call([node] { AppDelegate::GetBannerHeight(node); }))));
}

Sprite* createSprite(Node* parent, const char* file, Vec2 pos, float sx, float sy, int z) {
  // Positions and scales are in the 768x1024 design; the factors are 1 at the design size.
  Size win = Director::instance().winSize();
  float fx = win.width / 768.0f, fy = win.height / 1024.0f;
  auto* s = parent->add(std::make_unique<Sprite>(file), z);
  s->setPosition(pos.x * fx, pos.y * fy);
  s->setScale(sx * fx, sy * fy);
  return s;
}

Sprite* createSprite(Node* parent, const char* file, Vec2 pos, float scale, int z) {
  return createSprite(parent, file, pos, scale, scale, z);
}

ParticleSystem* addParticle2(const std::string& file, Node* parent, Vec2 pos, int z, int) {
  auto ps = ParticleSystem::create(file);
  ps->setPosition(pos);
  ps->setPositionType(PositionType::Free);
  return parent->add(std::move(ps), z);
}

ParticleSystem* addParticle(const std::string& file, Node* parent, Vec2 pos, int z, int unused) {
  if (file == "ToolApplyParticle.plist") PlaySFX("ParticleSound.mp3");
  return addParticle2(file, parent, pos, z, unused);
}

void TapSound() { PlaySFX("button.mp3"); }

void PlaySFX(const std::string& file) { Director::instance().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

void Appreciation() {
  uint32_t r = Director::instance().random().next32();
  PlaySFX(kPraiseVoices[r % 7]);
}

void PlayViewCompletionPar(Node* parent) {
  PlaySFX("Cheer.mp3");
  addParticle2("Dong_top.plist", parent, {384, 1024}, 1000);
  addParticle2("Dong_left.plist", parent, {0, 0}, 1000);
  addParticle2("Dong_right.plist", parent, {768, 0}, 1000);
  addParticle2("Correct01.plist", parent, {384, 512}, 1000);
}

}  // namespace salon
