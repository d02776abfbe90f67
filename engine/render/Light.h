#pragma once
// The sun: a directional light shining along its object's forward direction. The
// first enabled one lights the scene.
#include "engine/core/Object.h"

#include <vector>

namespace engine {

class Light : public Component {
  VORNAL_COMPONENT(Light)
 public:
  engine::Color Color{1.0f, 0.96f, 0.88f, 1.0f};
  float Intensity = 1.0f;

  void Describe(Describer& d) override;
  void OnEnable() override;
  void OnDisable() override;
  ~Light() override;

  // The light of the scene, or null (a default sun then shines).
  static Light* sun();
};

}  // namespace engine
