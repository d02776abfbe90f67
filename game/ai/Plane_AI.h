#pragma once
// Marks a jet flown by the computer.
#include "engine/core/Object.h"

namespace game {

class Plane_AI : public engine::Component {
  VORNAL_COMPONENT(Plane_AI)
};

}  // namespace game
