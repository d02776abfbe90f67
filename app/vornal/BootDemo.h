#pragma once
// The first scene's small show of the engine until the start-up screens exist:
// a launcher that copies a template on a timer and tells each copy its number.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace app {

class Launcher : public engine::Component {
  VORNAL_COMPONENT(Launcher)
 public:
  engine::TemplateRef Probe;
  float Interval = 0.5f;
  int Count = 5;
  float Speed = 10.0f;
  int launched = 0;

  void Describe(engine::Describer& d) override;
  void Start() override;

 private:
  engine::Routine LaunchAll();
};

class Probe : public engine::Component {
  VORNAL_COMPONENT(Probe)
 public:
  float Speed = 0.0f;
  int Number = -1;

  void Describe(engine::Describer& d) override;
  void Update() override;
  void Launched(int number);
};

// Stands in for the start-up screens and menus until they exist: gives a fresh
// install the control sensitivity the main menu would give it, then moves on.
class BootFlow : public engine::Component {
  VORNAL_COMPONENT(BootFlow)
 public:
  std::string NextScene = "VornalGamePlay";
  float Delay = 3.0f;

  void Describe(engine::Describer& d) override;
  void Start() override;

 private:
  engine::Routine MoveOn();
};

void RegisterBootDemo();

}  // namespace app
