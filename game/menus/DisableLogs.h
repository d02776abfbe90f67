#pragma once
// Silences the engine log for the whole run when `disable` is set, except in debug
// builds and --verbose runs, where a developer always sees it.
#include "engine/core/Object.h"

namespace game {

class DisableLogs : public engine::Component {
  VORNAL_COMPONENT(DisableLogs)
 public:
  static engine::Ref<DisableLogs> Instance;

  bool disable = false;

  void Describe(engine::Describer& d) override;
  void Awake() override;

  // Whether `disable` may switch the log off in this build and run.
  static bool MaySilence();
};

}  // namespace game
