#pragma once
// Enabled by fireBaseSetup: once the services pass their check, faults in game code
// are written as crash reports too.
#include "engine/core/Object.h"

namespace game {

class CrashlyticsInit : public engine::Component {
  VORNAL_COMPONENT(CrashlyticsInit)
 public:
  static engine::Ref<CrashlyticsInit> instance;

  void Start() override;
};

}  // namespace game
