#pragma once
// Where 3D sounds are heard from: the enabled listener enabled last. Cameras carry one
// and switch it with their view.
#include "engine/core/Object.h"

namespace engine {

class AudioListener : public Component {
  VORNAL_COMPONENT(AudioListener)
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
