#pragma once
// A button that shows the second network's rewarded placement once it has loaded.
// It pays nothing itself: the completed advert's reward goes through RewardManager.
#include <string>

#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace game {

class RewardedAdsButton : public engine::Component {
  VORNAL_COMPONENT(RewardedAdsButton)
 public:
  engine::Ref<engine::Button> _showAdButton;
  std::string _androidAdUnitId = "Rewarded_Android";
  std::string _iOSAdUnitId = "Rewarded_iOS";
  std::string _adUnitId;

  void Describe(engine::Describer& d) override;
  void Awake() override;
  void OnDestroy() override;

  void LoadAd();
  void ShowAd();

  // The second network's notices about this button's placement.
  void OnAdLoaded(const std::string& adUnitId);
  void OnAdFailedToLoad(const std::string& adUnitId, const std::string& error, const std::string& message);
  void OnShowFailure(const std::string& adUnitId, const std::string& error, const std::string& message);
  void OnShowComplete(const std::string& adUnitId, bool completed);

 private:
  bool listening_ = false;
};

}  // namespace game
