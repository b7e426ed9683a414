#pragma once
// Particle emitters described by Particle Designer-style property lists: a gravity mode (speed,
// angle, gravity, radial and tangential acceleration) and a radius mode (particles circling the
// emitter while their radius changes), with sizes, spins and colours that change over each
// particle's life. A description that cannot be trusted gives an emitter that shows nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/renderer.h"

namespace engine {

class PlistValue;
class Texture;

enum class EmitterMode : uint8_t { Gravity, Radius };

// Where particles live once emitted.
enum class PositionType : uint8_t {
  Free,      // in the world: moving the emitter or its parents leaves them where they were emitted
  Relative,  // in the emitter's parent: they follow the parent but not the emitter
  Grouped,   // in the emitter: they move with it
};

// A description as read from a file. Angles in degrees; emission angles counter-clockwise from
// +x, spins clockwise like node rotation. Colour channels 0..1, not premultiplied.
struct EmitterConfig {
  EmitterMode mode = EmitterMode::Gravity;
  int maxParticles = 0;
  float duration = -1;  // seconds; negative: endless
  float life = 0, lifeVar = 0;
  float startSize = 0, startSizeVar = 0;
  float endSize = -1, endSizeVar = 0;  // endSize -1: each particle keeps its start size
  float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
  Color4F startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
  Vec2 sourceVar;
  float angle = 0, angleVar = 0;
  // Gravity mode.
  Vec2 gravity;
  float speed = 0, speedVar = 0;
  float radialAccel = 0, radialAccelVar = 0;
  float tangentialAccel = 0, tangentialAccelVar = 0;
  bool rotationIsDir = false;
  // Radius mode: from startRadius to endRadius over each life, turning rotatePerSecond degrees a second.
  float startRadius = 0, startRadiusVar = 0, endRadius = 0, endRadiusVar = 0;
  float rotatePerSecond = 0, rotatePerSecondVar = 0;
  // As drawn: already adjusted for our premultiplied textures.
  BlendFunc blend = BlendFunc::premultiplied();
  std::string textureFile;           // through the texture cache, when no image is inline
  std::vector<uint8_t> inlineImage;  // decoded base64 of textureImageData, still compressed
};

inline constexpr int kMaxParticlesCap = 2000;

// Reads a description. Nothing, with the reason in `error`, when a value has the wrong type or
// is out of any sensible range. maxParticles over kMaxParticlesCap is clamped, not refused.
std::optional<EmitterConfig> emitterConfigFromPlist(const PlistValue& root, std::string& error);

// An inline emitter image: PNG bytes, bare or gzip- or zlib-compressed, at most 1024x1024.
// Inflating stops at 8 MiB, so a small file cannot claim a huge image. RGBA out is premultiplied.
bool decodeEmitterImage(std::span<const uint8_t> bytes, int& w, int& h, std::vector<uint8_t>& rgba, std::string& error);

class ParticleSystem : public Node {
 public:
  // Loads through the resources. Never null: a missing or bad file logs one line naming it and
  // gives an emitter that draws nothing and is never active.
  static std::unique_ptr<ParticleSystem> create(const std::string& plistFile);
  // The same from text already in memory; `name` is used in messages.
  static std::unique_ptr<ParticleSystem> createFromText(std::string_view text, const std::string& name);
  ParticleSystem();

  struct Particle {
    Vec2 origin;  // the emitter's origin at emission, in the space the position type keeps
    Vec2 offset;  // from origin
    Vec2 velocity;
    float radialAccel = 0, tangentialAccel = 0;
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
  };

  // False for the empty emitter of a bad description.
  bool isLoaded() const { return loaded_; }
  const EmitterConfig& config() const { return config_; }
  // Still emitting: an endless emitter until stopped, a burst until its duration has passed.
  bool isActive() const { return active_; }
  void stopSystem();
  // Starts emitting again from the beginning, dropping the particles alive now.
  void resetSystem();
  size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Where a particle is now, in world space, whatever the position type.
  Vec2 particleWorldPosition(size_t i) const;
  // Particles per second: maxParticles spread over one average life.
  float emissionRate() const { return rate_; }

  // Off by default: a finished emitter stays a child of its parent and simply draws nothing.
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }
  void setPositionType(PositionType t) {
    changed();
    positionType_ = t;
  }
  PositionType positionType() const { return positionType_; }
  void setBlendFunc(BlendFunc b) {
    changed();
    config_.blend = b;
  }
  BlendFunc blendFunc() const { return config_.blend; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }

  void update(float dt) override;
  void draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) override;
  uint64_t contentStamp() const override;

 private:
  void load(std::string_view text, const std::string& name);
  void emit(const Affine& toStorage);
  // From the space particles are kept in to this node's own space.
  Affine storageToNode(const Affine& world) const;

  EmitterConfig config_;
  std::shared_ptr<Texture> texture_;
  std::vector<Particle> particles_;
  std::vector<Vertex> vertices_;
  PositionType positionType_ = PositionType::Free;
  float rate_ = 0;
  float emitCounter_ = 0;
  float elapsed_ = 0;
  bool loaded_ = false;
  bool active_ = false;
  bool autoRemove_ = false;
};

}  // namespace engine
