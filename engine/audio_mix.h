#pragma once
// The mix on its way to the speaker. Every source enters the sum with headroom, so that a voice
// over effects over music still fits in 16 bits, and a limiter brings the sum back up to the
// loudness each sound was made at without ever letting it reach full scale. The SDL backend runs
// this code on its mixed output; the mix tests run the same code over decoded sounds.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

// Mixer volumes run 0..128, as SDL_mixer's do.
inline constexpr int kMixMaxVolume = 128;

struct MixLevels {
  // Each source's share of its own level on the way into the sum. Half: two effects peaking at
  // full scale at the same instant over the music still fit in 16 bits, and the pile-ups of a
  // whole demo run (up to 13 sounds at once) never reach the rails.
  static constexpr float kHeadroom = 0.5f;
  // The effects a little under their full level: the praise voices, the cheer and the tool
  // sounds are made near full scale, and at full level the loudest moments of a demo run (a
  // voice and the cheer over tool sounds and the music) overflowed even the halved sum and held
  // the limiter, music and all, below -3 dB three times as long.
  static constexpr float kEffectsTrim = 0.8f;
  // The volume a mixer channel plays an effect at, from the game's effects volume and the
  // effect's own gain (each 0..1).
  static int effectVolume(float effectsVolume, float gain);
  static int musicVolume(float musicVolume);
};

// A look-ahead peak limiter on interleaved 16-bit stereo. It first undoes the headroom (a sound
// alone comes out as it was made), then lowers both channels together just enough that no
// sample passes the ceiling: the lowering begins a look-ahead before the peak and eases back
// over the release, so it neither clicks nor pumps. Output is delayed by the look-ahead.
class Limiter {
 public:
  static constexpr float kCeiling = 0.95f;  // of full scale: about -0.45 dB
  static constexpr double kLookAheadSeconds = 0.002;
  static constexpr double kReleaseSeconds = 0.12;

  explicit Limiter(int sampleRate, float makeUp = 1.0f / MixLevels::kHeadroom);
  // In place. `frames` pairs of samples.
  void process(int16_t* stereo, size_t frames);
  // The gain applied to the last frame put out (1: untouched), and the lowest since reset.
  float gain() const { return float(gain_); }
  float lowestGain() const { return float(lowest_); }
  void resetLowest() { lowest_ = 1; }

 private:
  size_t lookAhead_;
  double makeUp_;
  double releaseCoef_;
  // Delay line of the frames not yet put out.
  std::vector<int16_t> delay_;
  size_t pos_ = 0;
  // The gain each frame in the window needs, its running minimum (a monotonic queue of
  // (frame number, gain)), and the running mean of those minima.
  std::deque<std::pair<uint64_t, double>> minQueue_;
  std::vector<double> held_;
  double heldSum_ = 0;
  uint64_t frame_ = 0;
  double gain_ = 1, lowest_ = 1;
};

}  // namespace engine
