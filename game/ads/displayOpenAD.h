#pragma once
// The plain app-open path: loads an advert when it starts and shows it on every
// return to the game. Built for a scene that wants no countdown; not placed.
#include "engine/core/Object.h"
#include "engine/services/Adverts.h"

namespace game {

class displayOpenAD : public engine::Component {
  VORNAL_COMPONENT(displayOpenAD)
 public:
  void Start() override;
  void OnDestroy() override;
  void OnAppStateChanged(engine::Ads::AppState state);

 private:
  engine::Ads::Subscription subscription_ = 0;
};

}  // namespace game
