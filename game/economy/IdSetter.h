#pragma once
// Bound to a reward button beside its advert request: tells the scene's
// RewardManager which reward the advert pays.
#include "engine/core/Object.h"

namespace game {

class IdSetter : public engine::Component {
  VORNAL_COMPONENT(IdSetter)
 public:
  void Describe(engine::Describer& d) override;
  void GetId(int ID);
};

}  // namespace game
