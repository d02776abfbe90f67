#pragma once
// An on/off switch: a click flips it; its check graphic shows while on. A change
// calls the bound operations with the new state.
#include "engine/ui/Bindings.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public PointerClickHandler {
  VORNAL_COMPONENT(Toggle)
 public:
  Ref<Graphic> graphic;  // the check mark
  bool isOn = false;
  std::vector<Ref<GameObject>> onValueChangedTargets;
  std::vector<std::string> onValueChangedCalls;  // operations taking a bool
  UiEvent onValueChanged;  // runtime listeners, with the bool

  void Describe(Describer& d) override;
  void OnPointerClick(const PointerEventData&) override;
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void UpdateVisuals();
};

}  // namespace engine
