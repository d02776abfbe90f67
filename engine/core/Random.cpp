/*
 * Draws random numbers from one 64-bit Mersenne Twister shared by the whole program, so the same
 * seed and the same sequence of calls repeat the same results. Float, vector and rotation draws
 * build on Unit, while integer draws take the raw output.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine::Random {
namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 engine(0x5eed);
  return engine;
}
// [0, 1) with 24 bits, then scaled so that 1 is reachable too.
float Unit() { return static_cast<float>(Engine()() >> 40) / static_cast<float>((1u << 24) - 1); }
}  // namespace

void Seed(std::uint64_t seed) { Engine().seed(seed); }

int Range(int minInclusive, int maxExclusive) {
  // Keeps the span above zero for the modulo below, and leaves the generator where it was.
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return minInclusive + static_cast<int>(Engine()() % span);
}

float Range(float min, float max) { return min + (max - min) * Unit(); }
float value() { return Unit(); }

Vector3 onUnitSphere() {
  for (;;) {
    Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    float m = v.sqrMagnitude();
    // Redrawing points outside the ball stops directions from bunching toward the cube's corners.
    if (m > 1e-4f && m <= 1.0f) return v / std::sqrt(m);
  }
}

// The cube root spreads points evenly by volume: a draw of 0.125 gives radius 0.5.
Vector3 insideUnitSphere() { return onUnitSphere() * std::cbrt(Unit()); }

Quaternion rotation() {
  // Shoemake's uniform rotation.
  float u1 = Unit(), u2 = Range(0.0f, 2.0f * Mathf::PI), u3 = Range(0.0f, 2.0f * Mathf::PI);
  float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.normalized();
}

}  // namespace engine::Random
