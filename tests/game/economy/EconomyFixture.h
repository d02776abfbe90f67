#pragma once
// Economy components in small scenes built in the test, with the reward call points'
// record of skipped calls cleared.
#include "engine/ui/UiSystem.h"
#include "game/economy/DeductionMoney.h"
#include "game/economy/RewardCalls.h"
#include "game/economy/RewardManager.h"
#include "tests/game/flight/FlightFixture.h"

namespace economytest {

class Economy : public flighttest::World {
 protected:
  void SetUp() override {
    flighttest::World::SetUp();
    engine::RegisterUi();
    game::RewardCalls::ResetForTests();
  }
  static engine::SettingsStore& Store() { return engine::SettingsStore::Get(); }
  // A currency panel selling what the flags say, alive in the scene.
  static game::DeductionMoney* Panel(bool diamond, bool bullets, bool missiles) {
    engine::GameObject* g = Make("Panel");
    auto* m = g->AddComponent<game::DeductionMoney>();
    m->isDiamond = diamond;
    m->isBullets = bullets;
    m->isMissiles = missiles;
    Enter(g);
    return m;
  }
};

}  // namespace economytest
