/*
 * Each physics step compares the parent's pose with the one saved at the end of the previous step
 * and turns the difference into a small departure from the rest pose taken in Awake. The position
 * is set outright, while the rotation eases towards its goal. The parent's speed sets the sway
 * frequency for the next step, as the sine and cosine are computed before it is refreshed.
 */
#include "game/flight/CameraSway.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

void CameraSway::Describe(engine::Describer& d) { d.Field("SwaySensitivity", SwaySensitivity); }

void CameraSway::Awake() {
  positionTemp = transform().localPosition();
  rotationTemp = transform().localRotation();
}

void CameraSway::FixedUpdate() {
  float dt = engine::Time::deltaTime();
  float t = static_cast<float>(engine::Time::time());
  float c = std::cos(t * parentMagnitude);
  float s = std::sin(t * parentMagnitude);
  engine::Transform* parent = transform().parent();
  if (!parent) return;

  // The cap bounds the vertical offset however far the parent moved: with k = 10 and dt = 0.02 it
  // is at most 0.2.
  parentPositionMagnitude = Vector3::ClampMagnitude(parent->position() - parentPositionTemp, 1.0f);
  // Angles read in [0, 360), so a wrap shows as a jump of about 360: the same rotation.
  parentRotationMagnitude = parent->localEulerAngles() - parentRotationTemp.eulerAngles();
  if (auto* body = parent->gameObject().GetComponent<engine::Rigidbody>())
    parentMagnitude = body->velocity().magnitude() * 0.05f;

  float k = SwaySensitivity;
  transform().SetLocalPosition(positionTemp + Vector3(c * dt * k * dt, k * parentPositionMagnitude.y * dt, s * dt * k * dt));
  Vector3 e = rotationTemp.eulerAngles();
  Quaternion goal = Quaternion::Euler(e.x + parentRotationMagnitude.x + c * dt, e.y + parentRotationMagnitude.y,
                                      e.z + parentRotationMagnitude.z + s * dt);
  transform().SetLocalRotation(Quaternion::Lerp(transform().localRotation(), goal, dt * k));

  parentPositionTemp = parent->position();
  parentRotationTemp = parent->localRotation();
}

}  // namespace game
