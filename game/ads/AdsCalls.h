#pragma once
// What the advert code calls in other parts of the game that may not be there: the
// reward of a finished rewarded advert, and the test clock of app-open freshness.
// A call whose receiver is absent is skipped with one log line.
#include <chrono>
#include <functional>
#include <string>

namespace game::AdsCalls {

// RewardManager.Instance.OnEndRewardedAds(), when a RewardManager is in the scene.
void OnEndRewardedAds(const char* from);
// Tests stand in for the reward manager here (true: paid).
extern std::function<bool()> rewardManagerEndRewardedAds;

// UTC "now" for advert freshness; tests move it.
std::chrono::system_clock::time_point UtcNow();
void AdvanceClockForTests(std::chrono::seconds by);
// Rewards skipped for want of a RewardManager since the last reset (tests).
int& SkippedRewards();
void ResetForTests();

}  // namespace game::AdsCalls
