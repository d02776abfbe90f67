/*
 * Holds a single adaptive banner view, requested at start and on showAdaptive, and released by
 * hideBanner.
 */
#include "game/ads/NewMonoBehaviour.h"

#include "engine/core/Log.h"
#include "engine/prefs/SettingsStore.h"
#include "game/ads/AdsIDS.h"
#include "game/ads/AdsManager.h"
#include "game/core/Keys.h"

namespace game {

namespace Ads = engine::Ads;

engine::Ref<NewMonoBehaviour> NewMonoBehaviour::Instance;

void NewMonoBehaviour::Describe(engine::Describer& d) {
  d.Op("showAdaptive", this, &NewMonoBehaviour::showAdaptive);
  d.Op("hideBanner", this, &NewMonoBehaviour::hideBanner);
}

void NewMonoBehaviour::Start() {
  Instance = this;
  showAdaptive();
}

void NewMonoBehaviour::showAdaptive() {
  // A missing setting reads as 0, so the banner is requested until another value is stored.
  if (engine::SettingsStore::Get().GetInt(Keys::Banner, 0) == 0) RequestBanner();
}

void NewMonoBehaviour::RequestBanner() {
  // The old view is released before the request, so two banners are never held at once.
  bannerView.reset();
  std::string unit = AdsIDS::instance ? AdsIDS::instance->AdaptiveBannerUnit() : AdsIDS::kSampleBanner;
  bannerView = RequestAdaptiveBanner(unit, Ads::AdPosition::Top);
}

void NewMonoBehaviour::hideBanner() { bannerView.reset(); }

}  // namespace game
