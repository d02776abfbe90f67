#pragma once
// Base of the death handlers: "OnDead" reaches every one on the dying object, with
// the killer (may be empty). What a death means for the level is the subclass's.
#include "engine/core/Object.h"

namespace game {

class FlightOnDead : public engine::Component {
  VORNAL_COMPONENT(FlightOnDead)
 public:
  void Describe(engine::Describer& d) override;
  virtual void OnDead(engine::Ref<engine::GameObject> killer) {}
};

}  // namespace game
