/*
 * Works once, at Start: plays one random sound, then spawns Num copies of Prefab around its own
 * position, each with its own removal timer, size and push. Without a Prefab only the sound is
 * left.
 */
#include "game/combat/ExplosionObject.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/OneShot.h"

namespace game {

using engine::Random::Range;

void ExplosionObject::Describe(engine::Describer& d) {
  d.Field("Force", Force);
  d.Field("Prefab", Prefab);
  d.Field("Num", Num);
  d.Field("Scale", Scale);
  d.Field("Sounds", Sounds, "sound");
  d.Field("LifeTimeObject", LifeTimeObject);
  d.Field("RandomScale", RandomScale);
}

void ExplosionObject::Start() {
  engine::Vector3 centre = transform().position();
  PlayOneOf(Sounds, centre);
  if (!Prefab) return;
  for (int i = 0; i < Num; ++i) {
    // Up to a unit sideways and nearly two up.
    engine::Vector3 offset(Range(-10, 10) / 10.0f, Range(-10, 20) / 10.0f, Range(-10, 10) / 10.0f);
    engine::GameObject* piece = engine::Instantiate(Prefab, centre + offset, transform().rotation());
    if (!piece) continue;
    engine::Destroy(piece, LifeTimeObject);
    // A fixed Scale applies to each piece; with RandomScale each piece draws its own whole number,
    // starting from 1.
    int s = RandomScale ? Range(1, Scale) : Scale;
    // A Scale of 0 or less leaves the piece at the size its template gives it.
    if (s >= 1) piece->transform().SetLocalScale(engine::Vector3(1, 1, 1) * static_cast<float>(s));
    if (auto* body = piece->GetComponent<engine::Rigidbody>())
      body->AddForce({Range(-Force.x, Force.x), Range(-Force.y, Force.y), Range(-Force.z, Force.z)});
  }
}

}  // namespace game
