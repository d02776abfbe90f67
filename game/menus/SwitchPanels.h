#pragma once
// A toggle that shows one of two panels: `Menu` while on, `Panel` while off.
#include "engine/core/Object.h"

namespace game {

class SwitchPanels : public engine::Component {
  VORNAL_COMPONENT(SwitchPanels)
 public:
  engine::Ref<engine::GameObject> Menu;
  engine::Ref<engine::GameObject> Panel;

  void Describe(engine::Describer& d) override;
  void Awake() override;
  void OnToggleClick(bool isActive);
};

}  // namespace game
