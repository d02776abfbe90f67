#pragma once
// Enabled by RemoteConfig once the services are there: checks them once more, keeps
// the default application, and 2 seconds later enables CrashlyticsInit.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class fireBaseSetup : public engine::Component {
  VORNAL_COMPONENT(fireBaseSetup)
 public:
  bool app = false;  // the services' default application, kept after a passed check

  void Start() override;
  void OnCrashlytics();

 private:
  engine::Routine CrashlyticsLater();
};

}  // namespace game
