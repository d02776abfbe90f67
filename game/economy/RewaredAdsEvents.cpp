/*
 * Connects the advert manager's earned-reward event to bindings set up as data. Enabling the
 * component starts a delayed subscription, the event then invokes the bound calls, and disabling
 * it unsubscribes. Validate checks those bindings separately, on a given object.
 */
#include "game/economy/RewaredAdsEvents.h"

#include "engine/ui/Bindings.h"
#include "game/economy/RewardCalls.h"

namespace game {

void RewaredAdsEvents::Describe(engine::Describer& d) {
  d.Field("onRewardedAdsDisplayedTargets", onRewardedAdsDisplayedTargets);
  d.Field("onRewardedAdsDisplayedCalls", onRewardedAdsDisplayedCalls);
  d.Op("UserEnared", this, &RewaredAdsEvents::UserEnared);
  d.Op("ShowRewaredAd", this, &RewaredAdsEvents::ShowRewaredAd);
  d.Op("OnRewardedAdsDisplayed", this, &RewaredAdsEvents::OnRewardedAdsDisplayed);
}

void RewaredAdsEvents::OnEnable() { StartCoroutine(SubscribeLater(), "SubscribeLater"); }

void RewaredAdsEvents::OnDisable() { Unsubscribe(); }

engine::Routine RewaredAdsEvents::SubscribeLater() {
  // The subscription is tried once after the delay; if there is no AdsManager by then, the id
  // stays 0 until UserEnared is called again.
  co_await engine::WaitForSeconds(kSubscribeDelay);
  UserEnared();
}

void RewaredAdsEvents::UserEnared() {
  // Dropping the earlier subscription first keeps a repeated call from running the bindings twice
  // for one reward.
  Unsubscribe();
  engine::Ref<RewaredAdsEvents> self = this;
  subscription_ = RewardCalls::SubscribeEarnedReward([self] {
    if (self) self->OnRewardedAdsDisplayed();
  });
}

void RewaredAdsEvents::Unsubscribe() {
  if (subscription_ != 0) RewardCalls::UnsubscribeEarnedReward(subscription_);
  // Back to 0, the mark for no subscription, so a second Unsubscribe does nothing.
  subscription_ = 0;
}

void RewaredAdsEvents::ShowRewaredAd() { RewardCalls::ShowRewardedAds(); }

void RewaredAdsEvents::OnRewardedAdsDisplayed() {
  engine::InvokeBindings(onRewardedAdsDisplayedTargets, onRewardedAdsDisplayedCalls);
}

void RewaredAdsEvents::Validate(engine::GameObject& g, std::vector<std::string>& errors) {
  for (RewaredAdsEvents* r : g.GetComponents<RewaredAdsEvents>()) {
    const auto& targets = r->onRewardedAdsDisplayedTargets;
    const auto& calls = r->onRewardedAdsDisplayedCalls;
    std::string where = g.Path() + ": RewaredAdsEvents.onRewardedAdsDisplayedCalls";
    if (targets.size() != calls.size())
      errors.push_back(where + ": " + std::to_string(calls.size()) + " calls for " +
                       std::to_string(targets.size()) + " targets (one target per call)");
    // Stops at the shorter list, so a count mismatch still gets its valid pairs checked: with
    // three calls and two targets, the count is reported and pairs 0 and 1 are examined.
    for (std::size_t i = 0; i < calls.size() && i < targets.size(); ++i) {
      std::string problem = engine::CheckBinding(targets[i].get(), calls[i], engine::ArgType::None);
      if (!problem.empty()) errors.push_back(where + "[" + std::to_string(i) + "]: " + problem);
    }
  }
}

}  // namespace game
