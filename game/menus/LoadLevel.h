#pragma once
// The first scene's timer: after the logo has been up a while, the start-up screen.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class LoadLevel : public engine::Component {
  VORNAL_COMPONENT(LoadLevel)
 public:
  static constexpr float kDelay = 6.0f;

  void Start() override;

 private:
  engine::Routine Delay();
};

}  // namespace game
