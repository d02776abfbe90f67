#pragma once
// The game's one advert orchestrator. It lives for the whole run in the services root
// of the first scene, keeps an interstitial, a static interstitial and (on demand) a
// rewarded advert of the primary network loaded, falls back to the second network,
// shows an app-open advert on return to the game, and places banners.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/services/Adverts.h"

namespace game {

class AdsIDS;
class BannerBgManager;

// BANNER, ADAPTIVE, NATIVE: the three banner background kinds.
enum class BannerAdTypes { BANNER = 0, ADAPTIVE = 1, NATIVE = 2 };
// The medium-rectangle component's choice of size.
enum class adsize { banner = 0, smartbanner = 1, bigbanner = 2 };

// Listeners raised together; a listener is added and removed by its id.
class CallbackList {
 public:
  int Add(std::function<void()> f) {
    listeners_[next_] = std::move(f);
    return next_++;
  }
  void Remove(int id) { listeners_.erase(id); }
  void Raise() const;
  int count() const { return static_cast<int>(listeners_.size()); }

 private:
  std::map<int, std::function<void()>> listeners_;
  int next_ = 1;
};

// The anchored adaptive banner across the screen's width, with its logging handlers, loading.
std::unique_ptr<engine::Ads::BannerView> RequestAdaptiveBanner(const std::string& unit, engine::Ads::AdPosition position);

class AdsManager : public engine::Component,
                   public engine::Ads::InitializationListener,
                   public engine::Ads::LoadListener,
                   public engine::Ads::ShowListener {
  VORNAL_COMPONENT(AdsManager)
 public:
  static engine::Ref<AdsManager> Instance;

  std::string admobAapID, admobBannerID, admobBigBannerID, admobAdeptiveBannerID, admobIntertestialID,
      admobStaticIntertestialID, admobRewadedAdId, appOpenId;
  std::string UnityAdsID, InterstialsAdsPlaceMentID, RewardedPlacementId;
  std::string _adUnitId;
  bool UnityTestAds = false;
  bool adsEnabled = false;
  bool showAppOpen = false;
  std::unique_ptr<engine::Ads::BannerView> bannerView, bigbannerview;
  std::unique_ptr<engine::Ads::InterstitialAd> interstitial, staticinterstitial;
  std::unique_ptr<engine::Ads::RewardedAd> AdmobRewardVideo;
  engine::Ref<engine::GameObject> AdsBreak;
  engine::Ref<engine::GameObject> Adsfeature;
  engine::Ref<engine::GameObject> Adsreward;
  bool Isloadrewarded = true;
  bool isShowingAd = false;
  std::shared_ptr<AdsIDS> adsIds;
  std::chrono::system_clock::time_point loadTime;
  std::shared_ptr<engine::Ads::AppOpenAd> ad;
  bool HasSmartbanner = false;
  bool showBannerBackground = true;
  engine::Ref<BannerBgManager> bannerBGScript;
  int smallBanneradPosition = 0;
  int bigBanneradPosition = 4;
  int adeptiveBanneradPosition = 0;
  CallbackList OnUserEarnedReward;

  void Describe(engine::Describer& d) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  // Operations the menus, level selection and level flow call.
  void ShowInterstialAds();
  void ShowIntertitialUnity();
  void ShowInterstialStaticAds();
  void ShowRewardedAds();
  void TopAdeptiveBanner();
  void TopBannerAdmob();
  void RequestBanner(engine::Ads::AdSize size, engine::Ads::AdPosition position);
  void Show_Big_Banner();
  void DestorybIGBanner();
  void DestorySmallBanner();
  void RequestInterstitial();
  void RequestStaticInterstitial();
  void ShowAppOpen();
  // Loaded less than four hours ago.
  bool IsAdAvailable() const;
  void ShowAdIfAvailable();

  // Second network notices.
  void OnInitializationComplete() override;
  void OnInitializationFailed(const std::string& error, const std::string& message) override;
  void OnAdLoaded(const std::string& placement) override;
  void OnAdFailedToLoad(const std::string& placement, const std::string& error,
                              const std::string& message) override;
  void OnShowFailure(const std::string& placement, const std::string& error,
                             const std::string& message) override;
  void OnShowStart(const std::string& placement) override;
  void OnShowClick(const std::string& placement) override;
  void OnShowComplete(const std::string& placement, engine::Ads::ShowCompletionState state) override;

  static constexpr std::chrono::hours kAppOpenFreshFor{4};

 private:
  engine::Routine InterstitialRoutine(int mode);
  engine::Routine RewardedRoutine();
  engine::Routine AppOpenRoutine();
  void OnAppState(engine::Ads::AppState state);
  std::unique_ptr<engine::Ads::InterstitialAd> MakeInterstitial(const std::string& unit, bool isStatic);
  std::unique_ptr<engine::Ads::BannerView> MakeLoggedBanner(const std::string& unit, engine::Ads::AdSize size,
                                                            engine::Ads::AdPosition position);
  engine::Ads::Alive AliveCheck() const;
  void TellConsent();
  void HideSecondBanner();
  static void Show(const engine::Ref<engine::GameObject>& g, bool on);

  engine::Ads::Subscription appState_ = 0;
};

}  // namespace game
