#pragma once
// Marks a jet whose control sensitivity the settings change; carries nothing itself.
#include "engine/core/Object.h"

namespace game {

class Sensitivity : public engine::Component {
  VORNAL_COMPONENT(Sensitivity)
};

}  // namespace game
