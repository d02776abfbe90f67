#pragma once
// Three voice lines, each shown after its own wait, one after the other.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class PlayVoice : public engine::Component {
  VORNAL_COMPONENT(PlayVoice)
 public:
  engine::Ref<engine::GameObject> Sound1;
  float waitForSound1 = 0.0f;
  engine::Ref<engine::GameObject> Sound2;
  float waitForSound2 = 0.0f;
  engine::Ref<engine::GameObject> Sound3;
  float waitForSound3 = 0.0f;

  void Describe(engine::Describer& d) override;
  void Start() override;

 private:
  engine::Routine VoiceChain();
};

}  // namespace game
