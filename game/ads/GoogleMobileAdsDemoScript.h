#pragma once
// On return to the game: a short waiting panel, then a countdown panel announcing
// an app-open advert, which shows when the countdown ends if one has loaded.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/services/Adverts.h"

namespace engine {
class Text;
}

namespace game {

class GoogleMobileAdsDemoScript : public engine::Component {
  VORNAL_COMPONENT(GoogleMobileAdsDemoScript)
 public:
  static engine::Ref<GoogleMobileAdsDemoScript> instance;

  float loadingTime = 0.5f;  // written, never read
  int numbeofReq = 0;
  engine::Ref<engine::GameObject> panel1;
  engine::Ref<engine::GameObject> panel2;
  engine::Ref<engine::Text> timerText, timerText2;
  float starterTime = 7.5f;
  bool startTimer = false;

  static constexpr float kWaitPanelSeconds = 1.5f;
  static constexpr float kCountdownSeconds = 7.5f;

  void Describe(engine::Describer& d) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnAppStateChanged(engine::Ads::AppState state);

 private:
  engine::Routine HideWaitPanel();
  engine::Routine ShowAfterCountdown();
  engine::Ads::Subscription subscription_ = 0;
};

}  // namespace game
