#pragma once
// Removes a spent effect by itself after a while.
#include "engine/core/Object.h"

namespace game {

class DeadTime : public engine::Component {
  VORNAL_COMPONENT(DeadTime)
 public:
  float LifeTime = 3.0f;

  void Describe(engine::Describer& d) override;
  void Start() override;
};

}  // namespace game
