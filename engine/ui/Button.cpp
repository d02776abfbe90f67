/*
 * Sends pointer clicks and the bindable Press operation down one path, so a single interactable
 * check guards both authored calls and runtime listeners.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Describe(Describer& d) {
  DescribeSelectable(d);
  d.Field("onClickTargets", onClickTargets);
  d.Field("onClickCalls", onClickCalls);
  d.Op("Press", this, &Button::Press);
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
  if (!IsInteractable()) return;
  InvokeBindings(onClickTargets, onClickCalls);
  onClick.Invoke();
}

}  // namespace engine
