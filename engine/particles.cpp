/*
 * Turns a property list into an EmitterConfig, then simulates and draws the particles it
 * describes. Loading goes through a cache keyed by name: the text is parsed and checked, an inline
 * image is decoded, and the emitter takes its own copy of the settings before resetSystem starts
 * it. From then on update ages, moves, removes and emits particles, and draw turns the living ones
 * into one list of quads. Positions are kept in a space chosen by the position type, so emission,
 * drawing and position queries must agree on that conversion. When emission has ended and the last
 * particle has died, the emitter unschedules itself until it is reset.
 */
#include "engine/particles.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/plist.h"
#include "engine/texture.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
// Bounds the output of inflateCapped: 8u << 20 is 8,388,608 bytes, twice what 1024x1024 RGBA
// pixels take uncompressed.
constexpr size_t kMaxInflated = 8u << 20;
constexpr int kMaxImageSide = 1024;
// A description needs no number beyond this; larger ones are typos or hostile.
constexpr double kMaxMagnitude = 1e6;
// Above this a description is refused; between kMaxParticlesCap and this it is clamped. So 5000
// becomes 2000, while 200000 is an error.
constexpr double kMaxDeclaredParticles = 100000;

// ---- reading a description ------------------------------------------------------------------

class ConfigReader {
 public:
  // Holds references only, so the plist root and the error string must outlive the reader.
  ConfigReader(const PlistValue& root, std::string& error) : root_(root), error_(error) {}

  // Returns false only for a value that is present and bad. An absent key returns true and leaves
  // out untouched, so the caller's default must be set beforehand.
  bool number(std::string_view key, float& out, double lo = -kMaxMagnitude, double hi = kMaxMagnitude) {
    const PlistValue* v = root_.find(key);
    if (!v) return true;  // absent: keep the default
    auto d = v->asNumber();
    if (!d) return fail(std::string(key) + " is not a number");
    // The isfinite test is needed because NaN compares false with both bounds and would otherwise
    // pass as in range.
    if (!std::isfinite(*d) || *d < lo || *d > hi) return fail(std::string(key) + " is out of range");
    out = float(*d);
    return true;
  }
  // The first of several spellings that is present (tools disagree on some names).
  bool number(std::initializer_list<std::string_view> keys, float& out) {
    // Order in the list is priority: the first key present decides, and if its value is bad the
    // later spellings are not tried.
    for (auto k : keys)
      if (root_.find(k)) return number(k, out);
    return true;
  }
  bool string(std::string_view key, std::string& out) {
    const PlistValue* v = root_.find(key);
    if (!v) return true;
    const std::string* s = v->asString();
    if (!s) return fail(std::string(key) + " is not a string");
    out = *s;
    return true;
  }
  // Plist data is taken as it stands, while text is decoded as base64. Either way the result may
  // still be compressed; decodeEmitterImage deals with that later.
  bool bytes(std::string_view key, std::vector<uint8_t>& out) {
    const PlistValue* v = root_.find(key);
    if (!v) return true;
    if (auto* d = v->asData()) {
      out = *d;
      return true;
    }
    const std::string* s = v->asString();
    if (!s) return fail(std::string(key) + " is neither text nor data");
    auto decoded = decodeBase64(*s, kMaxInflated);
    if (!decoded) return fail(std::string(key) + " is not valid base64");
    out = std::move(*decoded);
    return true;
  }
  // Keeps the first message and drops later ones. It returns false so that callers can report and
  // leave in one statement.
  bool fail(std::string what) {
    if (error_.empty()) error_ = std::move(what);
    return false;
  }

 private:
  const PlistValue& root_;
  std::string& error_;
};

// The cast drops any fraction. The 0 to 0xFFFF bounds in the field table keep the value within int
// before it gets here.
BlendFactor glFactor(float value, BlendFactor fallback) { return blendFactorFromGL(int(value), fallback); }

// Maps a unit value u to 2u - 1, so 0.25 becomes -0.5. Variances are multiplied by this, which
// makes them a spread to both sides of the base value.
float randomMinus1To1() { return Director::instance().random().unit() * 2.0f - 1.0f; }

// NaN comes out as 0: a colour turned to NaN by runaway physics must not reach a float-to-int cast.
float clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }

// Adding 0.5 rounds to nearest instead of truncating: 0.5 gives 127.5 + 0.5 = 128, and 1 gives
// 255.5, which is cut to 255.
uint8_t toByte(float v) { return uint8_t(clamp01(v) * 255.0f + 0.5f); }

// ---- inline images ----------------------------------------------------------------------------

bool isPng(std::span<const uint8_t> b) {
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The size test must come first, since std::equal reads eight bytes from b without knowing where
  // it ends.
  return b.size() >= 8 && std::equal(sig, sig + 8, b.begin());
}

bool isGzipOrZlib(std::span<const uint8_t> b) {
  if (b.size() < 2) return false;
  if (b[0] == 0x1F && b[1] == 0x8B) return true;
  // A zlib header has 8 (deflate) in the low four bits of its first byte, and its two bytes read
  // as a big-endian number divide by 31. For 0x78 0x9C that is 30876 = 31 * 996.
  return (b[0] & 0x0F) == 8 && (unsigned(b[0]) * 256 + b[1]) % 31 == 0;
}

// Inflates in growing steps until the stream ends, the data proves bad or the cap is reached. Only
// a complete stream returns true; after a failure out may hold partial output.
bool inflateCapped(std::span<const uint8_t> in, std::vector<uint8_t>& out, std::string& error) {
  // Zeroing the struct matters: null allocator fields make zlib use its own, and inflateInit2
  // reads the input fields as well.
  z_stream zs{};
  if (inflateInit2(&zs, 15 + 32) != Z_OK) {  // +32: gzip or zlib header, detected
    error = "cannot start inflating";
    return false;
  }
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = uInt(in.size());
  out.clear();
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    if (out.size() >= kMaxInflated) {
      error = "image data inflates past 8 MiB";
      break;
    }
    size_t have = out.size();
    // The buffer starts at 64 KiB and then doubles: 64, 128, 256 KiB and so on. The second bound
    // stops it at the cap exactly, and the check above ensures the step is never zero.
    size_t chunk = std::min<size_t>(std::max<size_t>(have, 64u << 10), kMaxInflated - have);
    out.resize(have + chunk);
    zs.next_out = out.data() + have;
    zs.avail_out = uInt(chunk);
    rc = inflate(&zs, Z_NO_FLUSH);
    // Trims the buffer to what was really written, so that out.size() is the true amount when the
    // next round uses it as its write position.
    out.resize(have + (chunk - zs.avail_out));
    if (rc == Z_STREAM_END) break;
    if (rc != Z_OK) {
      // Z_BUF_ERROR with output room left means the input ran out: a truncated stream.
      error = rc == Z_BUF_ERROR ? "image data is truncated" : "image data is not valid gzip or zlib";
      break;
    }
  }
  // Both the errors and the normal end leave the loop by break, so zlib's state is released here
  // in one place.
  inflateEnd(&zs);
  // Hitting the cap leaves rc at Z_OK, so that case returns false too.
  return rc == Z_STREAM_END;
}

// Reads four bytes, which the caller must have checked are there. The casts come before the shifts
// because a byte of 0x80 or more shifted by 24 would not fit a signed int.
uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Parsed descriptions by name. Many emitters come from one file (one per rub), so the file is
// parsed and its inline image decoded once, and they all share one texture and thus one batch.
// The texture is held weakly: it goes with the last emitter, and with the renderer that drew it.
struct CachedDescription {
  std::string text;
  std::shared_ptr<const EmitterConfig> config;  // null: the description is bad
  std::string error;
  std::vector<uint8_t> inlineImage;  // still compressed, to decode again once the texture has gone
  std::weak_ptr<Texture> inlineTexture;
};
// Built on first use. References to map entries stay valid when other names are inserted, which
// lets load keep one while it works.
std::map<std::string, CachedDescription>& descriptionCache() {
  static std::map<std::string, CachedDescription> cache;
  return cache;
}

}  // namespace

std::optional<EmitterConfig> emitterConfigFromPlist(const PlistValue& root, std::string& error) {
  error.clear();
  if (!root.isDict()) {
    error = "the top level is not a dictionary";
    return std::nullopt;
  }
  EmitterConfig c;
  ConfigReader r(root, error);
  // These are read as floats like the other numbers, so one table serves them all, and are
  // converted once the checks have passed.
  float mode = 0, maxParticles = 0, rotationIsDir = 0;
  float blendSrc = 0x0302, blendDst = 0x0303;  // what designers mean by "normal" blending
  // One row of the table: where the value goes and the range it must lie in. The pointers lead
  // into c and the locals above, so the table is only usable within this call.
  struct Field {
    std::string_view key;
    float* out;
    double lo = -kMaxMagnitude, hi = kMaxMagnitude;
  };
  const Field fields[] = {
      {"emitterType", &mode, 0, 1},
      {"maxParticles", &maxParticles, 0, kMaxDeclaredParticles},
      {"duration", &c.duration},
      {"particleLifespan", &c.life, 0, kMaxMagnitude},
      {"particleLifespanVariance", &c.lifeVar},
      {"startParticleSize", &c.startSize},
      {"startParticleSizeVariance", &c.startSizeVar},
      {"finishParticleSize", &c.endSize},
      {"finishParticleSizeVariance", &c.endSizeVar},
      {"rotationStart", &c.startSpin},
      {"rotationStartVariance", &c.startSpinVar},
      {"rotationEnd", &c.endSpin},
      {"rotationEndVariance", &c.endSpinVar},
      {"startColorRed", &c.startColor.r},
      {"startColorGreen", &c.startColor.g},
      {"startColorBlue", &c.startColor.b},
      {"startColorAlpha", &c.startColor.a},
      {"startColorVarianceRed", &c.startColorVar.r},
      {"startColorVarianceGreen", &c.startColorVar.g},
      {"startColorVarianceBlue", &c.startColorVar.b},
      {"startColorVarianceAlpha", &c.startColorVar.a},
      {"finishColorRed", &c.endColor.r},
      {"finishColorGreen", &c.endColor.g},
      {"finishColorBlue", &c.endColor.b},
      {"finishColorAlpha", &c.endColor.a},
      {"finishColorVarianceRed", &c.endColorVar.r},
      {"finishColorVarianceGreen", &c.endColorVar.g},
      {"finishColorVarianceBlue", &c.endColorVar.b},
      {"finishColorVarianceAlpha", &c.endColorVar.a},
      {"sourcePositionVariancex", &c.sourceVar.x},
      {"sourcePositionVariancey", &c.sourceVar.y},
      {"angle", &c.angle},
      {"angleVariance", &c.angleVar},
      {"gravityx", &c.gravity.x},
      {"gravityy", &c.gravity.y},
      {"speed", &c.speed},
      {"speedVariance", &c.speedVar},
      {"radialAcceleration", &c.radialAccel},
      {"tangentialAcceleration", &c.tangentialAccel},
      {"rotationIsDir", &rotationIsDir},
      {"maxRadius", &c.startRadius},
      {"maxRadiusVariance", &c.startRadiusVar},
      {"minRadius", &c.endRadius},
      {"minRadiusVariance", &c.endRadiusVar},
      {"rotatePerSecond", &c.rotatePerSecond},
      {"rotatePerSecondVariance", &c.rotatePerSecondVar},
      {"blendFuncSource", &blendSrc, 0, 0xFFFF},
      {"blendFuncDestination", &blendDst, 0, 0xFFFF},
  };
  // Stops at the first bad value, whose message is already in error.
  for (const Field& f : fields)
    if (!r.number(f.key, *f.out, f.lo, f.hi)) return std::nullopt;
  if (!r.number({"radialAccelVariance", "radialAccelerationVariance"}, c.radialAccelVar) ||
      !r.number({"tangentialAccelVariance", "tangentialAccelerationVariance"}, c.tangentialAccelVar) ||
      !r.string("textureFileName", c.textureFile) || !r.bytes("textureImageData", c.inlineImage))
    return std::nullopt;
  // The table's range of 0 to 1 still lets a fraction such as 0.5 through, so the two exact values
  // are checked here.
  if (mode != 0 && mode != 1) {
    error = "emitterType is neither 0 (gravity) nor 1 (radius)";
    return std::nullopt;
  }
  c.mode = mode == 0 ? EmitterMode::Gravity : EmitterMode::Radius;
  c.maxParticles = std::min(int(maxParticles), kMaxParticlesCap);
  c.rotationIsDir = rotationIsDir != 0;
  // Our textures hold premultiplied colour, which already carries the alpha that a straight-alpha
  // source factor would multiply in; the vertex colours are premultiplied to match.
  BlendFactor src = glFactor(blendSrc, BlendFactor::SrcAlpha);
  if (src == BlendFactor::SrcAlpha) src = BlendFactor::One;
  c.blend = {src, glFactor(blendDst, BlendFactor::OneMinusSrcAlpha)};
  return c;
}

// Works in stages: inflate if the bytes are not already a PNG, check the header, then decode and
// compare the result with that header. The stages run from cheap to costly, so an oversized image
// is refused before its pixels are decoded.
bool decodeEmitterImage(std::span<const uint8_t> bytes, int& w, int& h, std::vector<uint8_t>& rgba,
                        std::string& error) {
  std::vector<uint8_t> inflated;
  if (!isPng(bytes)) {
    if (!isGzipOrZlib(bytes)) {
      error = "image data is neither PNG nor gzip or zlib";
      return false;
    }
    if (!inflateCapped(bytes, inflated, error)) return false;
    // From here bytes points into inflated, which is why that vector is declared outside this
    // block. Only one layer is unpacked: gzip inside gzip fails the PNG test that follows.
    bytes = inflated;
  }
  // Only PNG: the decoder behind it reads many formats, and an emitter image needs one.
  if (!isPng(bytes) || bytes.size() < 33 || bigEndian32(bytes.data() + 12) != 0x49484452 /* IHDR */) {
    error = "image data is not a PNG";
    return false;
  }
  uint32_t pw = bigEndian32(bytes.data() + 16), ph = bigEndian32(bytes.data() + 20);
  if (pw == 0 || ph == 0 || pw > uint32_t(kMaxImageSide) || ph > uint32_t(kMaxImageSide)) {
    error = "image is " + std::to_string(pw) + "x" + std::to_string(ph) + ", over the 1024x1024 limit";
    return false;
  }
  std::vector<uint8_t> copy(bytes.begin(), bytes.end());
  // The decoded size must match the header that passed the limit, and the buffer must hold exactly
  // four bytes per pixel.
  if (!decodeImage(copy, w, h, rgba) || w != int(pw) || h != int(ph) || rgba.size() != size_t(w) * size_t(h) * 4) {
    error = "image data is a corrupt PNG";
    rgba.clear();
    return false;
  }
  return true;
}

// ---- the emitter --------------------------------------------------------------------------------

// Updates are scheduled once a description has loaded; an empty emitter costs nothing per frame.
ParticleSystem::ParticleSystem() = default;

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
  auto ps = std::make_unique<ParticleSystem>();
  auto text = Director::instance().resources().readText(plistFile);
  if (!text) {
    log::warnOnce("particle file \"" + plistFile + "\" is missing; its emitter stays empty");
    return ps;
  }
  ps->load(*text, plistFile);
  return ps;
}

std::unique_ptr<ParticleSystem> ParticleSystem::createFromText(std::string_view text, const std::string& name) {
  auto ps = std::make_unique<ParticleSystem>();
  ps->load(text, name);
  return ps;
}

// Fills the cache entry if the text is new, then sets this emitter up from the entry. On failure
// it returns before loaded_ is set, which leaves the emitter empty and unscheduled.
void ParticleSystem::load(std::string_view text, const std::string& name) {
  auto decodeInline = [&name](const std::vector<uint8_t>& bytes, std::string& error) -> std::shared_ptr<Texture> {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!decodeEmitterImage(bytes, w, h, rgba, error)) return nullptr;
    return std::make_shared<Texture>(name + "#textureImageData", w, h, std::move(rgba));
  };
  auto& entry = descriptionCache()[name];
  std::shared_ptr<Texture> fresh;  // holds a newly decoded inline image until this emitter does
  // The second condition catches an entry just created by the lookup above: an empty text would
  // equal its empty text, yet nothing has been parsed.
  if (entry.text != text || (!entry.config && entry.error.empty())) {
    // Starts from a blank entry, so no config, error or texture of an earlier text under the same
    // name survives.
    entry = CachedDescription{};
    entry.text = std::string(text);
    PlistResult parsed = parsePlist(text);
    std::string error;
    std::optional<EmitterConfig> cfg;
    if (!parsed)
      error = parsed.error;
    else
      cfg = emitterConfigFromPlist(*parsed.value, error);
    if (cfg && !cfg->inlineImage.empty()) {
      if ((fresh = decodeInline(cfg->inlineImage, error))) {
        entry.inlineImage = std::move(cfg->inlineImage);
        entry.inlineTexture = fresh;
      } else {
        error = "textureImageData: " + error;
        cfg.reset();
      }
    }
    if (cfg) {
      // The bytes now belong to the entry. Without them the config is cheap to copy into each
      // emitter.
      cfg->inlineImage.clear();
      entry.config = std::make_shared<const EmitterConfig>(std::move(*cfg));
    } else {
      // Never left empty: an entry with neither config nor error counts as unparsed, and the bad
      // text would be parsed again for every emitter.
      entry.error = error.empty() ? "unreadable" : error;
    }
  }
  if (!entry.config) {
    log::warnOnce("particle file \"" + name + "\": " + entry.error + "; its emitter stays empty");
    return;
  }
  if (!entry.inlineImage.empty()) {
    // An inline image is preferred over the file name next to it.
    texture_ = entry.inlineTexture.lock();
    if (!texture_) {
      std::string error;
      texture_ = decodeInline(entry.inlineImage, error);
      entry.inlineTexture = texture_;
      if (!texture_) return;  // decoded once already, so this cannot happen
    }
  } else if (!entry.config->textureFile.empty()) {
    // Designer tools may store a path; our images are found by file name alone.
    std::string file = entry.config->textureFile;
    // Accepts both kinds of slash, so "art/fx\spark.png" becomes "spark.png".
    if (auto slash = file.find_last_of("/\\"); slash != std::string::npos) file = file.substr(slash + 1);
    texture_ = Director::instance().textureCache().get(file);
  }
  // A copy rather than a shared pointer, because setBlendFunc changes it for this emitter alone.
  config_ = *entry.config;
  // Must precede resetSystem, which schedules and activates only a loaded emitter.
  loaded_ = true;
  // For example, 100 particles with a life of 2 seconds give 50 a second. A life of zero gives
  // rate 0, and update then emits nothing.
  rate_ = config_.life > 0 ? float(config_.maxParticles) / config_.life : 0.0f;
  resetSystem();
}

uint64_t ParticleSystem::contentStamp() const { return texture_ ? texture_->contentStamp() : 0; }

// Ends emission only. Living particles go on moving in update until their time runs out.
void ParticleSystem::stopSystem() {
  changed();
  active_ = false;
  emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
  changed();
  particles_.clear();
  // Needed on every reset, since update unschedules a finished emitter.
  if (loaded_) scheduleUpdate();
  active_ = loaded_;
  elapsed_ = 0;
  emitCounter_ = 0;
}

// Inverse of the transform update passes to emit: world for Free, node to parent for Relative,
// none for Grouped. Changing one side without the other would shift the particles.
Affine ParticleSystem::storageToNode(const Affine& world) const {
  switch (positionType_) {
    case PositionType::Free:
      return world.inverse();
    case PositionType::Relative:
      return nodeToParentTransform().inverse();
    case PositionType::Grouped:
      break;
  }
  return Affine::identity();
}

// An index past the end gives a default Vec2. A Relative emitter without a parent has its stored
// positions returned unchanged.
Vec2 ParticleSystem::particleWorldPosition(size_t i) const {
  if (i >= particles_.size()) return {};
  Vec2 p = particles_[i].origin + particles_[i].offset;
  switch (positionType_) {
    case PositionType::Free:
      return p;
    case PositionType::Relative:
      return parent() ? parent()->nodeToWorldTransform().apply(p) : p;
    case PositionType::Grouped:
      return nodeToWorldTransform().apply(p);
  }
  return p;
}

void ParticleSystem::emit(const Affine& toStorage) {
  const EmitterConfig& c = config_;
  Particle p;
  float life = c.life + c.lifeVar * randomMinus1To1();
  // A large variance can push the life to zero or below. No particle is made then, but update
  // still uses up its interval, so its loop moves on. Past this point dividing by life is sound.
  if (!(life > 0)) return;
  p.timeToLive = life;

  Vec2 local{c.sourceVar.x * randomMinus1To1(), c.sourceVar.y * randomMinus1To1()};
  p.origin = toStorage.apply({0, 0});
  // Subtracting the transformed origin cancels the translation, so the offset keeps only the
  // rotation and scale of the transform.
  p.offset = toStorage.apply(local) - p.origin;

  auto channel = [](float base, float var) { return clamp01(base + var * randomMinus1To1()); };
  Color4F start{channel(c.startColor.r, c.startColorVar.r), channel(c.startColor.g, c.startColorVar.g),
                channel(c.startColor.b, c.startColorVar.b), channel(c.startColor.a, c.startColorVar.a)};
  Color4F end{channel(c.endColor.r, c.endColorVar.r), channel(c.endColor.g, c.endColorVar.g),
              channel(c.endColor.b, c.endColorVar.b), channel(c.endColor.a, c.endColorVar.a)};
  p.color = start;
  // Change per second, so that after exactly life seconds the start colour has reached the end
  // colour. Size, rotation and radius below work the same way.
  p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                  (end.a - start.a) / life};

  p.size = std::max(0.0f, c.startSize + c.startSizeVar * randomMinus1To1());
  // An endSize of exactly -1 makes deltaSize zero; other negative values are raised to 0.
  float endSize = c.endSize == -1 ? p.size : std::max(0.0f, c.endSize + c.endSizeVar * randomMinus1To1());
  p.deltaSize = (endSize - p.size) / life;

  p.rotation = c.startSpin + c.startSpinVar * randomMinus1To1();
  float endSpin = c.endSpin + c.endSpinVar * randomMinus1To1();
  p.deltaRotation = (endSpin - p.rotation) / life;

  float angle = (c.angle + c.angleVar * randomMinus1To1()) * kDegToRad;
  if (c.mode == EmitterMode::Gravity) {
    float speed = c.speed + c.speedVar * randomMinus1To1();
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = c.radialAccel + c.radialAccelVar * randomMinus1To1();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * randomMinus1To1();
    // Spins are clockwise, emission angles counter-clockwise.
    if (c.rotationIsDir) p.rotation = -std::atan2(p.velocity.y, p.velocity.x) / kDegToRad;
  } else {
    p.radius = c.startRadius + c.startRadiusVar * randomMinus1To1();
    float endRadius = c.endRadius + c.endRadiusVar * randomMinus1To1();
    p.deltaRadius = (endRadius - p.radius) / life;
    p.angle = angle;
    // Holds radians per second after this conversion, whatever its name says; update adds it
    // straight to an angle in radians.
    p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * randomMinus1To1()) * kDegToRad;
    // Replaces the offset drawn from sourceVar above, so that spread has no effect in radius mode.
    p.offset = Vec2(std::cos(angle), std::sin(angle)) * p.radius;
  }
  particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  // Written as !(dt > 0) so that NaN is turned away along with zero and negative steps.
  if (!loaded_ || !(dt > 0) || !std::isfinite(dt)) return;
  // Particles move, age and are born every frame: a living emitter never looks the same twice.
  if (active_ || !particles_.empty()) changed();
  const bool gravity = config_.mode == EmitterMode::Gravity;
  // Age and move first, then emit: a new particle is drawn where it was born.
  for (Particle& p : particles_) {
    p.timeToLive -= dt;
    // An expired particle is not moved any more; the erase below removes it in this same update.
    if (p.timeToLive <= 0) continue;
    if (gravity) {
      float len = p.offset.length();
      // At the emitter's origin there is no outward direction, so both accelerations are zero
      // there instead of dividing by zero. For an offset of (3, 4) radial is (0.6, 0.8) and
      // tangential is (-0.8, 0.6), a quarter turn counter-clockwise.
      Vec2 radial = len > 1e-6f ? p.offset / len : Vec2();
      Vec2 tangential{-radial.y, radial.x};
      Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
      // Velocity changes first and the offset then uses the new value; swapping the two lines
      // would alter the paths.
      p.velocity += accel * dt;
      p.offset += p.velocity * dt;
    } else {
      p.angle += p.degreesPerSecond * dt;
      p.radius += p.deltaRadius * dt;
      p.offset = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    // Colours may drift outside 0..1 here; draw clamps them.
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
  }
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.timeToLive <= 0; }),
      particles_.end());

  if (active_ && rate_ > 0) {
    const size_t cap = size_t(config_.maxParticles);
    const float interval = 1.0f / rate_;
    // Time left over is carried to the next update. At 50 a second the interval is 0.02, so a dt
    // of 0.05 emits two particles and keeps 0.01.
    emitCounter_ += dt;
    if (particles_.size() < cap && emitCounter_ >= interval) {
      Affine toStorage = Affine::identity();
      if (positionType_ == PositionType::Free)
        toStorage = nodeToWorldTransform();
      else if (positionType_ == PositionType::Relative)
        toStorage = nodeToParentTransform();
      while (particles_.size() < cap && emitCounter_ >= interval) {
        emit(toStorage);
        emitCounter_ -= interval;
      }
    }
    // A full emitter does not save up particles to release in a burst later.
    if (particles_.size() >= cap) emitCounter_ = std::min(emitCounter_, interval);
  }
  if (active_) {
    elapsed_ += dt;
    // Checked after emitting, so even a duration of 0 gets one update's worth of particles.
    // Negative durations never stop here.
    if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
  }
  if (!active_ && particles_.empty()) {
    if (autoRemove_) {
      removeFromParent();  // destroys this: must be the last thing done
      return;
    }
    // Scenes keep every finished burst until they go (one per rub), so a finished one costs
    // neither memory nor a call per frame.
    std::vector<Particle>().swap(particles_);
    std::vector<Vertex>().swap(vertices_);
    unscheduleUpdate();
  }
}

void ParticleSystem::draw(Renderer& r, const Affine& world, uint8_t opacity, Color3B color) {
  if (particles_.empty()) return;
  // Takes stored positions into node space, and the corners then go through world. For Free the
  // two cancel for the centre, while the quad still takes on the node's rotation and scale.
  const Affine toNode = storageToNode(world);
  const Rect view = r.viewport();
  const float o = opacity / 255.0f;
  const float tint[3] = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f};
  vertices_.clear();
  for (const Particle& p : particles_) {
    float a = clamp01(p.color.a) * o;
    if (!(a > 0) || !(p.size > 0)) continue;
    Vec2 c = toNode.apply(p.origin + p.offset);
    // Extreme accelerations over a long life can overflow; such a particle is simply not drawn.
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(p.size) || !std::isfinite(p.rotation)) continue;
    float half = p.size * 0.5f;
    float rad = p.rotation * kDegToRad;
    // Already scaled by half the size, so they serve directly as corner offsets. Size 10 with no
    // spin gives cs = 5 and sn = 0, a square reaching 5 to each side of c.
    float cs = std::cos(rad) * half, sn = std::sin(rad) * half;
    // Corners (-1,-1), (1,-1), (-1,1), (1,1) turned clockwise, in node space.
    Vec2 corner[4] = {world.apply({c.x - cs - sn, c.y + sn - cs}), world.apply({c.x + cs - sn, c.y - sn - cs}),
                      world.apply({c.x - cs + sn, c.y + sn + cs}), world.apply({c.x + cs + sn, c.y - sn + cs})};
    // Upright box around the turned quad, used only to skip particles outside the viewport.
    float x0 = corner[0].x, x1 = x0, y0 = corner[0].y, y1 = y0;
    for (const Vec2& q : corner) {
      x0 = std::min(x0, q.x);
      x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y);
      y1 = std::max(y1, q.y);
    }
    if (!Rect(x0, y0, x1 - x0, y1 - y0).intersectsRect(view)) continue;
    // Colour is multiplied by alpha here, as the blend function expects: full red at alpha 0.5,
    // untinted, gives red 128 and alpha 128.
    uint8_t cr = toByte(clamp01(p.color.r) * tint[0] * a), cg = toByte(clamp01(p.color.g) * tint[1] * a),
            cb = toByte(clamp01(p.color.b) * tint[2] * a), ca = toByte(a);
    static constexpr float kU[4] = {0, 1, 0, 1}, kV[4] = {1, 1, 0, 0};  // v = 0 is the image's top row
    for (int k = 0; k < 4; ++k) vertices_.push_back({corner[k].x, corner[k].y, kU[k], kV[k], cr, cg, cb, ca});
  }
  if (vertices_.empty()) return;
  // All quads go out in a single call. Without a texture the particles are drawn as plain coloured
  // squares.
  r.drawQuads(texture_.get(), vertices_, config_.blend, texture_ ? Shader::Textured : Shader::Color);
}

}  // namespace engine
