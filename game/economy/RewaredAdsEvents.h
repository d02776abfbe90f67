#pragma once
// A watch-an-advert button's reward: shows the primary network's rewarded advert and,
// while enabled, pays its authored list of calls whenever the player earns a reward.
// It starts listening one second (game time) after it is enabled.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class RewaredAdsEvents : public engine::Component {
  VORNAL_COMPONENT(RewaredAdsEvents)
 public:
  // "Component.Operation(arg)" on the target of the same index, as a button's click list.
  std::vector<engine::Ref<engine::GameObject>> onRewardedAdsDisplayedTargets;
  std::vector<std::string> onRewardedAdsDisplayedCalls;

  void Describe(engine::Describer& d) override;
  void OnEnable() override;
  void OnDisable() override;

  void UserEnared();
  void ShowRewaredAd();
  void OnRewardedAdsDisplayed();

  bool subscribed() const { return subscription_ != 0; }

  static constexpr float kSubscribeDelay = 1.0f;
  static void Validate(engine::GameObject& g, std::vector<std::string>& errors);

 private:
  int subscription_ = 0;
  engine::Routine SubscribeLater();
  void Unsubscribe();
};

}  // namespace game
