/*
 * Registers the fields that launchers and movers share; derived classes call this from their own
 * Describe to keep them.
 */
#include "game/combat/WeaponBase.h"

namespace game {

void WeaponBase::Describe(engine::Describer& d) {
  d.Field("Owner", Owner);
  d.Field("Target", Target);
  d.Field("TargetTag", TargetTag);
  d.Field("RigidbodyProjectile", RigidbodyProjectile);
  d.Field("TorqueSpeedAxis", TorqueSpeedAxis);
  d.Field("TorqueObject", TorqueObject);
}

}  // namespace game
