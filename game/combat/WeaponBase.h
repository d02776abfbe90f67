#pragma once
// What launchers and the projectiles they fire have in common: who fired, what the
// shot is locked on to, which tags it may lock on to, and the spin of a rotary part.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace game {

class WeaponBase : public engine::Component {
  VORNAL_COMPONENT(WeaponBase)
 public:
  // On a launcher: the root of its hierarchy unless authored. On a projectile: the launcher's.
  engine::Ref<engine::GameObject> Owner;
  // On a projectile: the launcher's lock when it was fired (may be empty).
  engine::Ref<engine::GameObject> Target;
  std::vector<std::string> TargetTag{"Enemy"};
  bool RigidbodyProjectile = false;  // the physics launches the projectile
  engine::Vector3 TorqueSpeedAxis;   // degrees per second about local x, y, z, given at each shot
  engine::Ref<engine::GameObject> TorqueObject;  // e.g. a rotary barrel

  void Describe(engine::Describer& d) override;
};

}  // namespace game
