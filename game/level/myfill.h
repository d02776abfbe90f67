#pragma once
// A spinner: turns its object about its own third axis.
#include "engine/core/Object.h"

namespace game {

class myfill : public engine::Component {
  VORNAL_COMPONENT(myfill)
 public:
  float degreesPerSecond = -20.0f;

  void Describe(engine::Describer& d) override;
  void Update() override;
};

}  // namespace game
