#pragma once
// Hides an advert button for good once its reward has been taken: the integer
// settings key `stringName` reads 1 then.
#include <string>

#include "engine/core/Object.h"

namespace game {

class RemoveRewardBtn : public engine::Component {
  VORNAL_COMPONENT(RemoveRewardBtn)
 public:
  std::string stringName;

  void Describe(engine::Describer& d) override;
  void Start() override;
};

}  // namespace game
