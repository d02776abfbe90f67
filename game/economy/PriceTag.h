#pragma once
// Greys out the button on its own object while the stored coins are fewer than its
// price, so the shop shows at a glance what the player can afford.
#include "engine/core/Object.h"

namespace game {

class PriceTag : public engine::Component {
  VORNAL_COMPONENT(PriceTag)
 public:
  int price = 0;

  void Describe(engine::Describer& d) override;
  void OnEnable() override;
  void LateUpdate() override;
};

}  // namespace game
