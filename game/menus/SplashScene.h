#pragma once
// A plainer start-up screen: the privacy panel on every start, and after accepting,
// the busy indicator and the main menu.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class SplashScene : public engine::Component {
  VORNAL_COMPONENT(SplashScene)
 public:
  engine::Ref<engine::GameObject> privacy;
  engine::Ref<engine::GameObject> loading;

  void Describe(engine::Describer& d) override;
  void Start() override;
  void agreee();

 private:
  engine::Routine lateStart();
};

}  // namespace game
