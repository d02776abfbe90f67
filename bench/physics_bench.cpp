// Cost of one physics step over a heightfield: half the bodies kinematic jets whose
// velocity is set each step, half dynamic debris thrown about, and 100 ray queries.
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

void PhysicsStep(benchmark::State& state) {
  World::Get().Clear();
  Time::Reset();
  Random::Seed(7);
  RegisterPhysics();
  const int count = static_cast<int>(state.range(0));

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
  for (int i = 0; i < 50; ++i) Engine::RunFrame(Time::fixedDeltaTime);  // settle in

  for (auto _ : state) Engine::RunFrame(Time::fixedDeltaTime);  // one fixed step each
  state.counters["bodies"] = count;
  World::Get().Clear();
  UnregisterPhysics();
}

BENCHMARK(PhysicsStep)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
