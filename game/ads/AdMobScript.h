#pragma once
// The thin client of the second advert network: its placement names, its
// interstitial and rewarded placements and its banner. Lives for the whole run.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/services/Adverts.h"

namespace game {

class AdMobScript : public engine::Component,
                    public engine::Ads::InitializationListener,
                    public engine::Ads::LoadListener,
                    public engine::Ads::ShowListener {
  VORNAL_COMPONENT(AdMobScript)
 public:
  std::string GAME_ID;
  std::string BANNER_PLACEMENT = "banner";
  std::string VIDEO_PLACEMENT = "Interstitial_Android";
  std::string REWARDED_VIDEO_PLACEMENT = "Rewarded_Android";
  std::string _adUnitId;
  bool testMode = false;
  bool showBanner = false;
  // Every diagnostic line of this client.
  static std::function<void(const std::string&)> OnDebugLog;
  static engine::Ref<AdMobScript> Instance;

  void Describe(engine::Describer& d) override;
  void Awake() override;
  void Start() override;

  void ShowIntertitialUnity();
  void ShowRewardedAd();
  void ShowUnityRewardedVideo();
  void LoadRewardedAd();
  void LoadNonRewardedAd();
  void ToggleBanner();
  // The banner where the primary network's would be, framed by its background, once
  // the banner placement loads (the network's fill decides; `noBanner` is told when it
  // does not); `HideBanner` takes it away.
  void ShowBannerAt(engine::Ads::AdPosition position, std::function<void()> noBanner = {});
  void HideBanner();
  void OnGameIDFieldChanged(std::string text);
  void DebugLog(const std::string& text);

  void OnInitializationComplete() override;
  void OnInitializationFailed(const std::string& error, const std::string& message) override;
  void OnAdLoaded(const std::string& placement) override;
  void OnAdFailedToLoad(const std::string& placement, const std::string& error, const std::string& message) override;
  void OnShowFailure(const std::string& placement, const std::string& error, const std::string& message) override;
  void OnShowStart(const std::string& placement) override;
  void OnShowClick(const std::string& placement) override;
  void OnShowComplete(const std::string& placement, engine::Ads::ShowCompletionState state) override;

 private:
  engine::Ads::AdPosition bannerPosition_ = engine::Ads::AdPosition::Top;  // where the game's banners go
  bool bannerWanted_ = false;                                             // shown when its placement loads
  std::function<void()> noBanner_;
  void CopyPlacements();
  engine::Ads::Alive AliveCheck() const;
};

}  // namespace game
