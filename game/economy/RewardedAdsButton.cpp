/*
 * Runs a cycle of load, click and show for one placement. Awake disables the button, LoadAd
 * requests the placement, and OnAdLoaded enables the button and connects its click to ShowAd. A
 * show watched to the end requests the next load. The callbacks reach the component through a Ref
 * that they test first, since a notice can arrive late.
 */
#include "game/economy/RewardedAdsButton.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/economy/RewardCalls.h"

namespace game {

void RewardedAdsButton::Describe(engine::Describer& d) {
  d.Field("_showAdButton", _showAdButton);
  d.Field("_androidAdUnitId", _androidAdUnitId);
  d.Field("_iOSAdUnitId", _iOSAdUnitId);
  d.Op("LoadAd", this, &RewardedAdsButton::LoadAd);
  d.Op("ShowAd", this, &RewardedAdsButton::ShowAd);
}

void RewardedAdsButton::Awake() {
  // LoadAd and ShowAd both use this id, so Awake has to run before either of them.
  _adUnitId = _androidAdUnitId;
  if (_showAdButton) _showAdButton->interactable = false;
}

void RewardedAdsButton::OnDestroy() {
  // Clears every listener on the button, including those that other code added.
  if (_showAdButton) _showAdButton->onClick.RemoveAllListeners();
}

void RewardedAdsButton::LoadAd() {
  engine::Log::Info("Loading Ad: " + _adUnitId);
  engine::Ref<RewardedAdsButton> self = this;
  RewardCalls::LoadSecondNetworkPlacement(_adUnitId, [self](const std::string& id) {
    if (self) self->OnAdLoaded(id);
  });
}

// However often the placement reloads, one click shows it once.
void RewardedAdsButton::OnAdLoaded(const std::string& adUnitId) {
  if (adUnitId != _adUnitId) return;
  engine::Log::Info("Ad Loaded: " + adUnitId);
  if (!_showAdButton) return;
  // The flag outlives each load: after three loads there is still one listener, so a click calls
  // ShowAd once rather than three times.
  if (!listening_) {
    engine::Ref<RewardedAdsButton> self = this;
    _showAdButton->onClick.AddListener([self](const std::any&) {
      if (self) self->ShowAd();
    });
    listening_ = true;
  }
  _showAdButton->interactable = true;
}

void RewardedAdsButton::ShowAd() {
  // Disabled before the request goes out, so a second click cannot ask for the same advert; the
  // next OnAdLoaded enables it again.
  if (_showAdButton) _showAdButton->interactable = false;
  engine::Ref<RewardedAdsButton> self = this;
  RewardCalls::ShowSecondNetworkPlacement(_adUnitId, [self](const std::string& id, bool completed) {
    if (self) self->OnShowComplete(id, completed);
  });
}

void RewardedAdsButton::OnShowComplete(const std::string& adUnitId, bool completed) {
  // An advert for another placement, or one that was not completed, starts no new load here.
  if (adUnitId != _adUnitId || !completed) return;
  engine::Log::Info("Rewarded advert completed: " + adUnitId);
  LoadAd();
}

void RewardedAdsButton::OnAdFailedToLoad(const std::string& adUnitId, const std::string& error,
                                         const std::string& message) {
  engine::Log::Info("Error loading Ad Unit " + adUnitId + ": " + error + " - " + message);
}

void RewardedAdsButton::OnShowFailure(const std::string& adUnitId, const std::string& error,
                                      const std::string& message) {
  engine::Log::Info("Error showing Ad Unit " + adUnitId + ": " + error + " - " + message);
}

}  // namespace game
