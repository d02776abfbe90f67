#pragma once
// Diagnostic (debug builds): logs the blend shapes of the skinned meshes below its object.
#include "engine/core/Object.h"

namespace game {

class Test : public engine::Component {
  VORNAL_COMPONENT(Test)
 public:
  void Start() override;
};

}  // namespace game
