/*
 * Runs one app-open advert through its cycle of load, show and dispose. GoogleMobileAdsDemoScript
 * calls LoadAd when no advert is held and ShowAdIfAvailable when its countdown ends; the advert's
 * events then drop it and pass through Closing, which clears the panels and restarts the loading
 * bar. Both classes write the same panels, starterTime and startTimer.
 */
#include "game/ads/AppOpenAdManager.h"

#include "engine/core/Log.h"
#include "game/ads/AdsCalls.h"
#include "game/ads/AdsIDS.h"
#include "game/ads/GoogleMobileAdsDemoScript.h"
#include "game/menus/Loading.h"

namespace game {

namespace Ads = engine::Ads;
using engine::Log::Info;

std::unique_ptr<AppOpenAdManager> AppOpenAdManager::instance;

AppOpenAdManager& AppOpenAdManager::Instance() {
  // After Forget the next call builds a new object and picks the unit again; if no AdsIDS can be
  // loaded, the sample unit is used.
  if (!instance) {
    instance = std::make_unique<AppOpenAdManager>();
    auto ids = AdsIDS::instance ? AdsIDS::instance : AdsIDS::Load();
    instance->AD_UNIT_ID = ids ? ids->AppOpenUnit() : AdsIDS::kSampleAppOpen;
  }
  return *instance;
}

namespace {
void HidePanels(GoogleMobileAdsDemoScript& c) {
  if (c.panel1) c.panel1->SetActive(false);
  if (c.panel2) c.panel2->SetActive(false);
}
}  // namespace

void AppOpenAdManager::LoadAd() {
  // Forget can destroy this object while a load is pending. The weak pointer then no longer locks,
  // and the callback returns before touching this.
  std::weak_ptr<bool> alive = alive_;
  Ads::AppOpenAd::Load(AD_UNIT_ID, Ads::ScreenOrientation::LandscapeLeft,
                       [this, alive](std::shared_ptr<Ads::AppOpenAd> loaded, const std::string& error) {
                         if (!alive.lock()) return;
                         if (!loaded) return Info("Failed to load the ad. (reason: " + error + ")");
                         ad = std::move(loaded);
                         loadTime = AdsCalls::UtcNow();
                         if (auto& c = GoogleMobileAdsDemoScript::instance) ++c->numbeofReq;
                       });
  if (auto& c = GoogleMobileAdsDemoScript::instance) {
    c->loadingTime = 8;
    if (c->panel1) c->panel1->SetActive(true);
    // Equals kCountdownSeconds, so the displayed number nears zero as ShowAfterCountdown wakes.
    c->starterTime = 7.5f;
    c->startTimer = true;
    if (c->panel2) c->panel2->SetActive(false);
  }
}

void AppOpenAdManager::ShowAdIfAvailable() {
  auto& c = GoogleMobileAdsDemoScript::instance;
  if (!IsAdAvailable() || isShowingAd) {
    if (c) {
      HidePanels(*c);
      c->startTimer = false;
    }
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  auto& e = ad->events;
  e.presented = [this, alive] {
    if (!alive.lock()) return;
    Info("Displayed app open ad");
    isShowingAd = true;
  };
  e.dismissed = [this, alive] {
    if (!alive.lock()) return;
    Info("Closed app open ad");
    // With ad empty, IsAdAvailable is false again, so the next return to the foreground requests
    // another.
    ad.reset();
    isShowingAd = false;
    engine::Log::Error("dismissed");
    Closing();
  };
  e.failedToPresent = [this, alive](const std::string& m) {
    if (!alive.lock()) return;
    Info("Failed to present the ad (reason: " + m + ")");
    ad.reset();
    engine::Log::Error("failed");
    Closing();
  };
  // This event and paid capture nothing, so they need no alive check.
  e.impression = [] { Info("Recorded ad impression"); };
  e.paid = [](const std::string& currency, long long value) {
    Info("Received paid event. (currency: " + currency + ", value: " + std::to_string(value));
  };
  ad->Show();
  if (c) HidePanels(*c);
}

// The start-up bar starts over once the advert is gone; Loading itself refuses while
// its privacy notice waits, and stops a running fill first.
void AppOpenAdManager::Closing() {
  if (auto& c = GoogleMobileAdsDemoScript::instance) {
    HidePanels(*c);
    c->startTimer = false;
  }
  if (Loading::instance) {
    if (auto& c = GoogleMobileAdsDemoScript::instance) c->loadingTime = 0.3f;
    Loading::instance->myCo();
  }
}

}  // namespace game
