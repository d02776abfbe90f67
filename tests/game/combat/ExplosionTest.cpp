/*
 * Sets off two kinds of blast effect and watches the bodies around them. An ExplosionObject
 * scatters copies of its prefab on starting; they are found by the tag they share with it, and
 * their offset, scale, motion and removal are checked for each case. An Explosion pushes nearby
 * bodies without costing hit points, and a DeadTime on the same object removes it.
 */
#include "game/combat/ExplosionObject.h"

#include "CombatFixture.h"
#include "game/combat/DeadTime.h"
#include "game/combat/Explosion.h"

namespace {

using combattest::Vector3;
using engine::GameObject;
using engine::Ref;

class ExplosionTest : public combattest::World {
 protected:
  static GameObject* Piece() {
    GameObject* p = Make("Piece");
    p->SetTag("Piece");
    p->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    p->AddComponent<engine::Rigidbody>()->useGravity = false;
    return p;
  }
  static std::vector<GameObject*> Pieces() { return engine::World::Get().FindGameObjectsWithTag("Piece"); }
};

TEST_F(ExplosionTest, DebrisIsScatteredScaledPushedAndRemovedInTime) {
  struct Case {
    int scale;
    bool random;
    int lo, hi;  // the pieces' scale
  } cases[] = {{20, false, 20, 20}, {5, true, 1, 4}, {1, true, 1, 1}, {0, false, 1, 1}};
  // A random scale of 5 gives 1 to 4, leaving out the 5 itself. A random 1 and a fixed 0 both end
  // up as 1, so no piece shrinks to nothing.
  for (const Case& c : cases) {
    GameObject* g = Make("Blast");
    g->transform().SetPosition({0, 50, 0});
    auto* e = g->AddComponent<game::ExplosionObject>();
    // The prototype carries the same tag but is not entered into the scene, so Pieces() finds the
    // 12 copies and not a thirteenth object.
    e->Prefab.prototype = Piece();
    e->Num = 12;
    e->Scale = c.scale;
    e->RandomScale = c.random;
    e->Force = {100, 100, 100};
    e->LifeTimeObject = 0.5f;
    Enter(g);
    Start();
    ASSERT_EQ(Pieces().size(), 12u);
    for (GameObject* p : Pieces()) {
      Vector3 offset = p->transform().position() - Vector3(0, 50, 0);
      // Up to a unit sideways, nearly two up.
      constexpr float e = 1e-4f;
      // The slack covers the float rounding of offsets taken from positions near 50.
      EXPECT_TRUE(offset.x >= -1 - e && offset.x <= 0.9f + e && offset.y >= -1 - e && offset.y <= 1.9f + e &&
                  offset.z >= -1 - e && offset.z <= 0.9f + e)
          << offset.x << " " << offset.y << " " << offset.z;
      float s = p->transform().localScale().x;
      EXPECT_TRUE(s >= c.lo && s <= c.hi) << c.scale << (c.random ? " random" : "") << ": " << s;
    }
    Frames(2);
    float moving = 0;
    for (GameObject* p : Pieces()) moving += p->GetComponent<engine::Rigidbody>()->velocity().magnitude();
    EXPECT_GT(moving, 0.0f) << "thrown about";
    // Together with the two frames above, this outlasts the lifetime of half a second.
    Frames(30);
    EXPECT_TRUE(Pieces().empty()) << "gone after their lifetime";
    engine::World::Get().Clear();
  }
}

TEST_F(ExplosionTest, AnExplosionEffectPushesBodiesAndHurtsNobody) {
  game::DamageManager* enemy = Enemy({6, 0, 0});
  GameObject* g = Make("Blast");
  auto* e = g->AddComponent<game::Explosion>();
  e->Force = 500;
  e->Radius = 15;
  g->AddComponent<game::DeadTime>()->LifeTime = 0.1f;
  Ref<GameObject> blast = g;
  Enter(g);
  Frames(1);
  EXPECT_EQ(enemy->HP, 100);
  // The blast sits at the origin and the enemy at x 6, so a push outwards is a positive x.
  EXPECT_GT(enemy->GetComponent<engine::Rigidbody>()->velocity().x, 0.0f);
  Frames(6);
  EXPECT_FALSE(blast) << "removed by its DeadTime";
}

}  // namespace
