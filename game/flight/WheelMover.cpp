/*
 * Applies one signed step to each chosen axis as a separate rotation, X then Y then Z, so the
 * order matters when several are set.
 */
#include "game/flight/WheelMover.h"

namespace game {

void WheelMover::Describe(engine::Describer& d) {
  d.Field("turnSpeed", turnSpeed);
  d.Field("X", X);
  d.Field("Y", Y);
  d.Field("Z", Z);
  d.Field("direction", direction);
}

void WheelMover::Update() {
  float step = direction * turnSpeed;
  if (X) transform().Rotate({step, 0, 0});
  if (Y) transform().Rotate({0, step, 0});
  if (Z) transform().Rotate({0, 0, step});
}

}  // namespace game
