#include "game/economy/RewardCalls.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/World.h"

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

int SubscribeEarnedReward(std::function<void()>) {
  Skip("OnUserEarnedReward", "AdsManager");
  return 0;
}

void UnsubscribeEarnedReward(int) {}

bool ShowRewardedAds() {
  Skip("ShowRewardedAds", "AdsManager");
  return false;
}

bool unlockWithAd() { return CallOn("LevelSelection", "unlockWithAd"); }
bool RewardJet() { return CallOn("JetSelection", "RewardJet"); }

bool LoadSecondNetworkPlacement(const std::string&, std::function<void(const std::string&)>) {
  Skip("LoadSecondNetworkPlacement", "second advert network");
  return false;
}

bool ShowSecondNetworkPlacement(const std::string&, std::function<void(const std::string&, bool)>) {
  Skip("ShowSecondNetworkPlacement", "second advert network");
  return false;
}

std::vector<std::string>& Skipped() {
  static std::vector<std::string> skipped;
  return skipped;
}

void ResetForTests() { Skipped().clear(); }

}  // namespace game::RewardCalls
