/*
 * Runs the second ad network's interstitial, rewarded and banner placements and listens to its
 * callbacks. Awake takes the placement names from the AdsIDS asset when there is one, and Start
 * initializes the network with them. Requests pass this object as listener, so results come back
 * through the On... methods: a loaded banner is shown if still wanted, and a rewarded ad watched
 * to the end is reported to AdsCalls.
 */
#include "game/ads/AdMobScript.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ads/AdsCalls.h"
#include "game/ads/AdsIDS.h"

namespace game {

namespace Second = engine::Ads::Second;

std::function<void(const std::string&)> AdMobScript::OnDebugLog;
// Set in Start, not Awake, so it is still empty while other objects run their Awake; the last
// instance to start replaces the earlier one.
engine::Ref<AdMobScript> AdMobScript::Instance;

void AdMobScript::Describe(engine::Describer& d) {
  d.Field("GAME_ID", GAME_ID);
  d.Field("BANNER_PLACEMENT", BANNER_PLACEMENT);
  d.Field("VIDEO_PLACEMENT", VIDEO_PLACEMENT);
  d.Field("REWARDED_VIDEO_PLACEMENT", REWARDED_VIDEO_PLACEMENT);
  d.Field("testMode", testMode);
  d.Op("ShowIntertitialUnity", this, &AdMobScript::ShowIntertitialUnity);
  d.Op("ShowRewardedAd", this, &AdMobScript::ShowRewardedAd);
  d.Op("ShowUnityRewardedVideo", this, &AdMobScript::ShowUnityRewardedVideo);
  d.Op("LoadRewardedAd", this, &AdMobScript::LoadRewardedAd);
  d.Op("LoadNonRewardedAd", this, &AdMobScript::LoadNonRewardedAd);
  d.Op("ToggleBanner", this, &AdMobScript::ToggleBanner);
}

// Goes with the raw listener pointer in each request. The check tests its own copy of a Ref, so
// calling it does not go through that pointer.
engine::Ads::Alive AdMobScript::AliveCheck() const {
  engine::Ref<AdMobScript> self(this);
  return [self] { return static_cast<bool>(self); };
}

// Dereferences AdsIDS::instance untested, so call it only once the asset is there: Awake does so
// after finding it or after Load succeeds.
void AdMobScript::CopyPlacements() {
  const AdsIDS& a = *AdsIDS::instance;
  GAME_ID = a.UnityAdsID;
  VIDEO_PLACEMENT = a.InterstialPlaceMentID;
  REWARDED_VIDEO_PLACEMENT = a.RewardedPlacementId;
  BANNER_PLACEMENT = a.placementIdBanner;
}

void AdMobScript::Awake() {
  engine::DontDestroyOnLoad(&gameObject());
  Second::Load(VIDEO_PLACEMENT, this, AliveCheck());
  // Fixed before the asset is read: the asset's rewarded placement must be this same name.
  _adUnitId = REWARDED_VIDEO_PLACEMENT;
  if (AdsIDS::instance) {
    DebugLog("AdsIDS.instance Has Been Found");
    CopyPlacements();
    return;
  }
  DebugLog("AdsIDS.instance cannot be found");
  if (AdsIDS::Load()) {
    CopyPlacements();
    DebugLog("AdsIDS.instance Has Been Re Assigned and Managed Successfully");
  }
}

void AdMobScript::Start() {
  if (Second::IsSupported()) DebugLog(std::string(Second::PlatformName()) + " supported by Advertisement");
  Second::Initialize(GAME_ID, testMode, this, AliveCheck());
  Second::Load(_adUnitId, this, AliveCheck());
  Instance = this;
}

void AdMobScript::ShowIntertitialUnity() {
  Second::Show(VIDEO_PLACEMENT, this, AliveCheck());
  Second::Load(VIDEO_PLACEMENT, this, AliveCheck());
}
void AdMobScript::ShowRewardedAd() { Second::Show(REWARDED_VIDEO_PLACEMENT, this, AliveCheck()); }
void AdMobScript::ShowUnityRewardedVideo() { Second::Show(REWARDED_VIDEO_PLACEMENT); }
void AdMobScript::LoadRewardedAd() { Second::Load(REWARDED_VIDEO_PLACEMENT, this, AliveCheck()); }
void AdMobScript::LoadNonRewardedAd() { Second::Load(VIDEO_PLACEMENT, this, AliveCheck()); }

void AdMobScript::ToggleBanner() {
  showBanner = !showBanner;
  // HideBanner also clears bannerWanted_, so a banner load still under way will not show it later.
  if (!showBanner) return HideBanner();
  Second::SetBannerPosition(bannerPosition_);
  Second::ShowBanner(BANNER_PLACEMENT);
}

// Shows nothing yet: OnAdLoaded shows the banner, or OnAdFailedToLoad calls noBanner. The fields
// are set before Load so that an early answer finds them. A second call before the answer replaces
// both position and callback.
void AdMobScript::ShowBannerAt(engine::Ads::AdPosition position, std::function<void()> noBanner) {
  bannerPosition_ = position;
  bannerWanted_ = true;
  noBanner_ = std::move(noBanner);
  Second::Load(BANNER_PLACEMENT, this, AliveCheck());
}

void AdMobScript::HideBanner() {
  bannerWanted_ = false;
  showBanner = false;
  Second::HideBanner();
}

void AdMobScript::OnGameIDFieldChanged(std::string text) { GAME_ID = std::move(text); }

void AdMobScript::DebugLog(const std::string& text) {
  if (OnDebugLog) OnDebugLog(text);
  engine::Log::Info(text);
}

void AdMobScript::OnInitializationComplete() { DebugLog("Init Success"); }
void AdMobScript::OnInitializationFailed(const std::string& error, const std::string& message) {
  DebugLog("Init Failed: [" + error + "]: " + message);
}
void AdMobScript::OnAdLoaded(const std::string& placement) {
  DebugLog("Load Success: " + placement);
  // Interstitial and rewarded loads are reported here too, and need no more than the log line.
  if (placement != BANNER_PLACEMENT || !bannerWanted_) return;
  bannerWanted_ = false;
  showBanner = true;
  Second::SetBannerPosition(bannerPosition_);
  Second::ShowBanner(BANNER_PLACEMENT);
}
void AdMobScript::OnAdFailedToLoad(const std::string& placement, const std::string& error, const std::string& message) {
  DebugLog("Load Failed: [" + error + ":" + placement + "] " + message);
  if (placement != BANNER_PLACEMENT || !bannerWanted_) return;
  bannerWanted_ = false;
  // The callback is moved out before it runs, so it is called at most once and may itself call
  // ShowBannerAt without its new callback being wiped.
  if (auto told = std::exchange(noBanner_, {})) told();
}
void AdMobScript::OnShowFailure(const std::string& placement, const std::string& error, const std::string& message) {
  DebugLog("Show Failed: [" + error + ":" + placement + "] " + message);
}
void AdMobScript::OnShowStart(const std::string& placement) { DebugLog("Show Start: " + placement); }
void AdMobScript::OnShowClick(const std::string& placement) { DebugLog("Show Click: " + placement); }

void AdMobScript::OnShowComplete(const std::string& placement, engine::Ads::ShowCompletionState state) {
  // An ad that ends in another state than Completed earns no report to AdsCalls, and neither does
  // another placement, such as the interstitial.
  if (placement != _adUnitId || state != engine::Ads::ShowCompletionState::Completed) return;
  DebugLog("Show Complete: " + placement + " watched to the end");
  AdsCalls::OnEndRewardedAds("AdMobScript");
  // A shown ad is used up, so the next one is requested right away.
  Second::Load(_adUnitId, this, AliveCheck());
}

}  // namespace game
