// The reward paths of a finished advert and the buttons that lead to them.
#include "EconomyFixture.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsCalls.h"
#include "game/ads/AdsManager.h"
#include "game/core/Keys.h"
#include "game/core/Preferences.h"
#include "game/economy/IdSetter.h"
#include "game/economy/RemoveRewardBtn.h"
#include "game/economy/RewaredAdsEvents.h"
#include "game/economy/RewardedAdsButton.h"
#include "game/menus/JetSelection.h"
#include "game/menus/LevelSelection.h"

namespace {

using engine::GameObject;
using game::Keys::Score;
using game::RewardManager;
namespace RewardCalls = game::RewardCalls;

class RewardsTest : public economytest::Economy {
 protected:
  template <class T>
  static T* Alive(const char* name) {
    GameObject* g = Make(name);
    auto* t = g->AddComponent<T>();
    Enter(g);
    return t;
  }
};

// Every reward id, with the screens that receive rewards 1 and 4 present and absent.
TEST_F(RewardsTest, TheSecondNetworksRewardIsChosenByTheId) {
  struct Case {
    int id;
    bool screens;
    int coins, levels, jets;
    std::vector<std::string> skipped;
  } cases[] = {
      {0, true, 500, 0, 0, {}},  {1, true, 0, 1, 0, {}},  {2, true, 0, 0, 0, {}}, {3, true, 439, 0, 0, {}},
      {4, true, 0, 0, 1, {}},    {7, true, 0, 0, 0, {}},  {-1, true, 0, 0, 0, {}},
      {1, false, 0, 0, 0, {"unlockWithAd"}},              {4, false, 0, 0, 0, {"RewardJet"}},
      {0, false, 500, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "_ID " << c.id << (c.screens ? " with" : " without") << " the screens");
    engine::World::Get().Clear();
    Store().ResetForTests();
    RewardCalls::ResetForTests();
    Store().SetInt(Score, 0);
    if (c.screens) {
      Alive<game::LevelSelection>("Levels");
      Alive<game::JetSelection>("Jets")->currentJet = 2;
    }
    auto* rewards = Alive<RewardManager>("Rewards");
    Frames(1);
    int levelsBefore = game::Preferences::Instance()->LevelUnlock();
    ASSERT_EQ(RewardManager::Instance.get(), rewards);
    rewards->_ID = c.id;
    rewards->OnEndRewardedAds();
    EXPECT_EQ(Store().GetInt(Score), c.coins);
    EXPECT_EQ(game::Preferences::Instance()->LevelUnlock() - levelsBefore, c.levels);
    EXPECT_EQ(Store().GetInt(game::Keys::JetUnlockedKey(2), 0), c.jets) << "the jet on show";
    EXPECT_EQ(RewardCalls::Skipped(), c.skipped);
  }
}

// A finished second-network advert reaches the scene's RewardManager, and is skipped in a scene without one.
TEST_F(RewardsTest, TheSecondNetworksCompletionPaysThroughTheScenesManager) {
  game::AdsCalls::ResetForTests();
  game::AdsCalls::OnEndRewardedAds("test");
  EXPECT_EQ(game::AdsCalls::SkippedRewards(), 1);
  auto* rewards = Alive<RewardManager>("Rewards");
  Alive<game::IdSetter>("Button")->GetId(3);
  game::AdsCalls::OnEndRewardedAds("test");
  EXPECT_EQ(Store().GetInt(Score), 439);
  EXPECT_EQ(rewards->_ID, 3) << "kept for the next advert";
  game::AdsCalls::OnEndRewardedAds("test");
  EXPECT_EQ(Store().GetInt(Score), 878);
  EXPECT_EQ(game::AdsCalls::SkippedRewards(), 1);
}

// The button's id reaches the scene's RewardManager; with none in the scene the press does nothing.
TEST_F(RewardsTest, IdSetterChoosesTheRewardOfTheScenesManager) {
  auto* setter = Alive<game::IdSetter>("Button");
  setter->GetId(3);  // no RewardManager yet
  auto* rewards = Alive<RewardManager>("Rewards");
  EXPECT_EQ(rewards->_ID, 0) << "a reward without a chosen id pays 500 coins";
  setter->GetId(3);
  rewards->OnEndRewardedAds();
  EXPECT_EQ(Store().GetInt(Score), 439);
  engine::Destroy(&rewards->gameObject());
  Frames(1);
  EXPECT_FALSE(RewardManager::Instance);
  setter->GetId(1);
}

// Listening starts one second of game time after the button is enabled; disabled before then it never
// starts, and a pause holds the second.
TEST_F(RewardsTest, RewardEventsListenOneSecondAfterBeingEnabled) {
  auto* events = Alive<game::RewaredAdsEvents>("Watch");
  Frames(49);  // 0.98 s
  EXPECT_TRUE(RewardCalls::Skipped().empty());
  Frames(2);
  EXPECT_EQ(RewardCalls::Skipped(), std::vector<std::string>{"OnUserEarnedReward"}) << "no AdsManager to listen to";

  RewardCalls::ResetForTests();
  events->gameObject().SetActive(false);
  events->gameObject().SetActive(true);
  Frames(25);
  events->gameObject().SetActive(false);
  Frames(60);
  EXPECT_TRUE(RewardCalls::Skipped().empty()) << "disabled within the second";

  events->gameObject().SetActive(true);
  engine::Time::SetTimeScale(0.0f);
  Frames(120);
  EXPECT_TRUE(RewardCalls::Skipped().empty()) << "paused";
  engine::Time::SetTimeScale(1.0f);
  Frames(51);
  EXPECT_EQ(RewardCalls::Skipped(), std::vector<std::string>{"OnUserEarnedReward"});
  events->ShowRewaredAd();
  EXPECT_EQ(RewardCalls::Skipped().back(), "ShowRewardedAds");
}

// With the advert manager present, each enabled button listens from one second after it was
// enabled until it is disabled, and one earned reward pays every listening list.
TEST_F(RewardsTest, RewardEventsListenToTheAdvertManagerWhileEnabled) {
  GameObject* a = Make("Ads");
  auto* ads = a->AddComponent<game::AdsManager>();
  Enter(a);
  ASSERT_EQ(game::AdsManager::Instance.get(), ads);
  auto* money = Alive<game::DeductionMoney>("CoinPanel");
  std::vector<game::RewaredAdsEvents*> buttons;
  for (const char* name : {"WatchA", "WatchB"}) {
    auto* events = Alive<game::RewaredAdsEvents>(name);
    events->onRewardedAdsDisplayedTargets = {&money->gameObject()};
    events->onRewardedAdsDisplayedCalls = {"DeductionMoney.GiveCoin"};
    buttons.push_back(events);
  }
  Frames(49);
  EXPECT_EQ(ads->OnUserEarnedReward.count(), 0);
  Frames(2);
  EXPECT_EQ(ads->OnUserEarnedReward.count(), 2);
  ads->OnUserEarnedReward.Raise();
  EXPECT_EQ(Store().GetInt(Score), 2000) << "one advert pays both enabled lists";
  buttons[0]->gameObject().SetActive(false);
  EXPECT_EQ(ads->OnUserEarnedReward.count(), 1);
  ads->OnUserEarnedReward.Raise();
  EXPECT_EQ(Store().GetInt(Score), 3000);
  engine::Destroy(&buttons[1]->gameObject());
  Frames(1);
  EXPECT_EQ(ads->OnUserEarnedReward.count(), 0);
  EXPECT_TRUE(RewardCalls::Skipped().empty());
}

// An earned reward pays the whole authored list, in order.
TEST_F(RewardsTest, AnEarnedRewardPaysTheAuthoredList) {
  auto* money = Alive<game::DeductionMoney>("CoinPanel");
  auto* events = Alive<game::RewaredAdsEvents>("Watch");
  GameObject* panel = &money->gameObject();
  events->onRewardedAdsDisplayedTargets = {panel, panel, panel};
  events->onRewardedAdsDisplayedCalls = {"DeductionMoney.GiveCoin", "DeductionMoney.GiveBullets(300)",
                                         "DeductionMoney.WatchAddforCoin"};
  std::vector<std::string> errors;
  game::RewaredAdsEvents::Validate(events->gameObject(), errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  events->OnRewardedAdsDisplayed();
  EXPECT_EQ(Store().GetInt(Score), 1000);
  EXPECT_EQ(Store().GetInt(game::Keys::Bullets), 300);
  EXPECT_EQ(Store().GetInt(game::Keys::WatchaddCoin), 1);

  events->onRewardedAdsDisplayedCalls = {"DeductionMoney.GiveCoins", "DeductionMoney.GiveCoin"};
  game::RewaredAdsEvents::Validate(events->gameObject(), errors);
  ASSERT_EQ(errors.size(), 2u) << "an unknown operation and a target without a call";
}

// A used advert button stays hidden: only a stored 1 under its key hides it.
TEST_F(RewardsTest, AUsedAdvertButtonHidesItself) {
  struct Case {
    int stored;  // -1: none
    bool shown;
  } cases[] = {{-1, true}, {0, true}, {1, false}, {2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::World::Get().Clear();
    Store().ResetForTests();
    if (c.stored >= 0) Store().SetInt(game::Keys::WatchaddCoin, c.stored);
    GameObject* g = Make("WatchForCoins");
    g->AddComponent<game::RemoveRewardBtn>()->stringName = std::string(game::Keys::WatchaddCoin);
    Enter(g);
    Frames(1);
    EXPECT_EQ(g->activeSelf(), c.shown);
  }
}

// However often the placement reloads, one click shows it once; other placements' notices are not its own.
TEST_F(RewardsTest, TheSecondNetworkButtonListensToItsClickOnce) {
  GameObject* g = Make("Rewarded");
  auto* button = g->AddComponent<engine::Button>();
  auto* ads = g->AddComponent<game::RewardedAdsButton>();
  ads->_showAdButton = button;
  Enter(g);
  EXPECT_EQ(ads->_adUnitId, "Rewarded_Android");
  EXPECT_FALSE(button->interactable);
  ads->OnAdLoaded("Interstitial_Android");
  EXPECT_FALSE(button->interactable);
  for (int i = 0; i < 3; ++i) {
    ads->OnAdLoaded("Rewarded_Android");
    ads->OnShowComplete("Rewarded_Android", true);
  }
  ads->OnAdLoaded("Rewarded_Android");
  EXPECT_TRUE(button->interactable);
  EXPECT_EQ(button->onClick.listenerCount(), 1);
  RewardCalls::ResetForTests();
  button->Press();
  EXPECT_FALSE(button->interactable);
  EXPECT_TRUE(RewardCalls::Skipped().empty()) << "the click reaches the second network";
}

}  // namespace
