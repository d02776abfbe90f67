#pragma once
// How a mesh surface looks. Colours are display colours (as picked), 0..1.
#include <glm/glm.hpp>

namespace engine {

enum class Shading { Flat, Smooth };

struct Material {
  glm::vec4 color{1.0f};      // multiplies the mesh's own colours; alpha < 1 is see-through
  Shading shading = Shading::Flat;
  glm::vec3 emission{0.0f};   // added unlit: lamps, exhaust, hot metal

  bool Transparent() const { return color.a < 0.999f; }
};

}  // namespace engine
