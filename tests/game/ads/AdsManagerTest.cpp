#include "game/ads/AdsManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "engine/services/Consent.h"
#include "tests/game/ads/AdsFixture.h"

namespace adstest {
namespace {

using Fill = Ads::Fill;

class AdsManagerTest : public AdsWorld {
 protected:
  // A fresh services root on networks that answer so, a second after it started.
  static Services StartedWith(Fill primary, Fill second) {
    engine::World::Get().Clear();
    Ads::Reset();
    Ads::SetScript(Ads::Network::Primary, {primary, 0.2f});
    Ads::SetScript(Ads::Network::Second, {second, 0.2f});
    Services s = MakeServices();
    Seconds(1);
    return s;
  }
};

TEST_F(AdsManagerTest, InterstitialComesFromThePrimaryElseTheSecondNetworkElseNothing) {
  struct Case {
    Fill primary, second;
    Ads::Showing shown;
    Ads::Network from;
  } cases[] = {
      {Fill::Fill, Fill::Fill, Ads::Showing::Interstitial, Ads::Network::Primary},
      {Fill::Empty, Fill::Fill, Ads::Showing::Interstitial, Ads::Network::Second},
      {Fill::Fail, Fill::Fill, Ads::Showing::Interstitial, Ads::Network::Second},
      {Fill::Empty, Fill::Empty, Ads::Showing::None, Ads::Network::Primary},
      {Fill::Fail, Fill::Fail, Ads::Showing::None, Ads::Network::Primary},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.primary) << "/" << int(c.second));
    Services s = StartedWith(c.primary, c.second);
    s.ads->ShowInterstialAds();
    EXPECT_EQ(s.adsBreak->activeSelf(), c.primary == Fill::Fill || c.second != Fill::Fail);
    Seconds(0.9f);
    EXPECT_EQ(Ads::CurrentlyShowing(), Ads::Showing::None) << "the break panel comes first, for a second";
    Seconds(0.2f);
    EXPECT_EQ(Ads::CurrentlyShowing(), c.shown);
    if (c.shown != Ads::Showing::None) EXPECT_EQ(Ads::ShowingNetwork(), c.from);
    Seconds(0.6f);
    EXPECT_FALSE(s.adsBreak->activeSelf());
  }
}

// The pause panel and the end-of-level panels hold the game at time scale 0.
TEST_F(AdsManagerTest, InterstitialShowsWhileTheGameIsPaused) {
  Services s = MakeServices();
  Seconds(1);
  engine::Time::SetTimeScale(0);
  s.ads->ShowInterstialAds();
  Seconds(1.2f);
  EXPECT_EQ(Ads::CurrentlyShowing(), Ads::Showing::Interstitial);
  engine::Time::SetTimeScale(1);
}

TEST_F(AdsManagerTest, AClosedInterstitialIsRequestedAgainUnlessOnlyOneIsAsked) {
  for (bool single : {false, true}) {
    SCOPED_TRACE(single);
    engine::World::Get().Clear();
    Ads::Reset();
    auto ids = DefaultIds();
    ids["AdmobSingelInterstialRequest"] = single;
    WriteIds(ids);
    Services s = MakeServices();
    Seconds(1);
    s.ads->ShowInterstialAds();
    Seconds(1.2f);
    ASSERT_TRUE(CloseWhenAllowed());
    Seconds(1);
    EXPECT_EQ(s.ads->interstitial->IsLoaded(), !single);
  }
}

TEST_F(AdsManagerTest, RewardedNeedsTheNetworkAndAfterAFailedShowOnlyRequests) {
  Services s = MakeServices();
  Seconds(1);
  Ads::SetReachable(false);
  s.ads->ShowRewardedAds();
  EXPECT_FALSE(s.adsReward->activeSelf());
  EXPECT_EQ(s.ads->AdmobRewardVideo, nullptr);

  // Loaded, then the network goes just as it is to show: the show fails.
  Ads::SetReachable(true);
  s.ads->ShowRewardedAds();
  EXPECT_TRUE(s.adsReward->activeSelf());
  Seconds(4.9f);
  Ads::SetReachable(false);
  Seconds(0.5f);
  EXPECT_FALSE(s.ads->Isloadrewarded);
  EXPECT_EQ(Ads::CurrentlyShowing(), Ads::Showing::None);

  Ads::SetReachable(true);
  s.ads->ShowRewardedAds();
  EXPECT_FALSE(s.adsReward->activeSelf()) << "only a request this time";
  Seconds(1);
  EXPECT_TRUE(s.ads->Isloadrewarded);
  s.ads->ShowRewardedAds();
  EXPECT_TRUE(s.adsReward->activeSelf());
  Seconds(5.2f);
  EXPECT_EQ(Ads::CurrentlyShowing(), Ads::Showing::Rewarded);
}

TEST_F(AdsManagerTest, ARewardedAdvertNotLoadedInFiveSecondsIsTheSecondNetworksPlacement) {
  Ads::SetScript(Ads::Network::Primary, {Fill::Fill, 8.0f});
  Services s = MakeServices();
  Seconds(1);
  s.ads->ShowRewardedAds();
  Seconds(5.2f);
  EXPECT_EQ(Ads::CurrentlyShowing(), Ads::Showing::Rewarded);
  EXPECT_EQ(Ads::ShowingNetwork(), Ads::Network::Second);
}

// Only a placement watched to the end pays, and only the rewarded one; with no reward
// manager in the scene the reward is skipped with a line instead of a crash.
TEST_F(AdsManagerTest, OnlyACompletedRewardedPlacementPays) {
  Services s = MakeServices();
  Seconds(1);
  int paid = 0;
  game::AdsCalls::rewardManagerEndRewardedAds = [&] { return ++paid, true; };
  s.ads->OnShowComplete("Interstitial_Android", Ads::ShowCompletionState::Completed);
  s.ads->OnShowComplete("Rewarded_Android", Ads::ShowCompletionState::Skipped);
  EXPECT_EQ(paid, 0);

  Ads::SetTiming({5, 2, 3});
  Ads::Second::Show("Rewarded_Android", s.ads);
  Frames(1);
  Seconds(1);
  ASSERT_TRUE(Ads::CloseShowing()) << "a rewarded advert may be left early";
  Frames(2);
  EXPECT_EQ(paid, 0);

  // A skipped placement is not loaded again by itself.
  Ads::Second::Load("Rewarded_Android");
  Seconds(1);
  Ads::Second::Show("Rewarded_Android", s.ads);
  Seconds(2.2f);
  ASSERT_TRUE(Ads::CloseShowing());
  Frames(2);
  EXPECT_EQ(paid, 1);

  game::AdsCalls::rewardManagerEndRewardedAds = nullptr;
  s.ads->OnShowComplete("Rewarded_Android", Ads::ShowCompletionState::Completed);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(game::AdsCalls::SkippedRewards(), 1);
}

TEST_F(AdsManagerTest, ThePrimaryRewardIsEarnedOnlyByWatchingToTheEnd) {
  Ads::SetTiming({5, 3, 3});
  Services s = MakeServices();
  Seconds(1);
  int earned = 0;
  s.ads->OnUserEarnedReward.Add([&] { ++earned; });
  for (float watch : {1.0f, 3.2f}) {
    s.ads->ShowRewardedAds();
    Seconds(5.2f);
    ASSERT_EQ(Ads::CurrentlyShowing(), Ads::Showing::Rewarded);
    Seconds(watch);
    ASSERT_TRUE(Ads::CloseShowing());
    Frames(2);
  }
  EXPECT_EQ(earned, 1);
}

TEST_F(AdsManagerTest, TestAdsUseTheSampleIdsAndTestMode) {
  for (bool test : {true, false}) {
    SCOPED_TRACE(test);
    engine::World::Get().Clear();
    auto ids = DefaultIds();
    ids["TestAds"] = test;
    WriteIds(ids);
    Services s = MakeServices();
    EXPECT_EQ(s.ads->admobIntertestialID, test ? game::AdsIDS::kSampleInterstitial : "own-interstitial");
    EXPECT_EQ(s.ads->admobRewadedAdId, test ? game::AdsIDS::kSampleRewarded : "own-rewarded");
    EXPECT_EQ(s.ads->appOpenId, test ? game::AdsIDS::kSampleAppOpen : "own-app-open");
    EXPECT_EQ(s.ads->UnityTestAds, test);
    EXPECT_EQ(s.ads->_adUnitId, "Rewarded_Android");
  }
}

TEST_F(AdsManagerTest, WithoutTheAssetEveryOperationDoesNothing) {
  RemoveIds();
  Services s = MakeServices();
  EXPECT_FALSE(s.ads->adsEnabled);
  Seconds(1);
  s.ads->ShowInterstialAds();
  s.ads->ShowIntertitialUnity();
  s.ads->ShowRewardedAds();
  s.ads->TopAdeptiveBanner();
  s.ads->Show_Big_Banner();
  Seconds(7);
  EXPECT_EQ(Ads::CurrentlyShowing(), Ads::Showing::None);
  EXPECT_TRUE(Ads::Banners().empty());
  EXPECT_FALSE(Ads::Second::IsInitialized());
  for (auto* g : {s.adsBreak, s.adsReward, s.adsFeature}) EXPECT_FALSE(g->activeSelf());
}

TEST_F(AdsManagerTest, AppOpenShowsOnReturnOnlyWhenFreshAndNotAlreadyShowing) {
  auto ids = DefaultIds();
  ids["OpenApp"] = true;
  WriteIds(ids);
  Services s = MakeServices();
  Seconds(1);
  LeaveAndReturn();
  EXPECT_TRUE(s.adsFeature->activeSelf());
  Seconds(5.2f);
  EXPECT_EQ(Ads::CurrentlyShowing(), Ads::Showing::AppOpen);
  EXPECT_TRUE(s.ads->isShowingAd);
  EXPECT_FALSE(s.adsFeature->activeSelf());

  // A return while it shows finds it showing and shows no other.
  LeaveAndReturn();
  Seconds(5.2f);
  ASSERT_TRUE(CloseWhenAllowed());
  EXPECT_EQ(Ads::CurrentlyShowing(), Ads::Showing::None);
  Seconds(0.5f);
  EXPECT_EQ(Ads::CurrentlyShowing(), Ads::Showing::None);
  EXPECT_FALSE(s.ads->isShowingAd);

  // Loaded more than four hours before it would show: stale.
  s.ads->ShowAppOpen();
  Seconds(1);
  game::AdsCalls::AdvanceClockForTests(std::chrono::hours(4) + std::chrono::seconds(1));
  Seconds(4.5f);
  EXPECT_EQ(Ads::CurrentlyShowing(), Ads::Showing::None);
  EXPECT_FALSE(s.ads->IsAdAvailable());

  Ads::SetReachable(false);
  LeaveAndReturn();
  EXPECT_FALSE(s.adsFeature->activeSelf());
}

// The second network hears the player's own answer on the consent form, never a consent
// the player did not give.
TEST_F(AdsManagerTest, TheSecondNetworkIsToldThePlayersConsentAnswer) {
  struct Case {
    const char* stored;
    const char* told;
  } cases[] = {{nullptr, "false"}, {"granted", "true"}, {"denied", "false"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "not asked");
    engine::World::Get().Clear();
    fs::remove(dir_ / "consent.json");
    if (c.stored) std::ofstream(dir_ / "consent.json") << nlohmann::json{{"answer", c.stored}}.dump();
    engine::Consent::Open(dir_);
    MakeServices();
    EXPECT_EQ(Ads::Second::MetaData("gdpr", "consent"), c.told);
  }
  engine::Consent::ResetForTests();
}

// The second network's interstitial goes through its client; without one it is skipped.
TEST_F(AdsManagerTest, WithoutTheSecondClientItsInterstitialIsSkipped) {
  Ads::SetScript(Ads::Network::Primary, {Fill::Empty, 0.2f});
  Services s = MakeServices();
  engine::World::Get().Destroy(s.second);
  Seconds(1);
  ASSERT_TRUE(Ads::Second::IsInitialized());
  s.ads->ShowInterstialAds();
  Seconds(2);
  EXPECT_EQ(Ads::CurrentlyShowing(), Ads::Showing::None);
  EXPECT_FALSE(s.adsBreak->activeSelf());
}

// The menu's top banner: when the primary network has none, the second network's takes
// its place at the top; with neither there is none. A new request or the banner's
// removal takes the stand-in away too.
TEST_F(AdsManagerTest, TheTopBannerComesFromThePrimaryElseTheSecondNetwork) {
  struct Case {
    Fill primary, second;
    int banners;
    bool fromSecond;
  } cases[] = {
      {Fill::Fill, Fill::Fill, 1, false},
      {Fill::Empty, Fill::Fill, 1, true},
      {Fill::Fail, Fill::Fill, 1, true},
      {Fill::Empty, Fill::Empty, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.primary) << "/" << int(c.second));
    Services s = StartedWith(c.primary, c.second);
    s.ads->TopAdeptiveBanner();
    Seconds(1);
    auto banners = Ads::Banners();
    ASSERT_EQ(static_cast<int>(banners.size()), c.banners);
    if (c.banners) {
      EXPECT_EQ(banners[0].second, c.fromSecond);
      EXPECT_FLOAT_EQ(banners[0].y, 0) << "at the top, where the menu's banner goes";
      EXPECT_FLOAT_EQ(banners[0].x + banners[0].width / 2, 640);
    }
    Ads::SetScript(Ads::Network::Primary, {Fill::Fill, 0.2f});
    s.ads->TopAdeptiveBanner();
    Seconds(1);
    banners = Ads::Banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_FALSE(banners[0].second) << "a banner the primary fills replaces the stand-in";
    s.ads->DestorySmallBanner();
    EXPECT_TRUE(Ads::Banners().empty());
  }
}

// Over the fight the menu's top banner would cover the flying HUD's top row (pause,
// time, enemies, coins, view): the combat scene's level flow puts it away, whichever
// network filled it.
TEST_F(AdsManagerTest, TheCombatScenePutsTheTopBannerAway) {
  for (Fill primary : {Fill::Fill, Fill::Empty}) {
    SCOPED_TRACE(int(primary));
    Services s = StartedWith(primary, Fill::Fill);
    s.ads->TopAdeptiveBanner();
    Seconds(1);
    ASSERT_EQ(Ads::Banners().size(), 1u);
    engine::GameObject* flow = Make("GameManager");
    flow->AddComponent<game::GameManager>();
    Enter(flow);
    Frames(1);
    EXPECT_TRUE(Ads::Banners().empty());
  }
}

// Switched on by hand, the second network's banner sits where the game's banners go, and
// its narrow (320 x 50) face carries the headline alone, which fits.
TEST_F(AdsManagerTest, TheSecondNetworksBannerToggledOnSitsAtTheTop) {
  Ads::Promotion promotion;
  promotion.headline = "NIGHTFANG";
  promotion.tagline = "The stealth interceptor is waiting in your hangar.";
  Ads::SetPromotions({promotion});
  Services s = MakeServices();
  Seconds(1);
  s.second->ToggleBanner();
  Frames(3);  // the overlay comes, then lays the banner out
  auto banners = Ads::Banners();
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_TRUE(banners[0].second);
  EXPECT_FLOAT_EQ(banners[0].y, 0);
  std::vector<std::string> texts;
  for (auto* text : engine::World::Get().FindObjectsOfType<engine::Text>())
    if (text->gameObject().activeInHierarchy()) texts.push_back(text->text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "NIGHTFANG"), texts.end());
  for (const std::string& t : texts) EXPECT_EQ(t.find("stealth"), std::string::npos) << t;
  s.second->ToggleBanner();
  EXPECT_TRUE(Ads::Banners().empty());
}

}  // namespace
}  // namespace adstest
