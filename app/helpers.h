#pragma once
// The little touches of feedback every screen uses: pops, pulses, bursts, taps, praise and the
// end-of-activity celebration. They keep no state: what they build belongs to the node given.
#include <cstdint>
#include <string>

#include "engine/geometry.h"

namespace engine {
class Node;
class Sprite;
class ParticleSystem;
}  // namespace engine

namespace salon {

// One bouncy pop: +0.1 on the current scale and back, 0.3 s each way.
void scaleInOutEffectOnce(engine::Node* node, float delay);
// `times` plain pulses of +0.1; the count is unsigned, so -1 pulses for as long as the node lives.
void scaleInOutEffect(engine::Node* node, float delay, uint32_t times);
// A control that waits for its tap breathes gently (+6 % and back, 1.2 s a breath) until
// endInviteTap; on top of whatever else the node runs.
void inviteTap(engine::Node* node);
// Stops the breathing and puts the node back at the scale it had when it began; nothing when
// it was not breathing.
void endInviteTap(engine::Node* node);
bool isInvitingTap(const engine::Node* node);
// Banner fit now and every second for the life of the node.
void viewScale(engine::Node* node);

engine::Sprite* createSprite(engine::Node* parent, const char* file, engine::Vec2 pos, float sx, float sy, int z);
engine::Sprite* createSprite(engine::Node* parent, const char* file, engine::Vec2 pos, float scale, int z);

// A burst whose particles stay where they were emitted. The tool sparkle also plays its sound.
engine::ParticleSystem* addParticle(const std::string& file, engine::Node* parent, engine::Vec2 pos, int z,
                                    int unused = 0);
// The same, always silent.
engine::ParticleSystem* addParticle2(const std::string& file, engine::Node* parent, engine::Vec2 pos, int z,
                                     int unused = 0);

void TapSound();
// A one-shot effect: loop off, pitch 1, pan 0, gain 1.
void PlaySFX(const std::string& file);
// One of the seven praise voices, at random.
void Appreciation();
// Cheer and four confetti emitters at z 1000.
void PlayViewCompletionPar(engine::Node* parent);

// The seven praise voices in draw order.
extern const char* const kPraiseVoices[7];

}  // namespace salon
