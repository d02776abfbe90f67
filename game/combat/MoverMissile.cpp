/*
 * Steers and drives a guided missile. Update handles the end of life, then turns towards Target in
 * Home, then lets a seeker look for a new one in Search; FixedUpdate moves the body along the nose
 * that Home has turned. Target may come from the launcher that fired it or from Search, and both
 * methods apply the same TargetLockDirection cone.
 */
#include "game/combat/MoverMissile.h"

#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/Damage.h"

namespace game {

using engine::Vector3;

void MoverMissile::Describe(engine::Describer& d) {
  WeaponBase::Describe(d);
  d.Field("Damping", Damping);
  d.Field("Speed", Speed);
  d.Field("SpeedMax", SpeedMax);
  d.Field("SpeedMult", SpeedMult);
  d.Field("Noise", Noise);
  d.Field("TargetLockDirection", TargetLockDirection);
  d.Field("DistanceLock", DistanceLock);
  d.Field("DurationLock", DurationLock);
  d.Field("Seeker", Seeker);
  d.Field("LifeTime", LifeTime);
  d.Field("locked", locked);
  d.Field("timetorock", timetorock);
  d.Field("timeCount", timeCount);
}

void MoverMissile::Validate(engine::GameObject& g, std::vector<std::string>& errors) {
  if (g.GetComponent<MoverMissile>() && !g.GetComponent<engine::Rigidbody>())
    errors.push_back(g.Path() + ": MoverMissile needs a Rigidbody on the same object");
}

void MoverMissile::Start() {
  // Holds the start time, not a running count; Update measures the missile's age from it.
  timeCount = static_cast<float>(engine::Time::time());
  engine::Destroy(&gameObject(), LifeTime);
}

void MoverMissile::Update() {
  // Started at time 10 with LifeTime 5, this holds from 14.5 on and Active is called in each frame
  // until the object is removed at 15.
  if (engine::Time::time() >= timeCount + LifeTime - kEndOfLife)
    if (auto* dealer = GetComponent<Damage>()) dealer->Active();
  if (Target) Home();
  if (Seeker) Search();
}

void MoverMissile::Home() {
  Vector3 to = Target->transform().position() - transform().position();
  // At Damping 3 a frame of 0.02 s covers 0.06 of the remaining turn; the clamp keeps a long frame
  // from overshooting.
  float t = engine::Mathf::Clamp01(engine::Time::deltaTime() * Damping);
  transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(), engine::Quaternion::LookRotation(to), t));
  // Checked after the turn: a target that got out of the cone is given up.
  if (Vector3::Dot(to.normalized(), transform().forward()) < TargetLockDirection) Target = nullptr;
}

void MoverMissile::Search() {
  // Counts frames, not seconds: with DurationLock 40 the first 41 updates only count and the 42nd
  // may search.
  if (timetorock <= DurationLock) {
    ++timetorock;
  } else if (!locked && !Target) {
    // The nearest candidate over all tags; on equal distances the first found stays.
    float nearest = 2147483648.0f;
    Vector3 here = transform().position();
    Vector3 forward = transform().forward();
    for (const std::string& tag : TargetTag) {
      for (engine::GameObject* g : engine::FindGameObjectsWithTag(tag)) {
        Vector3 to = g->transform().position() - here;
        // A cosine of at least TargetLockDirection is inside the cone; 0.5 means up to 60 degrees
        // off the nose.
        float c = Vector3::Dot(to.normalized(), forward);
        float d = to.magnitude();
        if (c >= TargetLockDirection && d < static_cast<float>(DistanceLock)) {
          locked = true;
          if (d < nearest) {
            Target = g;
            nearest = d;
          }
        }
      }
    }
  }
  // A lost or destroyed target: search again next frame.
  if (!Target) locked = false;
}

void MoverMissile::FixedUpdate() {
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) return;
  float dt = engine::Time::deltaTime();
  // With a step of 0.02 s, Speed 80 gives 1.6 units per second before the wobble is added.
  Vector3 v = transform().forward() * Speed * dt;
  // Drawn x, then y, then z.
  float nx = engine::Random::Range(-Noise.x, Noise.x);
  float ny = engine::Random::Range(-Noise.y, Noise.y);
  float nz = engine::Random::Range(-Noise.z, Noise.z);
  // Set afresh each step, so the wobble of one step is not added to that of the next.
  body->SetVelocity(v + Vector3(nx, ny, nz));
  if (Speed < SpeedMax) Speed += SpeedMult * dt;
}

}  // namespace game
