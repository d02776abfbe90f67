#pragma once
// Puts the settings store into the frame: changed keys reach the file at the end
// of each frame, at once when the window loses focus, and at exit.
#include "engine/core/Engine.h"

namespace engine {

class SettingsSystem : public System {
 public:
  void EndFrame() override;
  void FocusChanged(bool focused) override;
  void Shutdown() override;
};

}  // namespace engine
