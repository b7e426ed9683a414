// The limiter on the mixed output: a sound alone comes out as it was made, a pile-up never
// reaches full scale, and the mix comes back up once the peak has passed.
#include "engine/audio_mix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

constexpr int kRate = 44100;

// Interleaved stereo: `seconds` of a 440 Hz tone at `level` of full scale (as it enters the sum).
std::vector<int16_t> tone(double seconds, double level) {
  std::vector<int16_t> s(size_t(seconds * kRate) * 2);
  for (size_t f = 0; f < s.size() / 2; ++f) {
    auto v = int16_t(std::lround(level * 32767 * std::sin(2 * M_PI * 440 * double(f) / kRate)));
    s[2 * f] = v;
    s[2 * f + 1] = int16_t(-v);
  }
  return s;
}

TEST(Limiter, ASoundAloneComesOutAsItWasMadeOnlyLater) {
  Limiter lim(kRate);
  auto in = tone(0.5, 0.45);  // 0.9 of full scale once the headroom is undone
  auto out = in;
  // In uneven pieces, as a device asks for them.
  for (size_t at = 0, n = 100; at < out.size() / 2; at += n, n = n * 3 % 1031 + 1)
    lim.process(&out[2 * at], std::min(n, out.size() / 2 - at));
  size_t delay = size_t(std::lround(kRate * Limiter::kLookAheadSeconds));
  for (size_t f = 0; f < delay; ++f) EXPECT_EQ(out[2 * f], 0);
  int worst = 0;
  for (size_t f = delay; f < out.size() / 2; ++f)
    worst = std::max(worst, std::abs(out[2 * f] - 2 * in[2 * (f - delay)]));
  EXPECT_LE(worst, 1) << "twice the input: the headroom undone, nothing else";
  EXPECT_FLOAT_EQ(lim.lowestGain(), 1);
}

TEST(Limiter, APileUpNeverReachesFullScaleAndTheMixComesBack) {
  struct Case {
    const char* name;
    double level;  // as it enters the sum: 0.5 is full scale once undone
  } cases[] = {{"a little over", 0.6}, {"twice over", 1.0}, {"a square at the rails", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Limiter lim(kRate);
    auto quiet = tone(0.3, 0.2);
    auto loud = c.level > 0 ? tone(0.4, c.level) : std::vector<int16_t>(size_t(0.4 * kRate) * 2, 32767);
    if (c.level < 0)
      for (size_t i = 0; i < loud.size(); i += 4) loud[i] = loud[i + 1] = -32768;  // full-scale swings
    std::vector<int16_t> s = quiet;
    s.insert(s.end(), loud.begin(), loud.end());
    s.insert(s.end(), quiet.begin(), quiet.end());
    lim.process(s.data(), s.size() / 2);
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    EXPECT_LE(peak, int(Limiter::kCeiling * 32767) + 1);
    EXPECT_LT(lim.lowestGain(), 0.95f);
    // A second of the quiet tone later, the limiter has let go.
    auto after = tone(1.0, 0.2);
    lim.process(after.data(), after.size() / 2);
    EXPECT_GT(lim.gain(), 0.999f);
  }
}

TEST(MixLevels, TheGameVolumesLeaveTheSumItsHeadroom) {
  EXPECT_EQ(MixLevels::effectVolume(1.2f, 1), MixLevels::effectVolume(1, 1)) << "the device's full is full";
  EXPECT_EQ(MixLevels::effectVolume(1, 1), 51);
  EXPECT_EQ(MixLevels::effectVolume(1, 0), 0);
  EXPECT_EQ(MixLevels::musicVolume(0.4f), 26);
  EXPECT_EQ(MixLevels::musicVolume(2), 64);
  // Two effects peaking at full scale at the same instant over the music still fit in the sum.
  EXPECT_LE(2 * MixLevels::effectVolume(1, 1) + MixLevels::musicVolume(0.4f), kMixMaxVolume);
}

}  // namespace
