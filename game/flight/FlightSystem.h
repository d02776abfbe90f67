#pragma once
// The flight model of every jet, the player's and the enemies' alike. No aerodynamics:
// each physics step turns the body towards a commanded attitude and sets its velocity
// along its nose. The attitude comes from manual rates (AxisControl, TurnControl) or,
// in auto-pilot, from a smoothed target point.
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

namespace game {

class DamageManager;
class WeaponController;

class FlightSystem : public engine::Component {
  VORNAL_COMPONENT(FlightSystem)
 public:
  float Speed = 50.0f;          // base speed, units per second
  float SpeedMax = 60.0f;       // what the speed bonus approaches while boosting
  float RotationSpeed = 50.0f;  // how fast the body follows the commanded attitude
  float SpeedPitch = 2.0f;      // degrees per physics step per unit of input
  float SpeedRoll = 3.0f;
  float SpeedYaw = 1.0f;
  float DampingTarget = 10.0f;  // smoothing of the auto-pilot's target point, per second
  bool AutoPilot = false;

 private:
  float MoveSpeed = 10.0f;  // speed bonus; the jet flies at Speed + MoveSpeed

 public:
  bool SimpleControl = false;
  bool FollowTarget = false;
  engine::Vector3 PositionTarget;
  engine::Ref<DamageManager> DamageManage;
  engine::Ref<WeaponController> WeaponControl;

 private:
  engine::Vector3 positionTarget;
  engine::Quaternion mainRot;  // commanded attitude

 public:
  // Increments in degrees applied once per physics step, not scaled by the step.
  float roll = 0.0f;
  float pitch = 0.0f;
  float yaw = 0.0f;
  engine::Vector2 LimitAxisControl{2.0f, 1.0f};  // bounds of the roll and pitch inputs
  bool FixedX = false;  // simple control: hold pitch, yaw or roll at one degree
  bool FixedY = false;
  bool FixedZ = false;
  float Mess = 30.0f;   // mass given to the rigid body
  bool DirectVelocity = true;
  float DampingVelocity = 5.0f;

  void Describe(engine::Describer& d) override;
  void Start() override;
  void FixedUpdate() override;

  // Called from frame updates; dt is the caller's frame time.
  void AxisControl(engine::Vector2 axis);
  void TurnControl(float turn);
  void SpeedUp(float delta);
  void SpeedUp();
  void AdjustSpeed(float newSens);

  float moveSpeed() const { return MoveSpeed; }
  engine::Quaternion commandedAttitude() const { return mainRot; }
  // For game code that places the jet: it then steers on from the new attitude.
  void SetCommandedAttitude(const engine::Quaternion& q) { mainRot = q; }

 private:
  void FollowTargetPoint(engine::Rigidbody& body, float dt);
  void ManualAttitude(engine::Rigidbody& body, float dt);
};

}  // namespace game
