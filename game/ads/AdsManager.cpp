/*
 * Runs the adverts of two networks behind one component that outlives scene changes. Awake loads
 * the identifiers, OnEnable copies them and starts both networks, and Start preloads; without
 * identifiers adsEnabled is false, which switches off the interstitial, rewarded and banner
 * requests. The main interstitial, the rewarded and the app-open advert run as coroutines that
 * raise a notice object, wait, show the advert and lower the notice. When the primary network has
 * nothing to show, the main interstitial, the rewarded advert and the adaptive banner turn to the
 * second one. Callbacks that touch the component hold a Ref and test it first, since they may
 * arrive after it is gone.
 */
#include "game/ads/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Consent.h"
#include "game/ads/AdMobScript.h"
#include "game/ads/AdsCalls.h"
#include "game/ads/AdsIDS.h"
#include "game/ads/BannerBgManager.h"

namespace game {

namespace Ads = engine::Ads;
using engine::Log::Info;

engine::Ref<AdsManager> AdsManager::Instance;

void CallbackList::Raise() const {
  // A copy: a listener may add or remove listeners while it is told.
  auto now = listeners_;
  // Listeners run in the order they were added, because ids only grow and the map is sorted by id.
  // One removed during the round is still called in it; one added waits for the next Raise.
  for (auto& [id, f] : now)
    if (f) f();
}

void AdsManager::Describe(engine::Describer& d) {
  d.Field("AdsBreak", AdsBreak);
  d.Field("Adsfeature", Adsfeature);
  d.Field("Adsreward", Adsreward);
  d.Field("HasSmartbanner", HasSmartbanner);
  d.Field("showBannerBackground", showBannerBackground);
  d.Field("bannerBGScript", bannerBGScript);
  d.Field("smallBanneradPosition", smallBanneradPosition);
  d.Field("bigBanneradPosition", bigBanneradPosition);
  d.Field("adeptiveBanneradPosition", adeptiveBanneradPosition);
  d.Op("ShowInterstialAds", this, &AdsManager::ShowInterstialAds);
  d.Op("ShowIntertitialUnity", this, &AdsManager::ShowIntertitialUnity);
  d.Op("ShowInterstialStaticAds", this, &AdsManager::ShowInterstialStaticAds);
  d.Op("ShowRewardedAds", this, &AdsManager::ShowRewardedAds);
  d.Op("TopAdeptiveBanner", this, &AdsManager::TopAdeptiveBanner);
  d.Op("TopBannerAdmob", this, &AdsManager::TopBannerAdmob);
  d.Op("Show_Big_Banner", this, &AdsManager::Show_Big_Banner);
  d.Op("DestorybIGBanner", this, &AdsManager::DestorybIGBanner);
  d.Op("DestorySmallBanner", this, &AdsManager::DestorySmallBanner);
}

// Passed with each second-network request that names this object as listener. The check tests the
// Ref when it is called, not when it is made, so it reports the component's state at the time of
// the notice.
engine::Ads::Alive AdsManager::AliveCheck() const {
  engine::Ref<AdsManager> self(this);
  return [self] { return static_cast<bool>(self); };
}

void AdsManager::Awake() {
  Instance = this;
  // Has to come before OnEnable, which derives the identifiers and adsEnabled from adsIds.
  adsIds = AdsIDS::Load();
  engine::DontDestroyOnLoad(&gameObject());
}

void AdsManager::OnEnable() {
  if (adsIds) {
    const AdsIDS& a = *adsIds;
    if (a.TestAds) {
      admobAapID = AdsIDS::kSampleApp;
      // In test mode the small, big and adaptive banners share one sample unit, and both
      // interstitials share another.
      admobBannerID = admobBigBannerID = admobAdeptiveBannerID = AdsIDS::kSampleBanner;
      admobIntertestialID = admobStaticIntertestialID = AdsIDS::kSampleInterstitial;
      admobRewadedAdId = AdsIDS::kSampleRewarded;
      appOpenId = AdsIDS::kSampleAppOpen;
    } else {
      admobAapID = a.admobAapID;
      admobBannerID = a.admobBannerID;
      admobBigBannerID = a.admobBigBannerID;
      admobAdeptiveBannerID = a.admobAdeptiveBannerID;
      admobIntertestialID = a.admobIntertestialID;
      admobStaticIntertestialID = a.admobStaticIntertestialID;
      admobRewadedAdId = a.admobRewadedAdId;
      appOpenId = a.appOpenID;
    }
    // The second network's identifiers come from the asset in either mode; for it, test mode is
    // the flag handed to Initialize.
    UnityTestAds = a.TestAds;
    UnityAdsID = a.UnityAdsID;
    InterstialsAdsPlaceMentID = a.InterstialPlaceMentID;
    RewardedPlacementId = a.RewardedPlacementId;
    // OnShowComplete compares against this copy to tell a rewarded placement from an interstitial
    // one.
    _adUnitId = RewardedPlacementId;
  }
  adsEnabled = adsIds != nullptr;
  showAppOpen = adsIds && adsIds->OpenApp;
  if (!adsEnabled) return;
  Ads::Initialize();
  // The consent answer is set before the second network is initialised, so it is already in place
  // when that network starts.
  TellConsent();
  Ads::Second::Initialize(UnityAdsID, UnityTestAds, this, AliveCheck());
}

void AdsManager::Start() {
  if (!adsEnabled) return;
  RequestInterstitial();
  RequestStaticInterstitial();
  Ads::Second::Load(InterstialsAdsPlaceMentID, this, AliveCheck());
  Ads::Second::Load(RewardedPlacementId, this, AliveCheck());
  if (!showAppOpen) return;
  engine::Ref<AdsManager> self(this);
  // Subscribes to app state from the initialisation callback. A non-zero appState_ means a
  // subscription exists, so a repeated callback does not add a second one, which would start two
  // app-open rounds per return to the game.
  Ads::Initialize([self] {
    if (!self || self->appState_) return;
    self->appState_ = Ads::SubscribeAppState([self](Ads::AppState s) {
      if (self) self->OnAppState(s);
    });
  });
}

void AdsManager::OnDestroy() {
  if (appState_) Ads::UnsubscribeAppState(appState_);
  // Zero is the "not subscribed" value that the guard in Start tests.
  appState_ = 0;
}

// The player's own answer on the consent form, never a consent they did not give.
void AdsManager::TellConsent() {
  // Anything but Granted, a missing answer included, is sent as "false".
  bool granted = engine::Consent::StoredAnswer() == engine::Consent::Answer::Granted;
  Ads::Second::SetMetaData("gdpr", "consent", granted ? "true" : "false");
}

void AdsManager::Show(const engine::Ref<engine::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

// ---- interstitials

std::unique_ptr<Ads::InterstitialAd> AdsManager::MakeInterstitial(const std::string& unit, bool isStatic) {
  // Builds and starts loading one interstitial. The handlers are attached before LoadAd so that no
  // event of the load is missed.
  auto ad = std::make_unique<Ads::InterstitialAd>(unit);
  engine::Ref<AdsManager> self(this);
  ad->events.loaded = [] { Info("HandleAdLoaded event received"); };
  ad->events.failedToLoad = [](const std::string& m) { Info("HandleFailedToReceiveAd event received with message: " + m); };
  ad->events.opened = [] { Info("HandleAdOpened event received"); };
  ad->events.closed = [self, isStatic] {
    // A closed advert is spent, so its slot is refilled for the next show; isStatic picks which
    // one. With AdmobSingelInterstialRequest set, closing requests nothing further.
    bool again = self && !(self->adsIds && self->adsIds->AdmobSingelInterstialRequest);
    if (again) isStatic ? self->RequestStaticInterstitial() : self->RequestInterstitial();
    Info("HandleAdClosed event received");
  };
  ad->LoadAd();
  return ad;
}

void AdsManager::RequestInterstitial() {
  // Assigning the new advert destroys the one held before, so a request made while a loaded advert
  // is waiting discards it.
  if (adsEnabled) interstitial = MakeInterstitial(admobIntertestialID, false);
}

void AdsManager::RequestStaticInterstitial() {
  if (adsEnabled) staticinterstitial = MakeInterstitial(admobStaticIntertestialID, true);
}

void AdsManager::ShowInterstialAds() {
  if (!adsEnabled) return;
  // Told again before the show, so an answer given since OnEnable is taken into account.
  TellConsent();
  // Mode 0 shows the primary network's advert, mode 1 the second network's. If neither is ready no
  // routine starts, and the AdsBreak notice does not flash up for nothing.
  if (interstitial && interstitial->IsLoaded())
    StartCoroutine(InterstitialRoutine(0));
  else if (Ads::Second::IsInitialized())
    StartCoroutine(InterstitialRoutine(1));
}

void AdsManager::ShowIntertitialUnity() {
  if (adsEnabled && Ads::Second::IsInitialized()) StartCoroutine(InterstitialRoutine(1));
}

void AdsManager::ShowInterstialStaticAds() {
  // Shown at once, without the AdsBreak notice or a fallback to the second network.
  if (adsEnabled && staticinterstitial && staticinterstitial->IsLoaded()) staticinterstitial->Show();
}

// Real time, so it runs while the game is paused.
engine::Routine AdsManager::InterstitialRoutine(int mode) {
  // AdsBreak is up for about 1.5 seconds: 1 second before the show and 0.5 after it. In mode 0 the
  // advert is checked again after the first wait, because it may have been replaced by one that is
  // still loading.
  Show(AdsBreak, true);
  co_await engine::WaitForSecondsRealtime(1.0f);
  if (mode == 1) {
    if (AdMobScript::Instance)
      AdMobScript::Instance->ShowIntertitialUnity();
    else
      Info("AdsManager: no AdMobScript; the second network's interstitial is skipped");
  } else if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
  }
  co_await engine::WaitForSecondsRealtime(0.5f);
  Show(AdsBreak, false);
}

// ---- rewarded

void AdsManager::ShowRewardedAds() {
  // Each call builds and loads a new rewarded advert, dropping the previous one. Isloadrewarded
  // starts out true, so the first call enters RewardedRoutine without waiting for the loaded
  // event; the routine itself gives the load its time.
  if (!adsEnabled || !Ads::Reachable()) return;
  TellConsent();
  engine::Ref<AdsManager> self(this);
  AdmobRewardVideo = std::make_unique<Ads::RewardedAd>(admobRewadedAdId);
  auto& e = AdmobRewardVideo->events;
  e.loaded = [self] {
    if (self) self->Isloadrewarded = true;
    Info("HandleRewardedAdLoaded event received");
  };
  e.failedToShow = [self](const std::string& m) {
    if (self) self->Isloadrewarded = false;
    Info("HandleRewardedAdFailedToShow event received with message: " + m);
  };
  // The primary network's reward reaches the game through these listeners, while the second
  // network's is paid in OnShowComplete through AdsCalls.
  e.earned = [self](const std::string&, double) {
    if (self) self->OnUserEarnedReward.Raise();
  };
  e.opening = [] { Info("HandleRewardedAdOpening event received"); };
  e.closed = [] { Info("HandleRewardedAdClosed event received"); };
  AdmobRewardVideo->LoadAd();
  if (Isloadrewarded) StartCoroutine(RewardedRoutine());
}

engine::Routine AdsManager::RewardedRoutine() {
  Show(Adsreward, true);
  // The load gets 5 seconds. An advert ready after 3 is still shown at 5; one that needs 6 loses
  // its turn to the second network's rewarded placement, whose result arrives in OnShowComplete.
  co_await engine::WaitForSecondsRealtime(5.0f);
  if (AdmobRewardVideo && AdmobRewardVideo->IsLoaded())
    AdmobRewardVideo->Show();
  else if (adsEnabled)
    Ads::Second::Show(RewardedPlacementId, this, AliveCheck());
  co_await engine::WaitForSecondsRealtime(0.05f);
  Show(Adsreward, false);
}

// ---- app-open

void AdsManager::OnAppState(Ads::AppState state) {
  // Only a return to the foreground with the network reachable starts an app-open round.
  if (state == Ads::AppState::Foreground && Ads::Reachable()) ShowAppOpen();
}

void AdsManager::ShowAppOpen() {
  engine::Ref<AdsManager> self(this);
  // The load and the routine below run side by side. An advert that arrives after the routine has
  // made its 5-second check stays in ad, and a later round can show it while it is fresh, unless a
  // newer load replaces it.
  Ads::AppOpenAd::Load(appOpenId, Ads::ScreenOrientation::LandscapeLeft,
                       [self](std::shared_ptr<Ads::AppOpenAd> loaded, const std::string& error) {
                         if (!loaded) return Info("Failed to load the ad. (reason: " + error + ")");
                         if (!self) return;
                         self->ad = std::move(loaded);
                         Info("App open ad loaded");
                         // Stamped with the same clock that IsAdAvailable reads, so a test that
                         // moves the clock can make the advert go stale.
                         self->loadTime = AdsCalls::UtcNow();
                       });
  StartCoroutine(AppOpenRoutine());
}

engine::Routine AdsManager::AppOpenRoutine() {
  Show(Adsfeature, true);
  co_await engine::WaitForSecondsRealtime(5.0f);
  if (IsAdAvailable()) ShowAdIfAvailable();
  co_await engine::WaitForSecondsRealtime(0.05f);
  Show(Adsfeature, false);
}

// The limit is exclusive: an advert loaded at 10:00 is available at 13:59 and no longer at 14:00.
bool AdsManager::IsAdAvailable() const { return ad && AdsCalls::UtcNow() - loadTime < kAppOpenFreshFor; }

void AdsManager::ShowAdIfAvailable() {
  // Availability is tested here as well because this method is public and ad is dereferenced
  // below. isShowingAd stops a second show while one is on screen.
  if (!IsAdAvailable() || isShowingAd) return;
  engine::Ref<AdsManager> self(this);
  auto& e = ad->events;
  e.presented = [self] {
    Info("Displayed app open ad");
    if (self) self->isShowingAd = true;
  };
  // Dropping the advert makes IsAdAvailable false until the next load, so one advert is not
  // presented twice.
  e.dismissed = [self] {
    Info("Closed app open ad");
    if (!self) return;
    self->ad.reset();
    self->isShowingAd = false;
  };
  e.failedToPresent = [self](const std::string& m) {
    Info("Failed to present the ad (reason: " + m + ")");
    if (self) self->ad.reset();
  };
  e.impression = [] { Info("Recorded ad impression"); };
  e.paid = [](const std::string& currency, long long value) {
    Info("Received paid event. (currency: " + currency + ", value: " + std::to_string(value));
  };
  ad->Show();
}

// ---- banners

std::unique_ptr<Ads::BannerView> AdsManager::MakeLoggedBanner(const std::string& unit, Ads::AdSize size,
                                                              Ads::AdPosition position) {
  // Common to the small and big banners. As with interstitials, the handlers are in place before
  // LoadAd; the caller owns the view and removes the banner by resetting it.
  auto view = std::make_unique<Ads::BannerView>(unit, size, position);
  view->events.loaded = [] { Info("HandleAdLoaded event received"); };
  view->events.failed = [](const std::string& m) { Info("HandleFailedToReceiveAd event received with message: " + m); };
  view->events.opened = [] { Info("HandleAdOpened event received"); };
  view->events.closed = [] { Info("HandleAdClosed event received"); };
  view->LoadAd();
  return view;
}

std::unique_ptr<Ads::BannerView> RequestAdaptiveBanner(const std::string& unit, Ads::AdPosition position) {
  auto size = Ads::AdSize::AnchoredAdaptive(Ads::AdSize::FullWidthDp());
  auto view = std::make_unique<Ads::BannerView>(unit, size, position);
  // The raw pointer stays valid when the unique_ptr is moved out to the caller, since the view
  // itself does not move. The handler belongs to the view, so it needs no ownership of its own.
  Ads::BannerView* v = view.get();
  v->events.loaded = [v] {
    Info("HandleAdLoaded event received");
    Info(fmt::format("Ad Height: {}, width: {}", v->GetHeightInPixels(), v->GetWidthInPixels()));
  };
  v->events.opened = [] { Info("HandleAdOpening event received"); };
  v->events.closed = [] { Info("HandleAdClosed event received"); };
  v->LoadAd();
  return view;
}

void AdsManager::TopAdeptiveBanner() {
  if (!adsEnabled) return;
  // An earlier failed request may have put the second network's banner here, and it would
  // otherwise stay up beside the new one.
  HideSecondBanner();
  bannerView.reset();
  const auto position = static_cast<Ads::AdPosition>(adeptiveBanneradPosition);
  bannerView = RequestAdaptiveBanner(admobAdeptiveBannerID, position);
  // No banner from the primary network: the second network's takes its place, in the same frame.
  // With neither, the frame goes too: an empty box labelled "AD" is no banner.
  bannerView->events.failed = [self = engine::Ref<AdsManager>(this), position](const std::string& message) {
    Info("HandleFailedToReceiveAd event received with message: " + message);
    if (!self) return;
    // Used in two cases: called directly when there is no AdMobScript, or handed over so that it
    // runs if the second network has no banner either.
    auto noBanner = [self] {
      if (self && self->bannerBGScript) self->bannerBGScript->HideAdaptiveBannerBG();
    };
    if (AdMobScript::Instance) return AdMobScript::Instance->ShowBannerAt(position, noBanner);
    Info("AdsManager: no AdMobScript; no banner from the second network either");
    noBanner();
  };
  // The frame is sized from the view just made, so this has to follow the request. When the
  // network is unreachable no frame is drawn.
  if (Ads::Reachable() && bannerBGScript) bannerBGScript->SetAdaptivBannerSize(*bannerView);
}

void AdsManager::HideSecondBanner() {
  if (AdMobScript::Instance) AdMobScript::Instance->HideBanner();
}

void AdsManager::TopBannerAdmob() {
  if (!adsEnabled) return;
  bannerView.reset();
  // Small, adaptive and RequestBanner banners share the bannerView slot, so at most one of them
  // exists at a time.
  bannerView = MakeLoggedBanner(admobBannerID, Ads::AdSize::Banner(), static_cast<Ads::AdPosition>(smallBanneradPosition));
  if (Ads::Reachable() && bannerBGScript) bannerBGScript->SetDefaultBannerSize();
}

void AdsManager::RequestBanner(Ads::AdSize size, Ads::AdPosition position) {
  if (!adsEnabled) return;
  // Only the standard banner size uses the small unit; other sizes, the smart banner included, are
  // requested from the big one.
  bannerView = MakeLoggedBanner(size == Ads::AdSize::Banner() ? admobBannerID : admobBigBannerID, size, position);
}

// The rectangle itself always sits bottom-left; bigBanneradPosition places its background.
void AdsManager::Show_Big_Banner() {
  if (!adsEnabled) return;
  if (Ads::Reachable() && bannerBGScript) bannerBGScript->SetDefaultNativeSize();
  bigbannerview = MakeLoggedBanner(admobBigBannerID, Ads::AdSize::MediumRectangle(), Ads::AdPosition::BottomLeft);
}

void AdsManager::DestorybIGBanner() {
  // Works without adsEnabled and when no big banner exists, so a panel can call it on every
  // disable.
  bigbannerview.reset();
  if (bannerBGScript) bannerBGScript->DestroyNativeG();
}

void AdsManager::DestorySmallBanner() {
  bannerView.reset();
  HideSecondBanner();
  if (!bannerBGScript) return;
  bannerBGScript->DestroyBannerBG();
  bannerBGScript->DestroyAdaptiveBannerBG();
}

// ---- second network notices

void AdsManager::OnInitializationComplete() { Info("Second network initialised"); }
void AdsManager::OnInitializationFailed(const std::string& error, const std::string& message) {
  Info("Second network failed to initialise: " + error + " - " + message);
}
void AdsManager::OnAdLoaded(const std::string& placement) { Info("Ad Loaded: " + placement); }
void AdsManager::OnAdFailedToLoad(const std::string& placement, const std::string& error,
                                        const std::string& message) {
  Info("Error loading Ad Unit: " + placement + " - " + error + " - " + message);
}
void AdsManager::OnShowFailure(const std::string& placement, const std::string& error,
                                       const std::string& message) {
  Info("Error showing Ad Unit " + placement + ": " + error + " - " + message);
}
void AdsManager::OnShowStart(const std::string&) {}
void AdsManager::OnShowClick(const std::string&) {}

void AdsManager::OnShowComplete(const std::string& placement, Ads::ShowCompletionState state) {
  // Pays only for the rewarded placement watched to the end; a finished interstitial or a skipped
  // rewarded advert stops here.
  if (placement != _adUnitId || state != Ads::ShowCompletionState::Completed) return;
  AdsCalls::OnEndRewardedAds("AdsManager");
  // The placement has been used up by this show, so the next one is loaded for a later
  // RewardedRoutine to fall back on.
  Ads::Second::Load(_adUnitId, this, AliveCheck());
}

}  // namespace game
