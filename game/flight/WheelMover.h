#pragma once
// Spins its object about chosen local axes by a fixed angle every frame.
#include "engine/core/Object.h"

namespace game {

class WheelMover : public engine::Component {
  VORNAL_COMPONENT(WheelMover)
 public:
  float turnSpeed = 10.0f;  // degrees per frame, not per second
  bool X = false;
  bool Y = false;
  bool Z = false;
  float direction = 1.0f;

  void Describe(engine::Describer& d) override;
  void Update() override;
};

}  // namespace game
