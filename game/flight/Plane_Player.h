#pragma once
// Marks the player's jet; found by type.
#include "engine/core/Object.h"

namespace game {

class Plane_Player : public engine::Component {
  VORNAL_COMPONENT(Plane_Player)
};

}  // namespace game
