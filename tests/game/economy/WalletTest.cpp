// The menu's balances and price tags follow the stored totals.
#include "EconomyFixture.h"
#include "engine/audio/Audio.h"
#include "engine/core/Content.h"
#include "engine/services/Services.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Keys.h"
#include "game/economy/PriceTag.h"
#include "game/economy/RewaredAdsEvents.h"
#include "game/economy/WalletLabel.h"

namespace {

using engine::GameObject;
using game::WalletLabel;

class WalletTest : public economytest::Economy {};

TEST_F(WalletTest, TotalsAreGroupedInThousands) {
  struct Case {
    int value;
    const char* shown;
  } cases[] = {{0, "0"}, {7, "7"}, {999, "999"}, {1000, "1,000"}, {12450, "12,450"}, {1234567, "1,234,567"},
               {-20, "0"}};
  for (const Case& c : cases) EXPECT_EQ(WalletLabel::Grouped(c.value), c.shown) << c.value;
}

// A change made by a button or by an advert's callback shows before the frame is drawn.
TEST_F(WalletTest, ALabelShowsAChangeInTheFrameItHappens) {
  Store().SetInt(game::Keys::Score, 1500);
  GameObject* g = Make("Coins");
  auto* text = g->AddComponent<engine::Text>();
  auto* w = g->AddComponent<WalletLabel>();
  w->key = std::string(game::Keys::Score);
  w->prefix = "x";
  Enter(g);
  EXPECT_EQ(text->text, "x1,500") << "right when it comes up";
  GameObject* p = Make("Panel");
  auto* money = p->AddComponent<game::DeductionMoney>();
  money->isDiamond = true;
  Enter(p);
  money->DeductCoin(1000);
  Frames(1);
  EXPECT_EQ(text->text, "x500");
}

TEST_F(WalletTest, APriceTagGreysOutWhatThePlayerCannotAfford) {
  GameObject* g = Make("Buy");
  auto* button = g->AddComponent<engine::Button>();
  g->AddComponent<game::PriceTag>()->price = 2000;
  Store().SetInt(game::Keys::Score, 1999);
  Enter(g);
  EXPECT_FALSE(button->interactable);
  Store().SetInt(game::Keys::Score, 2000);
  Frames(1);
  EXPECT_TRUE(button->interactable);
}

}  // namespace

namespace {

// In the menu as authored, whichever way a currency panel is opened (from the menu or from
// the hangar, or from another panel), one reward button is enabled: one advert pays one list.
TEST_F(WalletTest, TheMenuEnablesOneRewardButtonAtATime) {
  engine::Audio::RegisterComponents();
  engine::RegisterServices();
  engine::Content::SetRoot(VORNAL_CONTENT_DIR);
  engine::SceneManager::LoadNow("VornalMainMenu");
  auto enabledRewardButtons = [] { return engine::World::Get().FindObjectsOfType<game::RewaredAdsEvents>().size(); };
  EXPECT_EQ(enabledRewardButtons(), 0u);
  auto find = [](const std::string& path) {
    return engine::World::FindPath(engine::World::Get().roots(), path, false);
  };
  GameObject* hangar = find("/Canvas/JetPanel");
  ASSERT_NE(hangar, nullptr);
  for (const char* chip : {"Coins", "Diamonds", "Bullets", "Missiles"}) {
    SCOPED_TRACE(chip);
    for (bool fromHangar : {false, true}) {
      if (fromHangar) hangar->SetActive(true);
      GameObject* g = find(std::string("/Canvas/Wallet/Bar/") + chip);
      ASSERT_NE(g, nullptr);
      g->GetComponent<engine::Button>()->Press();
      EXPECT_EQ(enabledRewardButtons(), 1u) << (fromHangar ? "from the hangar" : "from the menu");
      EXPECT_FALSE(hangar->activeSelf());
    }
  }
}

}  // namespace
