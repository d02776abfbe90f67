// Cost of a frame of a dogfight: N enemy jets hunting one player jet that circles over
// the battle centre, with everything the game runs in a frame but drawing. EnemyJets
// uses the shipped templates (pilots, flight models, bodies, weapons and the shots they
// fire); EnemyPilots the pilots and flight models alone, the logic cost per enemy.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"
#include "game/GameComponents.h"
#include "game/ai/AIController.h"
#include "game/ai/BattleCenter.h"
#include "game/flight/FlightSystem.h"

namespace {
using namespace engine;

// The player's jet, flown round a wide circle at cruise speed.
class Circler : public Component {
  VORNAL_COMPONENT(Circler)
 public:
  float angle = 0;
  void FixedUpdate() override {
    angle += 0.15f * Time::deltaTime();
    transform().SetPosition({std::sin(angle) * 600.0f, 420.0f, std::cos(angle) * 600.0f});
    transform().SetRotation(Quaternion::Euler(0, angle * Mathf::Rad2Deg + 90.0f, -20.0f));
  }
};

// A jet of the given kind, or a bare pilot on a flight model and a body when kind is null.
GameObject* Enemy(const char* kind, const Vector3& at) {
  const Quaternion facing = Quaternion::LookRotation(-at);
  if (kind) return Instantiate(*Content::Template(kind), at, facing);
  GameObject* g = World::Get().CreateObject("Pilot");
  g->SetTag("Enemy");
  g->transform().SetPositionAndRotation(at, facing);
  g->AddComponent<Rigidbody>()->useGravity = false;
  g->AddComponent<game::FlightSystem>();
  g->AddComponent<game::AIController>()->TargetTag = {"Player"};
  return g;
}

void Dogfight(benchmark::State& state, bool armed) {
  World::Get().Clear();
  Time::Reset();
  Random::Seed(11);
  Render::RegisterComponents();
  Audio::RegisterComponents();
  RegisterPhysics();
  game::RegisterComponents();
  const int count = static_cast<int>(state.range(0));

  World::Get().CreateObject("BattleCenter")->AddComponent<game::BattleCenter>()->transform().SetPosition({0, 400, 0});
  GameObject* player = World::Get().CreateObject("Player");
  player->SetTag("Player");
  player->AddComponent<Circler>();
  const char* kinds[] = {"EnemyInterceptor", "EnemyHeavy", "EnemyAce"};
  for (int i = 0; i < count; ++i) {
    const float a = 6.2832f * i / count;
    Enemy(armed ? kinds[i % 3] : nullptr, {std::sin(a) * 1200.0f, 380.0f + 40.0f * (i % 5), std::cos(a) * 1200.0f});
  }
  for (int i = 0; i < 600; ++i) Engine::RunFrame(1.0f / 60);  // ten seconds in: the fight is on

  for (auto _ : state) Engine::RunFrame(1.0f / 60);
  state.counters["jets"] = count;
  state.counters["per_jet_us"] = benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
  World::Get().Clear();
  Content::ClearTemplates();
  UnregisterPhysics();
}

void EnemyJets(benchmark::State& state) { Dogfight(state, true); }
void EnemyPilots(benchmark::State& state) { Dogfight(state, false); }

BENCHMARK(EnemyJets)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(EnemyPilots)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
