#pragma once
// The editor half of a movable control: while the player drags it, it follows the
// pointer and stores the button's new place; every frame it re-applies the stored one.
#include "engine/ui/PointerEvents.h"
#include "game/controls/ControlPlacement.h"

namespace game {

class ControlDrag : public ControlPlacement, public engine::DragHandler {
 public:
  explicit ControlDrag(int control) : ControlPlacement(control, true) {}

  void OnDrag(const engine::PointerEventData& P_Event_Data) override;
  void SetKey();
};

}  // namespace game
