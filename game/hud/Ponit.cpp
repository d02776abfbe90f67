/*
 * Awake clears the flag, overriding any value set before it.
 */
#include "game/hud/Ponit.h"

namespace game {

void Ponit::Describe(engine::Describer& d) { d.Field("Assigned", Assigned); }

void Ponit::Awake() { Assigned = false; }

}  // namespace game
