#pragma once
// A spawn-point marker: visible while authoring, hidden in play.
#include "engine/core/Object.h"

namespace game {

class Spawner : public engine::Component {
  VORNAL_COMPONENT(Spawner)
 public:
  void Start() override;
};

}  // namespace game
