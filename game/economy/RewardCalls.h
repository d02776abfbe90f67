#pragma once
// The economy's calls into components of other scenes and services that may be
// absent: the advert orchestrator, the level selection and the jet selection. Each
// is one small function here; a call whose receiver is absent is skipped with one
// log line and reports false, so a reward never goes through an empty slot.
#include <functional>
#include <string>
#include <vector>

namespace game::RewardCalls {

// AdsManager.Instance.OnUserEarnedReward: adds a listener and returns its id, or 0
// when there is no AdsManager to listen to.
int SubscribeEarnedReward(std::function<void()> listener);
void UnsubscribeEarnedReward(int id);
// AdsManager.Instance.ShowRewardedAds().
bool ShowRewardedAds();
// unlockWithAd of the live LevelSelection.
bool unlockWithAd();
// RewardJet of the first JetSelection found in the scene.
bool RewardJet();

// The second network: load a placement (`loaded` gets its id once it is ready) and
// show it (`done` gets its id and whether it was watched to the end).
bool LoadSecondNetworkPlacement(const std::string& placement, std::function<void(const std::string&)> loaded);
bool ShowSecondNetworkPlacement(const std::string& placement,
                                std::function<void(const std::string&, bool completed)> done);

// The calls skipped for want of a receiver, in order ("ShowRewardedAds", ...).
std::vector<std::string>& Skipped();
void ResetForTests();

}  // namespace game::RewardCalls
