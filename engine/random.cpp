#include "engine/random.h"

namespace engine {

Random::Random() {
  std::random_device rd;
  std::seed_seq seq{rd(), rd(), rd(), rd()};
  gen_.seed(seq);
}

}  // namespace engine
