#pragma once
// Death handler of enemy jets and destructible enemies: the bookkeeping of an enemy's
// death is all done by DamageManager, so this one has nothing to add.
#include "game/combat/FlightOnDead.h"

namespace game {

class EnemyDead : public FlightOnDead {
  VORNAL_COMPONENT(EnemyDead)
 public:
  void OnDead(engine::Ref<engine::GameObject> killer) override {}
};

}  // namespace game
