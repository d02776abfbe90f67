/*
 * Keeps two objects in opposite active states, driven by the Toggle found beside this component in
 * Awake.
 */
#include "game/menus/SwitchPanels.h"

#include <any>

#include "engine/ui/Toggle.h"

namespace game {

void SwitchPanels::Describe(engine::Describer& d) {
  d.Field("Menu", Menu);
  d.Field("Panel", Panel);
  d.Op("OnToggleClick", this, &SwitchPanels::OnToggleClick);
}

void SwitchPanels::Awake() {
  auto* toggle = GetComponent<engine::Toggle>();
  if (!toggle) return;
  engine::Ref<SwitchPanels> self = this;
  toggle->onValueChanged.AddListener([self](const std::any& v) {
    // The pointer form of any_cast gives null for a value that isn't a bool, so such an event is
    // ignored instead of throwing.
    if (const bool* on = std::any_cast<bool>(&v); on && self) self->OnToggleClick(*on);
  });
}

void SwitchPanels::OnToggleClick(bool isActive) {
  if (Menu) Menu->SetActive(isActive);
  if (Panel) Panel->SetActive(!isActive);
}

}  // namespace game
