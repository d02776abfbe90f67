/*
 * Holds a body's settings and gathers what game code asks of it between physics steps. Velocity
 * writes and pushes land in fields and raise pushed_, while poses either go straight to the
 * transform or, for a kinematic body, wait as a target that the pose getters already report.
 * Joining and leaving the simulation, waking and sleep queries go through the PhysicsWorld
 * instance; without one they do nothing or answer false.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
  if (record_)
    if (auto* w = PhysicsWorld::Instance()) w->RemoveBody(*this);
}

void Rigidbody::Describe(Describer& d) {
  d.Field("mass", mass);
  d.Field("drag", drag);
  d.Field("angularDrag", angularDrag);
  d.Field("useGravity", useGravity);
  d.Field("isKinematic", isKinematic);
  d.Field("maxAngularVelocity", maxAngularVelocity);
  // Authored as text; an unknown word is kept for the content check to report.
  std::string mode = badMode_;
  // A kept unknown word wins over the enum, so describing the body again gives back the authored
  // text instead of "Discrete".
  if (mode.empty()) mode = collisionDetectionMode == CollisionDetectionMode::Continuous ? "Continuous" : "Discrete";
  d.Field("collisionDetectionMode", mode);
  badMode_.clear();
  if (mode == "Continuous")
    collisionDetectionMode = CollisionDetectionMode::Continuous;
  else if (mode == "Discrete")
    collisionDetectionMode = CollisionDetectionMode::Discrete;
  else
    badMode_ = mode;
}

void Rigidbody::OnEnable() {
  if (auto* w = PhysicsWorld::Instance()) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (auto* w = PhysicsWorld::Instance()) w->RemoveBody(*this);
}

void Rigidbody::SetVelocity(const Vector3& v) {
  velocity_ = v;
  pushed_ = true;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  angularVelocity_ = w;
  pushed_ = true;
}

Vector3 Rigidbody::position() const { return moveTarget_ ? movePosition_ : transform().position(); }
Quaternion Rigidbody::rotation() const { return moveTarget_ ? moveRotation_ : transform().rotation(); }

void Rigidbody::SetPosition(const Vector3& p) {
  // Drops the whole pending move, so a rotation waiting from MoveRotation is lost too.
  moveTarget_ = false;
  transform().SetPosition(p);
}

void Rigidbody::SetRotation(const Quaternion& q) {
  moveTarget_ = false;
  transform().SetRotation(q);
}

void Rigidbody::MovePosition(const Vector3& p) {
  if (!isKinematic) return SetPosition(p);
  // The target is a full pose: the first move freezes the current rotation as its other half,
  // while a later one keeps what MoveRotation set.
  if (!moveTarget_) moveRotation_ = transform().rotation();
  movePosition_ = p;
  moveTarget_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  if (!isKinematic) return SetRotation(q);
  if (!moveTarget_) movePosition_ = transform().position();
  moveRotation_ = q.normalized();
  moveTarget_ = true;
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: force_ += f; break;
    case ForceMode::Impulse: impulse_ += f; break;
    case ForceMode::VelocityChange: velocityChange_ += f; break;
    case ForceMode::Acceleration: acceleration_ += f; break;
  }
  pushed_ = true;
}

void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: torque_ += t; break;
    case ForceMode::Impulse: angularImpulse_ += t; break;
    case ForceMode::VelocityChange: angularVelocityChange_ += t; break;
    case ForceMode::Acceleration: angularAcceleration_ += t; break;
  }
  pushed_ = true;
}

void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  Vector3 p = position();
  float distance = Vector3::Distance(p, centre);
  if (radius > 0.0f && distance > radius) return;
  // Distance runs to the real centre, not the lowered one: force 10 and radius 4 at distance 1
  // give 7.5.
  float strength = radius > 0.0f ? force * (1.0f - distance / radius) : force;
  Vector3 dir = (p - (centre - Vector3::up() * upwardsModifier)).normalized();
  // A body exactly on the lowered centre has no direction to be pushed in, so it goes up.
  if (dir == Vector3::zero()) dir = Vector3::up();
  AddForce(dir * strength, mode);
}

bool Rigidbody::IsSleeping() const {
  auto* w = PhysicsWorld::Instance();
  return w && w->Sleeping(*this);
}

void Rigidbody::WakeUp() {
  if (auto* w = PhysicsWorld::Instance()) w->Wake(*this);
}

}  // namespace engine
