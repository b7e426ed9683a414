#pragma once
#include "engine/geometry.h"

namespace salon {
// Hidden things are moved far off screen rather than destroyed.
inline constexpr engine::Vec2 kParked{100000, 100000};
}  // namespace salon
