#pragma once
// One currency panel's exchange of coins for diamonds, bullets or missiles, the
// rewards its advert buttons pay, and the marks that hide a used advert button.
// While one is alive a negative coin total is raised to 0 every frame.
#include "engine/core/Object.h"

namespace game {

class DeductionMoney : public engine::Component {
  VORNAL_COMPONENT(DeductionMoney)
 public:
  static engine::Ref<DeductionMoney> instance;  // the last one started
  int diamond = 0;  // last diamond total written
  int Bullets = 0;  // last bullet total written
  bool isDiamond = false;
  bool isBullets = false;
  bool isMissiles = false;
  engine::Ref<engine::GameObject> DiamondsPanel;
  engine::Ref<engine::GameObject> BulletssPanel;
  engine::Ref<engine::GameObject> MissilesPanel;
  int coin = 0;  // working coin total during an exchange

  void Describe(engine::Describer& d) override;
  void Start() override;
  void Update() override;

  // Exchanges `value` coins (1000, 2000 or 4000) for this panel's currency.
  void DeductCoin(int value);
  void GiveDiamond(int n);
  void GiveBullets(int n);
  void TransferMissiles(int n);
  void GiveCoin();
  void WatchAddforDiamond();
  void WatchAddforCoin();
  void WatchAddforMissiles();
  void WatchAddforBullets();

  static constexpr int kGiveCoin = 1000;
};

}  // namespace game
