/*
 * Schedules the removal of its own object at Start, LifeTime seconds ahead, so nothing else has to
 * clean it up.
 */
#include "game/combat/DeadTime.h"

#include "engine/core/World.h"

namespace game {

void DeadTime::Describe(engine::Describer& d) { d.Field("LifeTime", LifeTime); }

void DeadTime::Start() { engine::Destroy(&gameObject(), LifeTime); }

}  // namespace game
