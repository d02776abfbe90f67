/*
 * Drives a small opening scene with coroutines. One component copies a template at a fixed
 * interval, hands each copy its speed, then sends it a number by message; the copies fly forward
 * on their own from there. Another seeds a missing control setting, waits, and loads the next
 * scene.
 */
#include "app/vornal/BootDemo.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/SettingsStore.h"
#include "game/core/Keys.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace app {

void Launcher::Describe(engine::Describer& d) {
  d.Field("Probe", Probe);
  d.Field("Interval", Interval);
  d.Field("Count", Count);
  d.Field("Speed", Speed);
}

void Launcher::Start() { StartCoroutine(LaunchAll(), "LaunchAll"); }

engine::Routine Launcher::LaunchAll() {
  // The count lives in the component, not in the coroutine, and is raised only after the copy has
  // been set up, so numbers run from 0: with Count 5, Probe0 to Probe4.
  while (launched < Count) {
    co_await engine::WaitForSeconds(Interval);
    // Each copy sits 3 units further right than the one before: 0, 3, 6, 9, 12.
    auto& t = transform();
    engine::GameObject* probe = engine::Instantiate(Probe, t.position() + t.right() * (3.0f * launched), t.rotation());
    // No copy ends the whole launch, not just this turn.
    if (!probe) co_return;
    if (auto* p = probe->GetComponent<app::Probe>()) p->Speed = Speed;
    engine::SendMessage(*probe, "Launched", launched);
    ++launched;
  }
  engine::Log::Debugf("launcher: all {} probes out", launched);
}

void Probe::Describe(engine::Describer& d) {
  d.Field("Speed", Speed);
  d.Field("Number", Number);
  d.Op("Launched", this, &Probe::Launched);
}

void Probe::Update() { transform().Translate(engine::Vector3::forward() * (Speed * engine::Time::deltaTime())); }

void Probe::Launched(int number) {
  Number = number;
  gameObject().SetName("Probe" + std::to_string(number));
}

void BootFlow::Describe(engine::Describer& d) {
  d.Field("NextScene", NextScene);
  d.Field("Delay", Delay);
}

void BootFlow::Start() {
  // The -1 default tells an absent key from a stored 0.
  auto& store = engine::SettingsStore::Get();
  // Absent reads as 0, which would leave the stick dead; a stored choice is kept.
  if (store.GetFloat(game::Keys::Slider, -1.0f) < 0.0f) store.SetFloat(game::Keys::Slider, 1.0f);
  StartCoroutine(MoveOn(), "MoveOn");
}

engine::Routine BootFlow::MoveOn() {
  co_await engine::WaitForSeconds(Delay);
  engine::SceneManager::LoadScene(NextScene);
}

void RegisterBootDemo() {
  engine::RegisterComponent<BootFlow>();
  engine::RegisterComponent<Launcher>();
  engine::RegisterComponent<Probe>();
}

}  // namespace app
