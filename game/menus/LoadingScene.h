#pragma once
// The loading screen in front of the combat scene: a bar in ten timed steps, then
// the combat scene.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

namespace game {

class LoadingScene : public engine::Component {
  VORNAL_COMPONENT(LoadingScene)
 public:
  engine::Ref<engine::Image> LoadingBar;
  float timetoWait = 0.3f;
  float value = 0.1f;

  void Describe(engine::Describer& d) override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine Loadding();
};

}  // namespace game
