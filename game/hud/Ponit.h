#pragma once
// A plain marker on a scene object, with one flag that nothing else in the game reads.
#include "engine/core/Object.h"

namespace game {

class Ponit : public engine::Component {
  VORNAL_COMPONENT(Ponit)
 public:
  bool Assigned = false;  // cleared when the component comes alive

  void Describe(engine::Describer& d) override;
  void Awake() override;
};

}  // namespace game
