#include "game/combat/FlightOnDead.h"

namespace game {

void FlightOnDead::Describe(engine::Describer& d) {
  // Dispatches virtually, so subclasses only override OnDead.
  d.Message("OnDead", this, &FlightOnDead::OnDead);
}

}  // namespace game
