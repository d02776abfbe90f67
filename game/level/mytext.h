#pragma once
// The text label on its own object shows the stored coin total.
#include "engine/core/Object.h"

namespace game {

class mytext : public engine::Component {
  VORNAL_COMPONENT(mytext)
 public:
  void Update() override;
};

}  // namespace game
