#pragma once
// Death handler of the player's jet: the level is decided and lost, before the jet goes.
#include "game/combat/FlightOnDead.h"

namespace game {

class PlayerDead : public FlightOnDead {
  VORNAL_COMPONENT(PlayerDead)
 public:
  void OnDead(engine::Ref<engine::GameObject> killer) override;
};

}  // namespace game
