/*
 * A drag sets an absolute rotation from the accumulated yaw, not scaled by frame time; idle frames
 * turn the object relative to its present rotation and leave yaw alone.
 */
#include "game/flight/CameraRotator.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace game {

void CameraRotator::Describe(engine::Describer& d) {
  d.Field("speedRotator", speedRotator);
  d.Field("speedTouch", speedTouch);
}

void CameraRotator::Update() {
  float drag = engine::Input::GetAxis("Mouse X");
  if (drag != 0.0f) {
    yaw += drag * speedTouch;
    transform().SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
  } else {
    transform().Rotate({0.0f, speedRotator * engine::Time::deltaTime(), 0.0f});
  }
}

}  // namespace game
