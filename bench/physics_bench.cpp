// Cost of one physics step over a heightfield: half the bodies kinematic jets whose
// velocity is set each step, half dynamic debris thrown about, and 100 ray queries;
// and the same with the game's own bullets and missiles in flight among them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/HeightField.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "game/combat/Damage.h"
#include "game/combat/MoverBullet.h"
#include "game/combat/MoverMissile.h"

namespace {
using namespace engine;

constexpr int kGrid = 257;
constexpr float kCell = 4.0f;
constexpr float kSize = (kGrid - 1) * kCell;

float GroundAt(float x, float z) {
  return 20.0f * std::sin(x * 0.01f) * std::cos(z * 0.013f) + 5.0f * std::sin(x * 0.05f + z * 0.03f);
}

// Circles over the ground; its velocity is set every step and the body moved along it.
class Jet : public Component {
  VORNAL_COMPONENT(Jet)
 public:
  float heading = 0, turn = 0.5f;
  void FixedUpdate() override {
    auto* rb = GetComponent<Rigidbody>();
    heading += turn * Time::deltaTime();
    rb->SetVelocity(Vector3(std::sin(heading), 0, std::cos(heading)) * 100.0f);
    rb->MovePosition(rb->position() + rb->velocity() * Time::deltaTime());
  }
};

// Thrown up again every few seconds, so the debris is mostly in flight or bouncing.
class Debris : public Component {
  VORNAL_COMPONENT(Debris)
 public:
  int age = 0, life = 150;
  void FixedUpdate() override {
    if (++age < life) return;
    age = 0;
    auto* rb = GetComponent<Rigidbody>();
    float x = Random::Range(-kSize * 0.4f, kSize * 0.4f), z = Random::Range(-kSize * 0.4f, kSize * 0.4f);
    rb->SetPosition({x, GroundAt(x + kSize / 2, z + kSize / 2) + Random::Range(5.0f, 30.0f), z});
    rb->SetVelocity(Random::insideUnitSphere() * 20.0f);
  }
};

// Aim rays ahead of the jets and down to the ground, 100 a step.
class Gunnery : public Component {
  VORNAL_COMPONENT(Gunnery)
 public:
  std::vector<Ref<GameObject>> shooters;
  int hits = 0;
  void FixedUpdate() override {
    RaycastHit hit;
    for (int i = 0; i < 100; ++i) {
      Transform& t = shooters[i % shooters.size()]->transform();
      Vector3 dir = i % 2 ? t.forward() : Vector3(0.1f, -1, 0.2f);
      hits += Physics::Raycast(t.position() + dir * 3.0f, dir, 1000.0f, hit);
    }
  }
};

// The heightfield, `count` bodies (jets and debris) and the gunnery; returns the jets.
std::vector<Ref<GameObject>> BuildArena(int count) {
  World::Get().Clear();
  Time::Reset();
  Random::Seed(7);
  RegisterPhysics();

  auto field = std::make_shared<HeightField>();
  field->width = field->depth = kGrid;
  field->cellSize = kCell;
  for (int z = 0; z < kGrid; ++z)
    for (int x = 0; x < kGrid; ++x) field->heights.push_back(GroundAt(x * kCell, z * kCell));
  GameObject* land = World::Get().CreateObject("Land");
  land->transform().SetPosition({-kSize / 2, 0, -kSize / 2});
  land->AddComponent<TerrainCollider>()->SetHeightField(field);

  std::vector<Ref<GameObject>> jets;
  for (int i = 0; i < count; ++i) {
    GameObject* g = World::Get().CreateObject(i % 2 ? "Debris" : "Jet");
    float x = Random::Range(-kSize * 0.4f, kSize * 0.4f), z = Random::Range(-kSize * 0.4f, kSize * 0.4f);
    auto* rb = g->AddComponent<Rigidbody>();
    if (i % 2 == 0) {
      g->transform().SetPosition({x, 80 + Random::Range(0.0f, 60.0f), z});
      g->AddComponent<BoxCollider>()->size = {3, 1, 3};
      rb->isKinematic = true;
      g->AddComponent<Jet>()->heading = Random::Range(0.0f, 6.28f);
      jets.emplace_back(g);
    } else {
      g->transform().SetPosition({x, GroundAt(x + kSize / 2, z + kSize / 2) + Random::Range(2.0f, 30.0f), z});
      g->AddComponent<BoxCollider>()->size = {0.6f, 0.4f, 0.8f};
      rb->mass = 20;
      g->AddComponent<Debris>()->age = i % 150;
    }
  }
  World::Get().CreateObject("Gunnery")->AddComponent<Gunnery>()->shooters = jets;
  return jets;
}

void Finish(benchmark::State& state, int count) {
  state.counters["bodies"] = count;
  World::Get().Clear();
  UnregisterPhysics();
}

void PhysicsStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  BuildArena(count);
  for (int i = 0; i < 50; ++i) Engine::RunFrame(Time::fixedDeltaTime);  // settle in
  for (auto _ : state) Engine::RunFrame(Time::fixedDeltaTime);  // one fixed step each
  Finish(state, count);
}

// Keeps 60 bullets and 10 homing missiles in flight, fired from the jets along their
// heading: as shots hit the ground or time out, new ones replace them.
class Battery : public Component {
  VORNAL_COMPONENT(Battery)
 public:
  std::vector<Ref<GameObject>> shooters;
  std::vector<Ref<GameObject>> bullets, missiles;
  void FixedUpdate() override {
    std::erase_if(bullets, [](const Ref<GameObject>& b) { return !b || b->destroyPending(); });
    std::erase_if(missiles, [](const Ref<GameObject>& m) { return !m || m->destroyPending(); });
    while (bullets.size() < 60) bullets.emplace_back(Shot(false));
    while (missiles.size() < 10) missiles.emplace_back(Shot(true));
  }

 private:
  GameObject* Shot(bool missile) {
    Transform& from = shooters[Random::Range(0, static_cast<int>(shooters.size()))]->transform();
    GameObject* g = World::Get().CreateObject(missile ? "Missile" : "Bullet");
    g->SetTag("Bullet");
    // A little nose-down, so some of the shots end on the ground.
    Quaternion aim = from.rotation() * Quaternion::Euler(Random::Range(0.0f, 8.0f), Random::Range(-10.0f, 10.0f), 0);
    g->transform().SetPositionAndRotation(from.position() + aim * Vector3::forward() * 4.0f, aim);
    g->AddComponent<SphereCollider>()->radius = missile ? 0.45f : 0.35f;
    auto* rb = g->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
    auto* dealer = g->AddComponent<game::Damage>();
    dealer->Owner = &from.gameObject();
    if (missile) {
      auto* m = g->AddComponent<game::MoverMissile>();
      m->Speed = m->SpeedMax = 7500;
      m->LifeTime = 4;
      m->Seeker = true;
      m->Target = shooters[Random::Range(0, static_cast<int>(shooters.size()))];
      dealer->Explosive = true;
    } else {
      auto* b = g->AddComponent<game::MoverBullet>();
      b->Lifetime = 2;
      b->Speed = b->SpeedMax = 600;
    }
    return g;
  }
};

void PhysicsStepWithShots(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<Ref<GameObject>> jets = BuildArena(count);
  World::Get().CreateObject("Battery")->AddComponent<Battery>()->shooters = jets;
  for (int i = 0; i < 50; ++i) Engine::RunFrame(Time::fixedDeltaTime);  // settle in, shots in the air
  for (auto _ : state) Engine::RunFrame(Time::fixedDeltaTime);
  Finish(state, count);
}

BENCHMARK(PhysicsStep)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(PhysicsStepWithShots)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
