#pragma once
// The one seedable random generator of the game.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine::Random {

void Seed(std::uint64_t seed);
// Uniform in [minInclusive, maxExclusive); a range with max <= min gives min.
int Range(int minInclusive, int maxExclusive);
// Uniform in [min, max], both ends included.
float Range(float min, float max);
// Uniform in [0, 1].
float value();
Vector3 insideUnitSphere();
Vector3 onUnitSphere();
Quaternion rotation();

}  // namespace engine::Random
