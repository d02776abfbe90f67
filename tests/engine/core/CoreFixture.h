/*
 * Keeps a log of lifecycle calls for tests to compare. The hooks of Recorder append its label, a
 * dot and the hook's name to the one list behind Events(), which outlives a single test, so Frame
 * empties it in SetUp. A test builds objects in the world, runs frames with Step and reads the log
 * whole or through Only.
 */
#pragma once
// Small components that record what happens to them, and a fixture that
// starts every test from an empty world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace coretest {

inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

class Recorder : public engine::Component {
  VORNAL_COMPONENT(Recorder)
 public:
  std::string Label = "r";
  engine::Ref<engine::GameObject> Other;
  int Hits = 0;
  engine::Color Tint;
  void Describe(engine::Describer& d) override {
    d.Field("Label", Label);
    d.Field("Tint", Tint);
    d.Field("Other", Other);
    d.Field("Hits", Hits);
    d.Op("Hit", this, &Recorder::Hit);
    d.Op("AddHits", this, &Recorder::AddHits);
  }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void Hit() { ++Hits; }
  void AddHits(int n) { Hits += n; }

 private:
  // Label is read at the moment of the call, so a hook that runs inside AddComponent, before a
  // test can set the label, is logged under "r".
  void Log(const char* what) { Events().push_back(Label + "." + what); }
};

class Frame : public testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterComponent<Recorder>();
    engine::World::Get().Clear();
    engine::Time::Reset();
    // Comes after the world is cleared, so that nothing logged by the clearing is left.
    Events().clear();
  }
  void TearDown() override {
    engine::World::Get().Clear();
    engine::Time::Reset();
  }
  static void Step(int frames = 1, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) engine::Engine::RunFrame(dt);
  }
  // Matches the label and its dot at the very start of an event and cuts both off: for "a",
  // "a.Start" gives "Start", while "ab.Start" is left out.
  static std::vector<std::string> Only(const std::string& label) {
    std::vector<std::string> out;
    for (auto& e : Events())
      if (e.rfind(label + ".", 0) == 0) out.push_back(e.substr(label.size() + 1));
    return out;
  }
};

}  // namespace coretest
