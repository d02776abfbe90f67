/*
 * Holds an on/off state and shows it through the check graphic's alpha. Clicks go through SetIsOn,
 * which notifies; SetIsOnWithoutNotify only stores and redraws.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::Describe(Describer& d) {
  DescribeSelectable(d);
  d.Field("graphic", graphic);
  d.Field("isOn", isOn);
  d.Field("onValueChangedTargets", onValueChangedTargets);
  d.Field("onValueChangedCalls", onValueChangedCalls);
  d.Op("SetIsOn", this, &Toggle::SetIsOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  UpdateVisuals();
}

void Toggle::SetIsOn(bool on) {
  // Setting the present state again notifies nobody.
  if (on == isOn) return;
  SetIsOnWithoutNotify(on);
  // Bound operations run before runtime listeners, with the state already stored.
  InvokeBindings(onValueChangedTargets, onValueChangedCalls, isOn);
  onValueChanged.Invoke(isOn);
}

void Toggle::UpdateVisuals() {
  if (Graphic* g = graphic.get()) g->SetTint(Color(1, 1, 1, isOn ? 1.0f : 0.0f));
}

}  // namespace engine
