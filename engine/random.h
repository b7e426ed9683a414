#pragma once
#include <cstdint>
#include <random>

namespace engine {

// Uniform 32-bit numbers. Seeded from the system unless a seed is given (tests, demos).
class Random {
 public:
  Random();
  explicit Random(uint64_t seed) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }
  uint32_t next32() { return static_cast<uint32_t>(gen_()); }
  // A non-negative int, like C's rand().
  int nextInt() { return static_cast<int>(next32() & 0x7FFFFFFFu); }
  // Uniform in [0, 1], as a 32-bit draw divided by 4294967295.
  float unit() { return static_cast<float>(next32() / 4294967295.0); }

 private:
  std::mt19937 gen_;
};

}  // namespace engine
