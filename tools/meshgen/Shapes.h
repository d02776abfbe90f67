#pragma once
// Helpers the art generator builds its models from, on top of the engine's builders.
#include "engine/render/MeshData.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <random>
#include <vector>

namespace meshgen {

using engine::LoftRing;
using engine::MeshData;
using glm::mat4;
using glm::vec2;
using glm::vec3;
using glm::vec4;

vec4 Hex(std::uint32_t rgb);
mat4 At(const vec3& position, const vec3& degrees = vec3(0.0f), const vec3& scale = vec3(1.0f));
// Adds `part` placed by `t`, and its mirror image across x = 0.
void AddMirrored(MeshData& target, const MeshData& part, const mat4& t);
// Moves every vertex up by `y`: builders centre their shapes, buildings stand on y = 0.
void Lift(MeshData& m, float y);
// Faces turned downwards take `belly`: pale undersides read well against the ground.
void PaintBelly(MeshData& m, const vec4& belly, float below = -0.35f);
// Faces whose centre lies inside the box take `color`.
void PaintBox(MeshData& m, const vec3& lo, const vec3& hi, const vec4& color);

// A tapered wing from x = 0 to x = span, with a diamond section (a ridge along 40%
// of the chord). The root's leading edge is at z = rootLead; `sweep` moves the tip
// back. Thickness is given at root and tip.
struct WingShape {
  float rootLead = 0.0f;
  float rootChord = 4.0f;
  float span = 5.0f;
  float sweep = 2.0f;
  float tipChord = 1.5f;
  float rootThickness = 0.35f;
  float tipThickness = 0.12f;
};
MeshData Wing(const WingShape& w, const vec4& color);

// Deterministic random numbers: same seed, same art.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : gen_(seed) {}
  float Range(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(gen_() / 4294967296.0); }
 private:
  std::mt19937 gen_;
};

// An icosphere pushed in and out at random: rocks, debris, bushes.
MeshData Lump(float radius, int subdivisions, float roughness, const vec3& stretch, const vec4& color, Dice& dice);

}  // namespace meshgen
