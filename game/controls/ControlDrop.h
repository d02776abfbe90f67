#pragma once
// The applier half of a movable control: puts its button at the stored place before
// the first frame and every frame after, in whatever scene carries it.
#include "game/controls/ControlPlacement.h"

namespace game {

class ControlDrop : public ControlPlacement {
 public:
  explicit ControlDrop(int control) : ControlPlacement(control, false) {}

  void GetKey();
};

}  // namespace game
