#pragma once
// Pays the reward of a finished rewarded advert of the second network: which one is
// chosen by the pressed button beforehand, through IdSetter.
#include "engine/core/Object.h"

namespace game {

class RewardManager : public engine::Component {
  VORNAL_COMPONENT(RewardManager)
 public:
  int _ID = 0;  // 0 coins, 1 a level, 2 nothing, 3 coins, 4 a jet
  static engine::Ref<RewardManager> Instance;

  void Describe(engine::Describer& d) override;
  void Awake() override;
  void OnEndRewardedAds();

  static constexpr int kCoinReward = 500;
  static constexpr int kSmallCoinReward = 439;
};

}  // namespace game
