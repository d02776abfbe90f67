/*
 * Merges the presses of several fingers into one named virtual button, set on each press and
 * released when the last pointer lifts or the component is disabled.
 */
#include "engine/ui/VirtualButton.h"

#include "engine/input/Input.h"

namespace engine {

void VirtualButton::Describe(Describer& d) { d.Field("buttonName", buttonName); }

void VirtualButton::OnDisable() {
  if (held()) Input::SetVirtualButton(buttonName, false);
  pressing_.clear();
}

void VirtualButton::OnPointerDown(const PointerEventData& e) {
  if (!isActiveAndEnabled()) return;
  pressing_.insert(e.pointerId);
  Input::SetVirtualButton(buttonName, true);
}

// Held until the last finger on it lifts.
void VirtualButton::OnPointerUp(const PointerEventData& e) {
  // erase returns 0 for a pointer not in the set, so a stray lift releases nothing.
  if (pressing_.erase(e.pointerId) && pressing_.empty()) Input::SetVirtualButton(buttonName, false);
}

}  // namespace engine
