#pragma once
// A body moved by the physics step. Its colliders are the ones on its own object
// and on children that have no nearer body of their own.
#include <string>

#include "engine/core/Object.h"

namespace engine {

enum class ForceMode {
  Force,           // mass-dependent, spread over the next step: dv = F * dt / m
  Impulse,         // mass-dependent, all at once: dv = F / m
  VelocityChange,  // dv = F
  Acceleration,    // dv = F * dt
};

enum class CollisionDetectionMode {
  Discrete,
  // Swept between steps, so fast small bodies cannot pass through thin colliders; needs
  // a single convex collider centred on the body's own object.
  Continuous,
};

struct BodyRecord;
void RegisterPhysicsComponents();

class Rigidbody : public Component {
  VORNAL_COMPONENT(Rigidbody)
 public:
  float mass = 1.0f;
  float drag = 0.0f;          // per second: v *= 1 / (1 + drag * dt) every step
  float angularDrag = 0.05f;  // the same, on the angular velocity
  bool useGravity = true;
  bool isKinematic = false;         // moved only by MovePosition/MoveRotation or its transform
  float maxAngularVelocity = 7.0f;  // radians per second
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

  ~Rigidbody() override;
  void Describe(Describer& d) override;
  void OnEnable() override;
  void OnDisable() override;

  // Read and written between steps; a write takes effect in the next step.
  Vector3 velocity() const { return velocity_; }
  void SetVelocity(const Vector3& v);
  // Radians per second, world axes.
  Vector3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const Vector3& w);
  // The body's pose (its transform's world pose as of the last step or write).
  Vector3 position() const;
  Quaternion rotation() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  // Kinematic bodies travel to the pose during the next step (pushing what they meet);
  // other bodies are placed there.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  // World axes.
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // A push away from `centre` that weakens linearly to nothing at `radius` (radius 0:
  // full strength at any distance); the direction is taken from a centre lowered by
  // `upwardsModifier`, which lifts the body.
  void AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void WakeUp();

 private:
  friend class PhysicsWorld;
  friend void RegisterPhysicsComponents();
  Vector3 velocity_;
  Vector3 angularVelocity_;
  // Pushes gathered until the next step, by mode.
  Vector3 force_, impulse_, acceleration_, velocityChange_;
  Vector3 torque_, angularImpulse_, angularAcceleration_, angularVelocityChange_;
  bool pushed_ = false;      // velocity written or a push gathered since the last step
  bool moveTarget_ = false;  // a kinematic move is pending
  Vector3 movePosition_;
  Quaternion moveRotation_;
  std::string badMode_;  // an unknown collisionDetectionMode text, reported by the content check
  BodyRecord* record_ = nullptr;
};

}  // namespace engine
