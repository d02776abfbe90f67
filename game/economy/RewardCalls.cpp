#include "game/economy/RewardCalls.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Adverts.h"
#include "game/ads/AdsManager.h"

namespace game::RewardCalls {
namespace {

void Skip(const char* call, const char* absent) {
  Skipped().emplace_back(call);
  engine::Log::Infof("{}: no {} in this scene; skipped", call, absent);
}

// The first enabled component of that type on an active object. The selection
// screens are reached by their type's name, so the economy needs none of their headers.
engine::Component* FindByTypeName(const char* type) {
  engine::Component* found = nullptr;
  engine::World::Get().VisitActive([&](engine::GameObject& g) {
    for (auto& c : g.components())
      if (c->enabled() && std::strcmp(c->TypeName(), type) == 0) {
        found = c.get();
        return false;
      }
    return true;
  });
  return found;
}

bool CallOn(const char* type, const char* operation) {
  engine::Component* target = FindByTypeName(type);
  if (!target || !target->Invoke(operation)) {
    Skip(operation, type);
    return false;
  }
  return true;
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

bool unlockWithAd() { return CallOn("LevelSelection", "unlockWithAd"); }
bool RewardJet() { return CallOn("JetSelection", "RewardJet"); }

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
    if (done) done(id, state == engine::Ads::ShowCompletionState::Completed);
  }
};

}  // namespace

bool LoadSecondNetworkPlacement(const std::string& placement, std::function<void(const std::string&)> loaded) {
  auto listener = std::make_shared<PlacementListener>();
  listener->loaded = std::move(loaded);
  engine::Ads::Second::Load(placement, listener.get(), [listener] { return true; });
  return true;
}

bool ShowSecondNetworkPlacement(const std::string& placement,
                                std::function<void(const std::string&, bool)> done) {
  auto listener = std::make_shared<PlacementListener>();
  listener->done = std::move(done);
  engine::Ads::Second::Show(placement, listener.get(), [listener] { return true; });
  return true;
}

std::vector<std::string>& Skipped() {
  static std::vector<std::string> skipped;
  return skipped;
}

void ResetForTests() { Skipped().clear(); }

}  // namespace game::RewardCalls
