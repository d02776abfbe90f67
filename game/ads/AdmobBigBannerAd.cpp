/*
 * Ties a medium-rectangle banner to its panel: enabling passes the background position to the
 * AdsManager and asks for the rectangle, disabling has it destroyed. BigBanner is a separate entry
 * that requests a banner of the configured size instead. Without an AdsManager, both requests end
 * in a log line.
 */
#include "game/ads/AdmobBigBannerAd.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/ads/BannerBgManager.h"

namespace game {

namespace Ads = engine::Ads;

engine::Ref<AdmobBigBannerAd> AdmobBigBannerAd::instance;

void AdmobBigBannerAd::Describe(engine::Describer& d) {
  d.Field("adPosition", adPosition);
  d.Field("bannerstyle", bannerstyle);
  d.Op("BigBanner", this, &AdmobBigBannerAd::BigBanner);
}

void AdmobBigBannerAd::Start() { instance = this; }

void AdmobBigBannerAd::setBannerSize() {
  // A bannerstyle outside 0 to 2 keeps the previous size, which starts as the medium rectangle.
  switch (static_cast<adsize>(bannerstyle)) {
    case adsize::banner: size = Ads::AdSize::Banner(); break;
    case adsize::bigbanner: size = Ads::AdSize::MediumRectangle(); break;
    case adsize::smartbanner: size = Ads::AdSize::SmartBanner(); break;
    default: break;
  }
}

namespace {
std::string Named(const Ads::AdSize& s) { return fmt::format("{}x{}", s.width, s.height); }
}  // namespace

void AdmobBigBannerAd::OnEnable() {
  setBannerSize();
  if (!AdsManager::Instance) return engine::Log::Info("AdmobBigBannerAd: no AdsManager; no banner");
  // The position goes first because Show_Big_Banner places the background by it; that call fixes
  // the rectangle's size itself, so size is only logged here.
  AdsManager::Instance->bigBanneradPosition = adPosition;
  AdsManager::Instance->Show_Big_Banner();
  engine::Log::Info("AdmobBigBannerAd Script " + Named(size));
}

void AdmobBigBannerAd::OnDisable() {
  if (AdsManager::Instance) AdsManager::Instance->DestorybIGBanner();
}

void AdmobBigBannerAd::BigBanner() {
  setBannerSize();
  if (!AdsManager::Instance) return engine::Log::Info("AdmobBigBannerAd: no AdsManager; no banner");
  AdsManager::Instance->bigBanneradPosition = adPosition;
  if (AdsManager::Instance->bannerBGScript) AdsManager::Instance->bannerBGScript->SetDefaultNativeSize();
  engine::Log::Info("AdmobBigBannerAd Script " + Named(size));
  // RequestBanner keeps its view in bannerView, so this replaces a small or adaptive banner.
  AdsManager::Instance->RequestBanner(size, static_cast<Ads::AdPosition>(adPosition));
}

}  // namespace game
