#pragma once
// The advert identifiers of both networks: the data asset "Ad ids" under
// content/data/, loaded by name. The identifiers are public ones, not secrets.
#include <memory>
#include <string>

namespace game {

class AdsIDS {
 public:
  static constexpr const char* databaseName = "Ad ids";
  // The loaded asset, or empty before a load and when there is none.
  static std::shared_ptr<AdsIDS> instance;

  bool TestAds = true;
  bool OpenApp = true;
  std::string admobAapID;
  std::string admobBannerID;
  std::string admobBigBannerID;
  std::string admobAdeptiveBannerID;
  std::string admobIntertestialID;
  std::string admobStaticIntertestialID;
  std::string admobRewadedAdId;
  std::string appOpenID;
  std::string UnityAdsID;
  std::string InterstialPlaceMentID;
  std::string RewardedPlacementId;
  std::string placementIdBanner = "Banner_Android";
  bool AdmobSingelInterstialRequest = false;

  // The primary network's public sample identifiers (used when TestAds is set).
  static constexpr const char* kSampleApp = "ca-app-pub-3940256099942544~3347511713";
  static constexpr const char* kSampleBanner = "ca-app-pub-3940256099942544/6300978111";
  static constexpr const char* kSampleInterstitial = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* kSampleRewarded = "ca-app-pub-3940256099942544/5224354917";
  static constexpr const char* kSampleAppOpen = "ca-app-pub-3940256099942544/3419835294";

  // Reads content/ads/Ad ids.json into `instance`; empty when the file is missing or
  // not an asset (one log line names the file and the field). Unknown fields are named too.
  static std::shared_ptr<AdsIDS> Load();
  // The app-open unit in effect: the sample one in test mode.
  std::string AppOpenUnit() const { return TestAds ? kSampleAppOpen : appOpenID; }
  std::string AdaptiveBannerUnit() const { return TestAds ? kSampleBanner : admobAdeptiveBannerID; }
  // Forgets the loaded asset (tests).
  static void Forget() { instance.reset(); }
};

}  // namespace game
