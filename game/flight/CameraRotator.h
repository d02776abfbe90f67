#pragma once
// Turns its object slowly about the vertical, or by the player's horizontal drag.
#include "engine/core/Object.h"

namespace game {

class CameraRotator : public engine::Component {
  VORNAL_COMPONENT(CameraRotator)
 public:
  float speedRotator = 0.0f;  // degrees per second
  float speedTouch = 2.0f;

 private:
  float yaw = 0.0f;  // degrees; a drag continues from where the last one ended

 public:
  void Describe(engine::Describer& d) override;
  void Update() override;
};

}  // namespace game
