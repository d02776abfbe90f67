/*
 * Turns the reward number left in _ID into a payment when the advert ends. Coins go straight into
 * the settings store, while levels and jets go through RewardCalls, which skips them if their
 * scene component is absent.
 */
#include "game/economy/RewardManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/SettingsStore.h"
#include "game/core/Keys.h"
#include "game/economy/RewardCalls.h"

namespace game {

engine::Ref<RewardManager> RewardManager::Instance;

namespace {

void AddCoins(int n) {
  auto& store = engine::SettingsStore::Get();
  store.SetInt(Keys::Score, store.GetInt(Keys::Score, 0) + n);
}

}  // namespace

void RewardManager::Describe(engine::Describer& d) {
  d.Field("_ID", _ID);
  d.Op("OnEndRewardedAds", this, &RewardManager::OnEndRewardedAds);
}

void RewardManager::Awake() { Instance = this; }

// _ID is not cleared afterwards, so it keeps selecting the same reward until it is set again.
void RewardManager::OnEndRewardedAds() {
  switch (_ID) {
    case 0: AddCoins(kCoinReward); break;
    case 1: RewardCalls::unlockWithAd(); break;
    case 2: engine::Log::Error(""); break;
    case 3: AddCoins(kSmallCoinReward); break;
    case 4: RewardCalls::RewardJet(); break;
    default: break;
  }
}

}  // namespace game
