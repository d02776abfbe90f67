#pragma once
// Small combat scenes: boxes to hit, projectiles to hit them with, and the level's
// live instances that deaths report to.
#include <string>

#include "../flight/FlightFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/Damage.h"
#include "game/combat/DamageManager.h"
#include "game/core/Keys.h"
#include "game/level/EnemyLeft.h"
#include "game/level/GameManager.h"
#include "game/level/ScoreScript.h"
#include "game/level/Statistics.h"

namespace combattest {

using engine::GameObject;
using engine::Vector3;

class World : public flighttest::World {
 protected:
  // A box in the scene, static unless `body`; not started yet.
  static GameObject* Box(const std::string& name, const std::string& tag, Vector3 position,
                         Vector3 size = {4, 4, 4}, bool body = false) {
    GameObject* g = Make(name);
    g->SetTag(tag);
    g->transform().SetPosition(position);
    g->AddComponent<engine::BoxCollider>()->size = size;
    if (body) g->AddComponent<engine::Rigidbody>()->useGravity = false;
    return g;
  }
  // A jet-like box with hit points, in the scene and started.
  static game::DamageManager* Enemy(Vector3 position, int hp = 100, bool body = true) {
    GameObject* g = Box("Enemy", "Enemy", position, {4, 4, 4}, body);
    auto* dm = g->AddComponent<game::DamageManager>();
    dm->HP = hp;
    Enter(g);
    Start();
    return dm;
  }
  // A small projectile with a damage dealer, flying at `velocity` without gravity.
  static game::Damage* Shot(Vector3 position, Vector3 velocity, std::string tag = "Bullet",
                            GameObject* owner = nullptr) {
    GameObject* g = Make("Shot");
    g->SetTag(tag);
    g->transform().SetPosition(position);
    g->AddComponent<engine::SphereCollider>()->radius = 0.2f;
    auto* body = g->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->collisionDetectionMode = engine::CollisionDetectionMode::Continuous;
    auto* dmg = g->AddComponent<game::Damage>();
    dmg->Owner = owner;
    Enter(g);
    Start();
    body->SetVelocity(velocity);
    return dmg;
  }
  static void Start() { engine::World::Get().FlushStarts(); }

  // The live instances a death reports to, with `toDestroy` enemies to go.
  struct Level {
    game::EnemyLeft* left;
    game::Statistics* stats;
    game::ScoreScript* score;
    game::GameManager* manager;
  };
  static Level LevelSlots(int toDestroy = 10) {
    GameObject* g = Make("Level");
    auto* left = g->AddComponent<game::EnemyLeft>();
    left->enterTotalEnimes = toDestroy;
    Level level{left, g->AddComponent<game::Statistics>(), g->AddComponent<game::ScoreScript>(),
                g->AddComponent<game::GameManager>()};
    Enter(g);
    Start();
    return level;
  }
  static int Coins() { return engine::SettingsStore::Get().GetInt(game::Keys::Score); }
};

}  // namespace combattest
