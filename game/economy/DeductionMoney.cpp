/*
 * Trades stored coins for diamonds, bullets or missiles at fixed tiers. DeductCoin reads the coin
 * total into a working field, runs up to three purchases against it through the Give and Transfer
 * methods, and writes the remainder back at the end. The advert methods pay nothing themselves;
 * they set marks in the settings store.
 */
#include "game/economy/DeductionMoney.h"

#include "engine/core/Log.h"
#include "engine/prefs/SettingsStore.h"
#include "game/combat/Ammunition.h"
#include "game/core/Keys.h"

namespace game {

engine::Ref<DeductionMoney> DeductionMoney::instance;

namespace {

// The goods of one exchange tier: coins spent, then diamonds, bullets and missiles got.
struct Tier {
  int coins, diamonds, bullets, missiles;
};
constexpr Tier kTiers[] = {{4000, 5, 1500, 3}, {2000, 2, 1000, 2}, {1000, 1, 500, 1}};

// Only an exact tier price matches: 2000 finds the second row, while 3000 finds none and the
// exchange buys nothing.
const Tier* TierFor(int value) {
  for (const Tier& t : kTiers)
    if (t.coins == value) return &t;
  return nullptr;
}

// The stored 1 is the value RemoveRewardBtn tests in its Start, when its stringName holds the same
// key.
void Mark(std::string_view logLine, std::string_view key) {
  engine::Log::Info(logLine);
  engine::SettingsStore::Get().SetInt(key, 1);
}

}  // namespace

void DeductionMoney::Describe(engine::Describer& d) {
  d.Field("isDiamond", isDiamond);
  d.Field("isBullets", isBullets);
  d.Field("isMissiles", isMissiles);
  d.Field("DiamondsPanel", DiamondsPanel);
  d.Field("BulletssPanel", BulletssPanel);
  d.Field("MissilesPanel", MissilesPanel);
  d.Op("DeductCoin", this, &DeductionMoney::DeductCoin);
  d.Op("GiveDiamond", this, &DeductionMoney::GiveDiamond);
  d.Op("GiveBullets", this, &DeductionMoney::GiveBullets);
  d.Op("TransferMissiles", this, &DeductionMoney::TransferMissiles);
  d.Op("GiveCoin", this, &DeductionMoney::GiveCoin);
  d.Op("WatchAddforDiamond", this, &DeductionMoney::WatchAddforDiamond);
  d.Op("WatchAddforCoin", this, &DeductionMoney::WatchAddforCoin);
  d.Op("WatchAddforMissiles", this, &DeductionMoney::WatchAddforMissiles);
  d.Op("WatchAddforBullets", this, &DeductionMoney::WatchAddforBullets);
}

void DeductionMoney::Start() { instance = this; }

void DeductionMoney::Update() {
  auto& store = engine::SettingsStore::Get();
  // An absent key reads as 0 here and is then stored as 0.
  if (store.GetInt(Keys::Score, 0) <= 0) store.SetInt(Keys::Score, 0);
}

// Each flag's purchase is tested against the coins still left, so a panel selling
// more than one currency never pays out more than the player has.
void DeductionMoney::DeductCoin(int value) {
  auto& store = engine::SettingsStore::Get();
  coin = store.GetInt(Keys::Score, 0);
  if (const Tier* tier = TierFor(value)) {
    // Each purchase lowers coin before the next is tested. With all three flags on, 5000 coins and
    // the 2000 tier, diamonds leave 3000, bullets leave 1000, and missiles are refused.
    auto buy = [&](bool on, int amount, void (DeductionMoney::*give)(int)) {
      if (!on || coin < tier->coins) return false;
      coin -= tier->coins;
      (this->*give)(amount);
      return true;
    };
    // The purchase stands left of the && so that it runs for every tier; the 4000 test decides
    // only whether the line is logged.
    if (buy(isDiamond, tier->diamonds, &DeductionMoney::GiveDiamond) && tier->coins == 4000)
      engine::Log::Info("Diamond aagye");
    buy(isBullets, tier->bullets, &DeductionMoney::GiveBullets);
    buy(isMissiles, tier->missiles, &DeductionMoney::TransferMissiles);
  }
  // Written even when nothing was bought, which puts back the total read at the start.
  store.SetInt(Keys::Score, coin);
}

void DeductionMoney::GiveDiamond(int n) {
  auto& store = engine::SettingsStore::Get();
  diamond = store.GetInt(Keys::Diamond, 0) + n;
  store.SetInt(Keys::Diamond, diamond);
}

void DeductionMoney::GiveBullets(int n) { Bullets = GrantAmmunition(AmmoKind::Bullets, n); }

void DeductionMoney::TransferMissiles(int n) { GrantAmmunition(AmmoKind::Missiles, n); }

void DeductionMoney::GiveCoin() {
  auto& store = engine::SettingsStore::Get();
  // Adds to the stored total directly and leaves the working field coin alone.
  store.SetInt(Keys::Score, store.GetInt(Keys::Score, 0) + kGiveCoin);
}

void DeductionMoney::WatchAddforDiamond() { Mark("DiamondsGive", Keys::GiveDiamond); }
void DeductionMoney::WatchAddforCoin() { Mark("CoinsGive", Keys::WatchaddCoin); }
void DeductionMoney::WatchAddforMissiles() { Mark("MissilesGive", Keys::TransferMissiles); }
void DeductionMoney::WatchAddforBullets() { Mark("BulletsGive", Keys::GiveBullets); }

}  // namespace game
