/*
 * Feeds damage messages straight to a DamageManager, with no projectile or contact involved, and
 * checks what follows: hit points, the death report, the fire effect, the health bar and the
 * minimap marker. Hit() sends ApplyDamage to the whole object, and the DeathProbe that Holder()
 * puts beside the manager records each OnDead call. Holder() flushes the starts before it returns,
 * so the manager is running before the first hit arrives.
 */
#include "game/combat/DamageManager.h"

#include <cmath>
#include <string>
#include <vector>

#include "../flight/FlightFixture.h"
#include "engine/core/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/combat/FlightOnDead.h"
#include "game/hud/MinimapMarker.h"

namespace {

using game::DamageManager;
using game::DamagePackage;

// Remembers every death it is told of.
class DeathProbe : public game::FlightOnDead {
  VORNAL_COMPONENT(DeathProbe)
 public:
  std::vector<engine::GameObject*> killers;
  // Starts at 1, so that a 0 read after a death can only have come from OnDead.
  int hpSeen = 1;
  void OnDead(engine::Ref<engine::GameObject> killer) override {
    killers.push_back(killer.get());
    hpSeen = GetComponent<DamageManager>()->HP;
  }
};

class DamageManagerTest : public flighttest::World {
 protected:
  void SetUp() override {
    flighttest::World::SetUp();
    engine::RegisterComponent<DeathProbe>();
  }
  DamageManager* Holder(int hp, bool withFire = false) {
    engine::GameObject* g = Make("Enemy");
    auto* dm = g->AddComponent<DamageManager>();
    // Set before the object is entered and started: the fire and health bar tests measure their
    // damage against this value as the full health.
    dm->HP = hp;
    probe = g->AddComponent<DeathProbe>();
    if (withFire) {
      engine::GameObject* fire = Make("Fire", g);
      dm->OnFireParticle = fire->AddComponent<engine::ParticleSystem>();
    }
    Enter(g);
    engine::World::Get().FlushStarts();
    return dm;
  }
  static void Hit(DamageManager* dm, int damage, engine::GameObject* owner = nullptr) {
    dm->gameObject().SendMessage("ApplyDamage", DamagePackage{damage, owner});
  }
  // Belongs to the object Holder() made last and goes with it, so it must be read before the frame
  // that removes a dead jet.
  DeathProbe* probe = nullptr;
};

TEST_F(DamageManagerTest, FiveHitsOfTwentyKillAHundredHitPointsOnce) {
  DamageManager* dm = Holder(100);
  // A Ref turns false once its object is destroyed, which lets the test watch the removal; dm
  // itself must not be used after that frame.
  engine::Ref<engine::GameObject> jet = &dm->gameObject();
  engine::GameObject* shooter = engine::World::Get().CreateObject("Shooter");
  for (int i = 1; i <= 4; ++i) {
    Hit(dm, 20, shooter);
    EXPECT_EQ(dm->HP, 100 - 20 * i);
  }
  EXPECT_TRUE(probe->killers.empty());
  Hit(dm, 20, shooter);
  ASSERT_EQ(probe->killers.size(), 1u);
  EXPECT_EQ(probe->killers[0], shooter) << "the killer is the damage's owner";
  EXPECT_EQ(probe->hpSeen, 0);
  // Further hits within the same frame find it dead and change nothing.
  Hit(dm, 20, shooter);
  Hit(dm, 20, shooter);
  EXPECT_EQ(probe->killers.size(), 1u);
  EXPECT_EQ(dm->HP, 0);
  EXPECT_TRUE(jet) << "removed at the end of the frame";
  Frames(1);
  EXPECT_FALSE(jet);
}

TEST_F(DamageManagerTest, FireStartsBelowHalfOfTheFullHealthTruncated) {
  struct Case {
    int hpMax, damage;
    bool burning;
  } cases[] = {
      {100, 50, false},  // 50 left: not below 50
      {100, 51, true},   // 49 left
      {75, 38, false},   // 37 left: threshold is 37 (37.5 truncated)
      {75, 39, true},    // 36 left
  };
  for (const Case& c : cases) {
    DamageManager* dm = Holder(c.hpMax, true);
    EXPECT_FALSE(dm->OnFireParticle->isEmitting());
    Hit(dm, c.damage);
    EXPECT_EQ(dm->OnFireParticle->isEmitting(), c.burning) << c.hpMax << " - " << c.damage;
  }
}

TEST_F(DamageManagerTest, PlayerHealthShareNeverGoesNegativeOrUndefined) {
  struct Case {
    int hp, damage;
    float percent;
  } cases[] = {
      {100, 30, 70.0f},
      {100, 120, 0.0f},  // the killing blow overshoots: the bar reads empty, not -20%
      {0, 0, 0.0f},      // no full health authored: nothing to show a share of
      {-5, 0, 0.0f},
  };
  for (const Case& c : cases) {
    DamageManager* dm = Holder(c.hp);
    dm->isPlayer = true;
    auto* bar = Make("Bar")->AddComponent<engine::Image>();
    dm->healthbar = bar;
    // Half is a share that none of the cases gives, so a bar left alone can be told from one that
    // was written.
    bar->fillAmount = 0.5f;
    if (c.damage) Hit(dm, c.damage);
    // Called by hand because a whole frame would remove the jet killed by the 120 damage, and dm
    // is still read below.
    dm->Update();
    float percent = dm->HealthPercent();
    EXPECT_FALSE(std::isnan(percent));
    EXPECT_FLOAT_EQ(percent, c.percent) << c.hp << " - " << c.damage;
    // The share runs to 100 and the fill to 1, so 70 percent shows as 0.7.
    if (dm->hasFullHealth()) EXPECT_FLOAT_EQ(bar->fillAmount, c.percent / 100.0f);
    else EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f) << "no full health: the bar is left alone";
  }
}

TEST_F(DamageManagerTest, AnEnemysDeathRemovesItsMinimapMarkerAtOnce) {
  engine::GameObject* g = Make("Enemy");
  auto* dm = g->AddComponent<DamageManager>();
  auto* marker = g->AddComponent<game::MinimapMarker>();
  Enter(g);
  engine::World::Get().FlushStarts();
  ASSERT_EQ(game::MinimapMarker::Markers().size(), 1u);
  // No frame runs after this killing hit, so the marker has to be taken off the list within the
  // ApplyDamage call itself.
  Hit(dm, 100);
  EXPECT_TRUE(marker->removed());
  EXPECT_TRUE(game::MinimapMarker::Markers().empty()) << "before the object itself goes";
}

}  // namespace
