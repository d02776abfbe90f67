#pragma once
// A press and release on the button clicks it: the authored bindings run in order,
// then the runtime listeners.
#include "engine/ui/Bindings.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
  VORNAL_COMPONENT(Button)
 public:
  std::vector<Ref<GameObject>> onClickTargets;
  std::vector<std::string> onClickCalls;  // "Component.Operation(arg)", one per target
  UiEvent onClick;  // runtime listeners

  void Describe(Describer& d) override;
  void OnPointerClick(const PointerEventData&) override;
  // Clicks it as a player would (only when interactable).
  void Press();
};

}  // namespace engine
