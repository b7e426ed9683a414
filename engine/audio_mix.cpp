#include "engine/audio_mix.h"

#include <algorithm>
#include <cmath>

namespace engine {

int MixLevels::effectVolume(float effectsVolume, float gain) {
  float v = std::clamp(effectsVolume, 0.0f, 1.0f) * std::clamp(gain, 0.0f, 1.0f) * kEffectsTrim * kHeadroom;
  return int(std::lround(v * kMixMaxVolume));
}

int MixLevels::musicVolume(float musicVolume) {
  return int(std::lround(std::clamp(musicVolume, 0.0f, 1.0f) * kHeadroom * kMixMaxVolume));
}

Limiter::Limiter(int sampleRate, float makeUp)
    : lookAhead_(size_t(std::max(1L, std::lround(std::max(1, sampleRate) * kLookAheadSeconds)))),
      makeUp_(makeUp),
      releaseCoef_(1.0 - std::exp(-1.0 / (std::max(1, sampleRate) * kReleaseSeconds))),
      delay_(lookAhead_ * 2, 0),
      held_(lookAhead_, 1.0),
      heldSum_(double(lookAhead_)) {}

void Limiter::process(int16_t* s, size_t frames) {
  const size_t L = lookAhead_;
  const double limit = kCeiling * 32767.0;
  for (size_t i = 0; i < frames; ++i, ++frame_) {
    int16_t l = s[2 * i], r = s[2 * i + 1];
    double peak = std::max(std::abs(double(l)), std::abs(double(r))) * makeUp_;
    double need = peak > limit ? limit / peak : 1.0;
    // The least gain any frame of the last L + 1 needs...
    while (!minQueue_.empty() && minQueue_.back().second >= need) minQueue_.pop_back();
    minQueue_.emplace_back(frame_, need);
    while (minQueue_.front().first + L < frame_) minQueue_.pop_front();
    // ...averaged over the last L frames. Every term is at most what the frame leaving the delay
    // line now needs, so their mean is too: the gain is down in time, along a smooth ramp.
    size_t slot = size_t(frame_ % L);
    heldSum_ += minQueue_.front().second - held_[slot];
    held_[slot] = minQueue_.front().second;
    double target = heldSum_ / double(L);
    gain_ = target < gain_ ? target : gain_ + (target - gain_) * releaseCoef_;
    lowest_ = std::min(lowest_, gain_);
    // Out goes the frame from L frames ago; in goes this one.
    int16_t* d = &delay_[2 * pos_];
    for (int c = 0; c < 2; ++c) {
      double out = double(d[c]) * makeUp_ * gain_;
      d[c] = s[2 * i + size_t(c)];
      // Only rounding could reach past the limit; this keeps it under full scale regardless.
      s[2 * i + size_t(c)] = int16_t(std::lround(std::clamp(out, -limit, limit)));
    }
    pos_ = (pos_ + 1) % L;
  }
}

}  // namespace engine
