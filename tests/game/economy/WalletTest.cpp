// The menu's balances and price tags follow the stored totals.
#include "EconomyFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Keys.h"
#include "game/economy/PriceTag.h"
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
