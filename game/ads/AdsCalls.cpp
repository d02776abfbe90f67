/*
 * Pays a finished rewarded advert through a test hook or the scene's RewardManager, counts the
 * rewards neither could take, and supplies a clock that tests can shift.
 */
#include "game/ads/AdsCalls.h"

#include "engine/core/Log.h"
#include "game/economy/RewardManager.h"

namespace game::AdsCalls {
namespace {
std::chrono::seconds offset{0};
}

std::function<bool()> rewardManagerEndRewardedAds;

void OnEndRewardedAds(const char* from) {
  // A hook that answers false counts as a skipped reward even when a RewardManager exists; the
  // manager is asked only while no hook is set.
  if (rewardManagerEndRewardedAds && rewardManagerEndRewardedAds()) return;
  if (!rewardManagerEndRewardedAds && RewardManager::Instance) return RewardManager::Instance->OnEndRewardedAds();
  ++SkippedRewards();
  engine::Log::Infof("{}: no RewardManager in this scene; the reward is skipped", from);
}

std::chrono::system_clock::time_point UtcNow() { return std::chrono::system_clock::now() + offset; }
void AdvanceClockForTests(std::chrono::seconds by) { offset += by; }

int& SkippedRewards() {
  static int n = 0;
  return n;
}

void ResetForTests() {
  offset = std::chrono::seconds{0};
  SkippedRewards() = 0;
  rewardManagerEndRewardedAds = nullptr;
}

}  // namespace game::AdsCalls
