#pragma once
// Keeps its widget rectangle inside the part of the screen that no notch, rounded
// corner or home bar covers, so thumb controls and read-outs stay reachable and seen.
// Put it on a full-screen container directly under a canvas.
#include "engine/core/Object.h"

namespace game {

class SafeAreaPanel : public engine::Component {
  VORNAL_COMPONENT(SafeAreaPanel)
 public:
  void Start() override;
  void Update() override;

 private:
  void Fit();
};

}  // namespace game
