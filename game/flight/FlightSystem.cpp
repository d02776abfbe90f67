/*
 * Drives a rigid body in fixed steps: attitude first, then velocity, then the decay of yaw and of
 * the speed bonus. In manual flight, callers set rates between steps, the step accumulates them
 * into mainRot, and the body chases that attitude. Auto-pilot derives mainRot from a smoothed
 * target instead, and with FollowTarget off it leaves the attitude alone.
 */
#include "game/flight/FlightSystem.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/DamageManager.h"
#include "game/combat/WeaponController.h"

namespace game {

using engine::Mathf::Clamp;
using engine::Mathf::Clamp01;
using engine::Mathf::Lerp;
using engine::Quaternion;
using engine::Vector3;

void FlightSystem::Describe(engine::Describer& d) {
  d.Field("Speed", Speed);
  d.Field("SpeedMax", SpeedMax);
  d.Field("RotationSpeed", RotationSpeed);
  d.Field("SpeedPitch", SpeedPitch);
  d.Field("SpeedRoll", SpeedRoll);
  d.Field("SpeedYaw", SpeedYaw);
  d.Field("DampingTarget", DampingTarget);
  d.Field("AutoPilot", AutoPilot);
  d.Field("MoveSpeed", MoveSpeed);
  d.Field("SimpleControl", SimpleControl);
  d.Field("FollowTarget", FollowTarget);
  d.Field("PositionTarget", PositionTarget);
  d.Field("roll", roll);
  d.Field("pitch", pitch);
  d.Field("yaw", yaw);
  d.Field("LimitAxisControl", LimitAxisControl);
  d.Field("FixedX", FixedX);
  d.Field("FixedY", FixedY);
  d.Field("FixedZ", FixedZ);
  d.Field("Mess", Mess);
  d.Field("DirectVelocity", DirectVelocity);
  d.Field("DampingVelocity", DampingVelocity);
  d.Op("AdjustSpeed", this, &FlightSystem::AdjustSpeed);
}

// The flight model only stores the jet's hit points and weapons for others to reach.
void FlightSystem::Start() {
  DamageManage = GetComponent<DamageManager>();
  WeaponControl = GetComponent<WeaponController>();
  // Starting from the placed rotation keeps the first manual steps from swinging the jet towards a
  // default attitude.
  mainRot = transform().rotation();
  if (auto* body = GetComponent<engine::Rigidbody>()) body->mass = Mess;
}

void FlightSystem::FixedUpdate() {
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) return;
  float dt = engine::Time::deltaTime();

  if (!AutoPilot)
    ManualAttitude(*body, dt);
  else if (FollowTarget)
    FollowTargetPoint(*body, dt);

  Vector3 v = body->rotation() * Vector3::forward() * (Speed + MoveSpeed);
  if (DirectVelocity)
    body->SetVelocity(v);
  else
    body->SetVelocity(Vector3::Lerp(body->velocity(), v, dt * DampingVelocity));

  // TurnControl only adds to yaw, so it is bled off here; roll and pitch fall back in AxisControl,
  // which always heads for the current input.
  yaw = Lerp(yaw, 0.0f, dt);
  // The bonus settles at Speed, not at zero: with the defaults the jet cruises at 50 + 50 = 100,
  // and boosting takes it towards 50 + 60 = 110.
  MoveSpeed = Lerp(MoveSpeed, Speed, dt);
}

void FlightSystem::FollowTargetPoint(engine::Rigidbody& body, float dt) {
  // The clamp stops a long step from overshooting the target; at the default 10 per second, a 0.02
  // s step closes a fifth of the gap.
  positionTarget = positionTarget + (PositionTarget - positionTarget) * Clamp01(dt * DampingTarget);
  Vector3 local = transform().InverseTransformPoint(positionTarget).normalized();
  mainRot = Quaternion::LookRotation(positionTarget - transform().position());
  Quaternion turned = Quaternion::Lerp(body.rotation(), mainRot, dt * RotationSpeed * 0.01f);
  // The extra turn is in the jet's own axes and grows as the target moves off the nose: a target
  // directly along local x adds -10 degrees of roll, one directly along local y adds -2 degrees of
  // pitch.
  body.SetRotation(turned * Quaternion::Euler(-2.0f * local.y, 0.0f, -10.0f * local.x));
}

void FlightSystem::ManualAttitude(engine::Rigidbody& body, float dt) {
  // Multiplying on the right applies the increments about the jet's own axes, so pitch still
  // follows the nose when the jet is banked.
  mainRot = mainRot * Quaternion::Euler(pitch, yaw, -roll);
  if (SimpleControl) {
    Vector3 e = mainRot.eulerAngles();
    if (FixedX) e.x = 1.0f;
    if (FixedY) e.y = 1.0f;
    if (FixedZ) e.z = 1.0f;
    // Angles not fixed are the same on both sides of the blend, so mainly the fixed ones are drawn
    // in, by 4% in a 0.02 s step.
    mainRot = Quaternion::Lerp(mainRot, Quaternion::Euler(e), 2.0f * dt);
  }
  // At the default 50 and a 0.02 s step the factor is 1, so the body takes the commanded attitude
  // at once; a smaller RotationSpeed makes it lag.
  body.SetRotation(Quaternion::Lerp(body.rotation(), mainRot, dt * RotationSpeed));
}

void FlightSystem::AxisControl(engine::Vector2 axis) {
  float dt = engine::Time::deltaTime();
  // A lasting change: once simple control has been on, pitch keeps the roll's wider limit.
  if (SimpleControl) LimitAxisControl.y = LimitAxisControl.x;
  // Inputs are clamped before scaling, so by default roll heads for at most 2 x 3 = 6 degrees per
  // step and pitch for 1 x 2 = 2.
  roll = Lerp(roll, Clamp(axis.x, -LimitAxisControl.x, LimitAxisControl.x) * SpeedRoll, dt);
  pitch = Lerp(pitch, Clamp(axis.y, -LimitAxisControl.y, LimitAxisControl.y) * SpeedPitch, dt);
}

void FlightSystem::TurnControl(float turn) { yaw += engine::Time::deltaTime() * turn * SpeedYaw; }

void FlightSystem::SpeedUp(float delta) {
  if (delta < 0.0f) return;  // no braking
  MoveSpeed = Lerp(MoveSpeed, SpeedMax, delta * 10.0f * engine::Time::deltaTime());
}

void FlightSystem::SpeedUp() { MoveSpeed = Lerp(MoveSpeed, SpeedMax, 10.0f * engine::Time::deltaTime()); }

void FlightSystem::AdjustSpeed(float newSens) { Speed = newSens; }

}  // namespace game
