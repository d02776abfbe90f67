#include "game/economy/DeductionMoney.h"

#include "EconomyFixture.h"
#include "game/combat/Ammunition.h"
#include "game/core/Keys.h"

namespace {

using game::DeductionMoney;
using game::Keys::Bullets;
using game::Keys::Diamond;
using game::Keys::Missiles;
using game::Keys::Score;

class DeductionMoneyTest : public economytest::Economy {};

struct Goods {
  int score, diamond, bullets, missiles;
  bool operator==(const Goods&) const = default;
};

Goods Held() {
  auto& s = engine::SettingsStore::Get();
  return {s.GetInt(Score, 0), s.GetInt(Diamond, 0), s.GetInt(Bullets, 0), s.GetInt(Missiles, 0)};
}

std::ostream& operator<<(std::ostream& os, const Goods& g) {
  return os << "{score " << g.score << ", diamond " << g.diamond << ", bullets " << g.bullets << ", missiles "
            << g.missiles << "}";
}

// One currency per panel: the exchange table, the exact price, too few coins and values off the table.
TEST_F(DeductionMoneyTest, EachPanelExchangesCoinsAtItsTiers) {
  enum Kind { kDiamond, kBullets, kMissiles };
  struct Case {
    Kind kind;
    int coins, value;
    Goods after;
  } cases[] = {
      {kDiamond, 1000, 1000, {0, 1, 0, 0}},      {kDiamond, 5000, 2000, {3000, 2, 0, 0}},
      {kDiamond, 4000, 4000, {0, 5, 0, 0}},      {kBullets, 1000, 1000, {0, 0, 500, 0}},
      {kBullets, 2500, 2000, {500, 0, 1000, 0}}, {kBullets, 9000, 4000, {5000, 0, 1500, 0}},
      {kMissiles, 1200, 1000, {200, 0, 0, 1}},   {kMissiles, 2000, 2000, {0, 0, 0, 2}},
      {kMissiles, 4000, 4000, {0, 0, 0, 3}},     {kDiamond, 999, 1000, {999, 0, 0, 0}},
      {kBullets, 3999, 4000, {3999, 0, 0, 0}},   {kMissiles, 1999, 2000, {1999, 0, 0, 0}},
      {kDiamond, 9000, 3000, {9000, 0, 0, 0}},   {kBullets, 9000, 500, {9000, 0, 0, 0}},
      {kMissiles, 9000, 0, {9000, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.coins << " coins, DeductCoin(" << c.value << ")");
    engine::World::Get().Clear();
    Store().ResetForTests();
    Store().SetInt(Score, c.coins);
    DeductionMoney* m = Panel(c.kind == kDiamond, c.kind == kBullets, c.kind == kMissiles);
    m->DeductCoin(c.value);
    EXPECT_EQ(Held(), c.after);
  }
}

// A panel selling two or three currencies buys each only while the coins last, in the
// order diamonds, bullets, missiles, and never writes a negative total.
TEST_F(DeductionMoneyTest, AMultiCurrencyPanelNeverSpendsMoreThanTheCoinsHeld) {
  struct Case {
    bool diamond, bullets, missiles;
    int coins, value;
    Goods after;
  } cases[] = {
      {true, true, true, 1000, 1000, {0, 1, 0, 0}},
      {true, true, true, 2500, 1000, {500, 1, 500, 0}},
      {true, true, true, 3000, 1000, {0, 1, 500, 1}},
      {false, true, true, 4000, 2000, {0, 0, 1000, 2}},
      {true, false, true, 7999, 4000, {3999, 5, 0, 0}},
      {true, true, false, 500, 1000, {500, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.diamond << c.bullets << c.missiles << ", " << c.coins << " coins, DeductCoin("
                                    << c.value << ")");
    engine::World::Get().Clear();
    Store().ResetForTests();
    Store().SetInt(Score, c.coins);
    Panel(c.diamond, c.bullets, c.missiles)->DeductCoin(c.value);
    EXPECT_EQ(Held(), c.after);
  }
}

// While a panel is alive a negative coin total is raised to 0 by the next frame; once it is
// gone nothing touches the total.
TEST_F(DeductionMoneyTest, ANegativeCoinTotalLastsNoLongerThanAFrameWhileAPanelIsAlive) {
  DeductionMoney* m = Panel(true, false, false);
  Frames(1);
  EXPECT_EQ(DeductionMoney::instance.get(), m);
  Store().SetInt(Score, -250);
  Frames(1);
  EXPECT_EQ(Store().GetInt(Score), 0);
  Store().SetInt(Score, 40);
  Frames(1);
  EXPECT_EQ(Store().GetInt(Score), 40) << "a positive total is left alone";
  engine::Destroy(&m->gameObject());
  Frames(1);
  Store().SetInt(Score, -250);
  Frames(2);
  EXPECT_EQ(Store().GetInt(Score), -250);
  EXPECT_FALSE(DeductionMoney::instance);
}

// Bought bullets and missiles can be fired: the exchange clears the dry marks that hold a
// reserve at 0, and a stored negative does not eat the purchase.
TEST_F(DeductionMoneyTest, BoughtAmmunitionLiftsTheExhaustedHold) {
  using game::AmmoExhaustedKey;
  using game::AmmoKind;
  Store().SetInt(Score, 2000);
  Store().SetInt(AmmoExhaustedKey(AmmoKind::Bullets), 1);
  Store().SetInt(AmmoExhaustedKey(AmmoKind::Missiles), 1);
  Store().SetInt(Bullets, -20);
  DeductionMoney* m = Panel(false, true, true);
  m->DeductCoin(1000);
  EXPECT_EQ(Store().GetInt(Bullets), 500);
  EXPECT_EQ(m->Bullets, 500);
  EXPECT_EQ(Store().GetInt(AmmoExhaustedKey(AmmoKind::Bullets)), 0);
  EXPECT_EQ(Store().GetInt(Missiles), 1);
  EXPECT_EQ(Store().GetInt(AmmoExhaustedKey(AmmoKind::Missiles)), 0);
  EXPECT_EQ(Store().GetInt(Score), 0);
}

// The advert rewards and the marks that retire a used advert button.
TEST_F(DeductionMoneyTest, RewardsAddToTheStoreAndMarksNameTheirButtons) {
  DeductionMoney* m = Panel(false, false, false);
  Store().SetInt(Score, 30);
  m->GiveCoin();
  m->GiveDiamond(4);
  m->GiveBullets(250);
  m->TransferMissiles(2);
  EXPECT_EQ(Held(), (Goods{1030, 4, 250, 2}));
  struct Mark {
    void (DeductionMoney::*watch)();
    std::string_view key;
  } marks[] = {{&DeductionMoney::WatchAddforDiamond, game::Keys::GiveDiamond},
               {&DeductionMoney::WatchAddforCoin, game::Keys::WatchaddCoin},
               {&DeductionMoney::WatchAddforMissiles, game::Keys::TransferMissiles},
               {&DeductionMoney::WatchAddforBullets, game::Keys::GiveBullets}};
  for (const Mark& k : marks) {
    EXPECT_EQ(Store().GetInt(k.key, 0), 0) << k.key;
    (m->*k.watch)();
    EXPECT_EQ(Store().GetInt(k.key, 0), 1) << k.key;
  }
}

}  // namespace
