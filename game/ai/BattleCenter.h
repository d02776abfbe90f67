#pragma once
// Marks the middle of a level's fight. Enemy pilots return here when they stray
// too far, and with FixedFloor they never aim below its height while patrolling or
// breaking away, so a centre placed above the hills keeps them off the ground.
#include "engine/core/Object.h"

namespace game {

class BattleCenter : public engine::Component {
  VORNAL_COMPONENT(BattleCenter)
 public:
  bool FixedFloor = true;

  void Describe(engine::Describer& d) override;
};

}  // namespace game
