#pragma once
// The advert components on scripted test networks, in small scenes built in the test.
// Each test reads its own "Ad ids" asset from a content folder of its own.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/render/Screen.h"
#include "engine/services/AppNotices.h"
#include "engine/services/Adverts.h"
#include "engine/services/ScreenFacts.h"
#include "engine/services/Services.h"
#include "game/ads/AdMobScript.h"
#include "game/ads/AdsCalls.h"
#include "game/ads/AdsIDS.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/BannerBgManager.h"
#include "tests/game/flight/FlightFixture.h"

namespace adstest {

namespace fs = std::filesystem;
namespace Ads = engine::Ads;

inline nlohmann::json DefaultIds() {
  return {{"TestAds", true},
          {"OpenApp", false},
          {"admobIntertestialID", "own-interstitial"},
          {"admobRewadedAdId", "own-rewarded"},
          {"appOpenID", "own-app-open"},
          {"admobAdeptiveBannerID", "own-adaptive"},
          {"UnityAdsID", "test-game"},
          {"InterstialPlaceMentID", "Interstitial_Android"},
          {"RewardedPlacementId", "Rewarded_Android"},
          {"AdmobSingelInterstialRequest", false}};
}

class AdsWorld : public flighttest::World {
 protected:
  void SetUp() override {
    flighttest::World::SetUp();
    engine::RegisterServices();
    savedRoot_ = engine::Content::Root();
    dir_ = fs::temp_directory_path() / ("vornal-ads-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "ads");
    engine::Content::SetRoot(dir_);
    WriteIds(DefaultIds());
    engine::Screen::SetSize(1280, 720);
    engine::ScreenFacts::Reset();
    engine::AppNotices::Reset();
    Ads::Reset();
    Ads::SetPromotions({});
    for (auto n : {Ads::Network::Primary, Ads::Network::Second}) Ads::SetScript(n, {Ads::Fill::Fill, 0.2f});
    game::AdsIDS::Forget();
    game::AppOpenAdManager::Forget();
    game::AdsCalls::ResetForTests();
    game::BannerBgManager::Sim = game::SimDevice::None;
  }
  void TearDown() override {
    flighttest::World::TearDown();
    Ads::Reset();
    engine::AppNotices::Reset();
    game::AdsIDS::Forget();
    game::AppOpenAdManager::Forget();
    game::AdsCalls::ResetForTests();
    engine::Content::SetRoot(savedRoot_);
    fs::remove_all(dir_);
  }

  void WriteIds(const nlohmann::json& ids) { std::ofstream(dir_ / "ads" / "Ad ids.json") << ids.dump(); }
  void RemoveIds() { fs::remove(dir_ / "ads" / "Ad ids.json"); }

  // Real seconds of frames (headless frames advance the real clock by their length).
  static void Seconds(float s, float dt = 0.05f) { Frames(static_cast<int>(s / dt + 0.5f), dt); }

  struct Services {
    game::AdsManager* ads = nullptr;
    game::AdMobScript* second = nullptr;
    engine::GameObject* adsBreak = nullptr;
    engine::GameObject* adsReward = nullptr;
    engine::GameObject* adsFeature = nullptr;
  };
  // The services root as the first scene holds it, its overlays hidden; started.
  static Services MakeServices() {
    Services s;
    engine::GameObject* root = Make("Services");
    s.ads = root->AddComponent<game::AdsManager>();
    s.second = root->AddComponent<game::AdMobScript>();
    s.adsBreak = Make("AdsBreak", root);
    s.adsReward = Make("Adsreward", root);
    s.adsFeature = Make("Adsfeature", root);
    for (auto* g : {s.adsBreak, s.adsReward, s.adsFeature}) g->SetActive(false);
    s.ads->AdsBreak = s.adsBreak;
    s.ads->Adsreward = s.adsReward;
    s.ads->Adsfeature = s.adsFeature;
    Enter(root);
    Frames(1);
    return s;
  }
  // The player leaves the game and comes back.
  static void LeaveAndReturn() {
    engine::Engine::NotifyFocus(false);
    Frames(2);
    engine::Engine::NotifyFocus(true);
    Frames(1);
  }
  // The player closes the advert on screen as soon as it may be closed.
  static bool CloseWhenAllowed(float within = 20) {
    for (float t = 0; t < within; t += 0.05f) {
      if (Ads::CloseShowing()) {
        Frames(1);
        return true;
      }
      Frames(1, 0.05f);
    }
    return false;
  }

  fs::path dir_;

 private:
  fs::path savedRoot_;
};

}  // namespace adstest
