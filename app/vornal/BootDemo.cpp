#include "app/vornal/BootDemo.h"

#include "engine/core/Log.h"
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
  while (launched < Count) {
    co_await engine::WaitForSeconds(Interval);
    auto& t = transform();
    engine::GameObject* probe = engine::Instantiate(Probe, t.position() + t.right() * (3.0f * launched), t.rotation());
    if (!probe) co_return;
    if (auto* p = probe->GetComponent<app::Probe>()) p->Speed = Speed;
    engine::SendMessage(*probe, "Launched", launched);
    ++launched;
  }
  engine::Log::Infof("launcher: all {} probes out", launched);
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

void RegisterBootDemo() {
  engine::RegisterComponent<Launcher>();
  engine::RegisterComponent<Probe>();
}

}  // namespace app
