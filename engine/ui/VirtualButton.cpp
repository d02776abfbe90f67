#include "engine/ui/VirtualButton.h"

#include "engine/input/Input.h"

namespace engine {

void VirtualButton::Describe(Describer& d) { d.Field("buttonName", buttonName); }

void VirtualButton::OnDisable() {
  if (held_) Input::SetVirtualButton(buttonName, false);
  held_ = false;
}

void VirtualButton::OnPointerDown(const PointerEventData&) {
  if (!isActiveAndEnabled()) return;
  held_ = true;
  Input::SetVirtualButton(buttonName, true);
}

void VirtualButton::OnPointerUp(const PointerEventData&) {
  held_ = false;
  Input::SetVirtualButton(buttonName, false);
}

}  // namespace engine
