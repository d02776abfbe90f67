/*
 * Forwards reward and advert requests to whichever receiver is alive. Calls to the advert manager,
 * the level selection and the jet selection first look for their receiver; if it is absent, Skip
 * records the call's name and logs it. Requests to the second network need no receiver in the
 * scene: each creates its own listener, which passes the network's notices on to the caller's
 * function.
 */
#include "game/economy/RewardCalls.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Adverts.h"
#include "game/ads/AdsManager.h"
#include "game/menus/JetSelection.h"
#include "game/menus/LevelSelection.h"

namespace game::RewardCalls {
namespace {

void Skip(const char* call, const char* absent) {
  Skipped().emplace_back(call);
  engine::Log::Infof("{}: no {} in this scene; skipped", call, absent);
}

}  // namespace

int SubscribeEarnedReward(std::function<void()> listener) {
  if (!AdsManager::Instance) {
    Skip("OnUserEarnedReward", "AdsManager");
    return 0;
  }
  return AdsManager::Instance->OnUserEarnedReward.Add(std::move(listener));
}

void UnsubscribeEarnedReward(int id) {
  // Id 0 means no subscription was made, and the manager may have gone since the listener was
  // added, so both are tested.
  if (AdsManager::Instance && id) AdsManager::Instance->OnUserEarnedReward.Remove(id);
}

bool ShowRewardedAds() {
  if (!AdsManager::Instance) {
    Skip("ShowRewardedAds", "AdsManager");
    return false;
  }
  AdsManager::Instance->ShowRewardedAds();
  return true;
}

bool unlockWithAd() {
  if (!LevelSelection::instance) {
    Skip("unlockWithAd", "LevelSelection");
    return false;
  }
  LevelSelection::instance->unlockWithAd();
  return true;
}

bool RewardJet() {
  // Searched for on each call, so the result follows the current scene and no pointer is kept
  // between calls.
  auto* jets = engine::FindObjectOfType<JetSelection>();
  if (!jets) {
    Skip("RewardJet", "JetSelection");
    return false;
  }
  jets->RewardJet();
  return true;
}

namespace {

// One request's listener, kept alive by the network until its notice has arrived.
struct PlacementListener : engine::Ads::LoadListener, engine::Ads::ShowListener {
  std::function<void(const std::string&)> loaded;
  std::function<void(const std::string&, bool)> done;
  void OnAdLoaded(const std::string& id) override {
    if (loaded) loaded(id);
  }
  void OnAdFailedToLoad(const std::string& id, const std::string& error, const std::string& message) override {
    engine::Log::Infof("Error loading Ad Unit {}: {} - {}", id, error, message);
  }
  void OnShowFailure(const std::string& id, const std::string& error, const std::string& message) override {
    engine::Log::Infof("Error showing Ad Unit {}: {} - {}", id, error, message);
  }
  void OnShowStart(const std::string&) override {}
  void OnShowClick(const std::string&) override {}
  void OnShowComplete(const std::string& id, engine::Ads::ShowCompletionState state) override {
    // Runs for an advert that ended early too, with false, so the caller must check the flag
    // before treating it as watched.
    if (done) done(id, state == engine::Ads::ShowCompletionState::Completed);
  }
};

}  // namespace

bool LoadSecondNetworkPlacement(const std::string& placement, std::function<void(const std::string&)> loaded) {
  auto listener = std::make_shared<PlacementListener>();
  listener->loaded = std::move(loaded);
  // The network gets a raw pointer, so the lambda's captured shared_ptr is what keeps the listener
  // alive after this function returns. Dropping the capture would leave the pointer dangling.
  engine::Ads::Second::Load(placement, listener.get(), [listener] { return true; });
  return true;
}

bool ShowSecondNetworkPlacement(const std::string& placement,
                                std::function<void(const std::string&, bool)> done) {
  auto listener = std::make_shared<PlacementListener>();
  listener->done = std::move(done);
  engine::Ads::Second::Show(placement, listener.get(), [listener] { return true; });
  // True means the request was handed over, not that the advert was shown; the outcome arrives
  // through done.
  return true;
}

std::vector<std::string>& Skipped() {
  // Created on first use, so Skip can record a call however early it comes.
  static std::vector<std::string> skipped;
  return skipped;
}

void ResetForTests() { Skipped().clear(); }

}  // namespace game::RewardCalls
