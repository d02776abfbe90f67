#pragma once
// Loads and shows one app-open advert of the primary network; the countdown
// component announces it. A plain object, made on first use, for the whole run.
#include <chrono>
#include <memory>
#include <string>

#include "engine/services/Adverts.h"

namespace game {

class AppOpenAdManager {
 public:
  static AppOpenAdManager& Instance();
  static std::unique_ptr<AppOpenAdManager> instance;

  // The asset's app-open unit (the sample one in test mode).
  std::string AD_UNIT_ID;
  std::shared_ptr<engine::Ads::AppOpenAd> ad;
  bool isShowingAd = false;
  std::chrono::system_clock::time_point loadTime;

  bool IsAdAvailable() const { return ad != nullptr; }
  void LoadAd();
  void ShowAdIfAvailable();
  // Forgets the single object (tests).
  static void Forget() { instance.reset(); }

 private:
  void Closing();
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
