#pragma once
// A slight sway for a camera mounted on a moving jet (the cockpit view), following
// the parent's movement, turning and speed.
#include "engine/core/Object.h"

namespace game {

class CameraSway : public engine::Component {
  VORNAL_COMPONENT(CameraSway)
 public:
  float SwaySensitivity = 10.0f;  // gain of the sway and rate of the rotation follow

 private:
  float parentMagnitude = 0.0f;  // sway frequency, parent speed x 0.05
  engine::Vector3 positionTemp;  // rest pose
  engine::Quaternion rotationTemp;
  engine::Vector3 parentPositionMagnitude;
  engine::Vector3 parentPositionTemp;
  engine::Vector3 parentRotationMagnitude;  // degrees
  engine::Quaternion parentRotationTemp{0, 0, 0, 0};

 public:
  void Describe(engine::Describer& d) override;
  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace game
