/*
 * Scales the turn by the frame time, so -20 takes 18 seconds per circle at any frame rate.
 */
#include "game/level/myfill.h"

#include "engine/core/Time.h"

namespace game {

void myfill::Describe(engine::Describer& d) { d.Field("degreesPerSecond", degreesPerSecond); }

void myfill::Update() { transform().Rotate({0, 0, degreesPerSecond * engine::Time::deltaTime()}); }

}  // namespace game
