#pragma once
// Small fights built in code: jets without bodies stay where the test puts them,
// so positions are scripted while the pilot's decisions run as in play.
#include "../flight/FlightFixture.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "game/ai/AIController.h"
#include "game/ai/BattleCenter.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponLauncher.h"
#include "game/flight/FlightSystem.h"

namespace aitest {

using engine::Quaternion;
using engine::Vector3;

class Fight : public flighttest::World {
 protected:
  void SetUp() override {
    engine::Audio::RegisterComponents();  // the shipped templates carry engine sounds
    flighttest::World::SetUp();
    engine::Random::Seed(7);
  }

  static engine::GameObject* Placed(const std::string& name, Vector3 position, float yaw = 0.0f,
                                    const std::string& tag = "Untagged") {
    engine::GameObject* g = Make(name);
    g->SetTag(tag);
    g->transform().SetPosition(position);
    g->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    return g;
  }
  // A jet whose pilot hunts "Player"; it faces +z unless turned.
  static game::AIController* Pilot(Vector3 position = {0, 500, 0}, float yaw = 0.0f) {
    engine::GameObject* g = Placed("Enemy", position, yaw, "Enemy");
    g->AddComponent<game::FlightSystem>();
    auto* pilot = g->AddComponent<game::AIController>();
    pilot->TargetTag = {"Player"};
    return pilot;
  }
  static engine::GameObject* Player(Vector3 position) {
    engine::GameObject* g = Placed("Player", position, 0, "Player");
    Enter(g);
    return g;
  }
  static game::BattleCenter* Center(Vector3 position, bool fixedFloor = true) {
    engine::GameObject* g = Placed("BattleCenter", position);
    auto* c = g->AddComponent<game::BattleCenter>();
    c->FixedFloor = fixedFloor;
    Enter(g);
    return c;
  }
  // A weapon controller aimed at "Player" with launchers that may fire every frame.
  static game::WeaponController* Arm(engine::GameObject* g, int launchers = 1) {
    auto* weapons = g->AddComponent<game::WeaponController>();
    weapons->TargetTag = {"Player"};
    for (int i = 0; i < launchers; ++i) {
      auto* launcher = Make("Launcher" + std::to_string(i), g)->AddComponent<game::WeaponLauncher>();
      launcher->Ammo = 100000;
      launcher->FireRate = 0;
      launcher->Spread = 0;
    }
    return weapons;
  }
  // Shots fired by each launcher so far.
  static std::vector<int> Shots(const game::WeaponController* weapons) {
    std::vector<int> out;
    for (auto& l : weapons->WeaponLists) out.push_back(l->TemporaryAmmo - l->Ammo);
    return out;
  }
  static int TotalShots(const game::WeaponController* weapons) {
    int n = 0;
    for (int s : Shots(weapons)) n += s;
    return n;
  }
  static game::FlightSystem* Flight(game::AIController* p) { return p->GetComponent<game::FlightSystem>(); }
  static void Start(game::AIController* p) {
    Enter(&p->gameObject());
    engine::World::Get().FlushStarts();
  }
  // Frames of 1/60 s until `done` or `seconds` have passed; true when done came first.
  template <class F>
  static bool Until(F&& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1, 1.0f / 60);
      if (done()) return true;
    }
    return false;
  }
  static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f), 1.0f / 60); }
};

}  // namespace aitest
