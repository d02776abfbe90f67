#include "game/ads/NewMonoBehaviour.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/prefs/SettingsStore.h"
#include "game/ads/AdsIDS.h"
#include "game/core/Keys.h"

namespace game {

namespace Ads = engine::Ads;
using engine::Log::Info;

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
  if (engine::SettingsStore::Get().GetInt(Keys::Banner, 0) == 0) RequestBanner();
}

void NewMonoBehaviour::RequestBanner() {
  bannerView.reset();
  auto size = Ads::AdSize::AnchoredAdaptive(Ads::AdSize::FullWidthDp());
  std::string unit = AdsIDS::instance ? AdsIDS::instance->AdaptiveBannerUnit() : AdsIDS::kSampleBanner;
  bannerView = std::make_unique<Ads::BannerView>(unit, size, Ads::AdPosition::Top);
  Ads::BannerView* view = bannerView.get();
  view->events.loaded = [view] {
    Info("HandleAdLoaded event received");
    Info(fmt::format("Ad Height: {}, width: {}", view->GetHeightInPixels(), view->GetWidthInPixels()));
  };
  view->events.opened = [] { Info("HandleAdOpening event received"); };
  view->events.closed = [] { Info("HandleAdClosed event received"); };
  view->LoadAd();
}

void NewMonoBehaviour::hideBanner() { bannerView.reset(); }

}  // namespace game
