/*
 * Registers FixedFloor by name with the describer; AIController is what applies the floor.
 */
#include "game/ai/BattleCenter.h"

namespace game {

void BattleCenter::Describe(engine::Describer& d) { d.Field("FixedFloor", FixedFloor); }

}  // namespace game
