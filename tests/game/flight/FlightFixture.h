#pragma once
// A fresh world for each test with the game's, physics' and render components
// registered, and helpers to build small scenes in code.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Render.h"
#include "engine/render/RenderSettings.h"
#include "game/GameComponents.h"

namespace flighttest {

class World : public testing::Test {
 protected:
  void SetUp() override {
    engine::Render::RegisterComponents();
    engine::RegisterPhysics();
    engine::RegisterInput();
    game::RegisterComponents();
    engine::World::Get().Clear();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::RenderSettings::Reset();
    engine::SettingsStore::Get().ResetForTests();
  }
  void TearDown() override {
    engine::World::Get().Clear();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::SettingsStore::Get().ResetForTests();
  }

  // An object outside the scene; Enter puts it in (Awake and OnEnable run then).
  static engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* g = engine::World::Get().NewDetached(name);
    if (parent) g->transform().SetParent(&parent->transform(), false);
    return g;
  }
  static void Enter(engine::GameObject* root) { engine::World::Get().AddToScene(root); }

  static void Frames(int n, float dt = engine::Time::fixedDeltaTime) {
    for (int i = 0; i < n; ++i) engine::Engine::RunFrame(dt);
  }
  // One physics step of a single component, outside the frame loop.
  template <class C>
  static void FixedStep(C& c) {
    engine::Time::BeginFixedStep();
    c.FixedUpdate();
    engine::Time::EndFixedStep();
  }
};

}  // namespace flighttest
