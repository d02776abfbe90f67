/*
 * Gives widget tests a fixture that resets the engine's shared state around each test, loads a
 * scene from JSON text and runs frames of a fixed 1/60 s. The pointer helpers set a scripted state
 * and then run a frame, so a test can check the result as soon as they return. A recorder
 * component placed in the scene is the other end: scene bindings call its registered operations,
 * drags reach it through the handler interface, and both append to vectors the test reads. Objects
 * are looked up by path in the world, so a scene has to be loaded first.
 */
#pragma once
// Headless widget tests: an 800x600 screen, the input and widget systems in the
// frame, and a scene built from JSON in the test. Pointer input is scripted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

// Records what widgets call on it.
class Recorder : public engine::Component, public engine::DragHandler {
  VORNAL_COMPONENT(Recorder)
 public:
  std::vector<std::string> calls;
  std::vector<float> values;
  // One list for the three kinds of event, so that a test can check their order as well as their
  // positions.
  std::vector<std::pair<std::string, engine::Vector2>> drags;

  // Scene bindings find an operation by the name given here, as in "Recorder.Count(3)"; a method
  // left out cannot be bound.
  void Describe(engine::Describer& d) override {
    d.Op("Hit", this, &Recorder::Hit);
    d.Op("Count", this, &Recorder::Count);
    d.Op("Value", this, &Recorder::Value);
    d.Op("Flag", this, &Recorder::Flag);
    d.Op("Name", this, &Recorder::Name);
  }
  void Hit() { calls.push_back("Hit"); }
  void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
  void Value(float v) { values.push_back(v); }
  void Flag(bool on) { calls.push_back(on ? "Flag on" : "Flag off"); }
  void Name(std::string s) { calls.push_back("Name " + s); }

  void OnBeginDrag(const engine::PointerEventData& e) override { drags.push_back({"begin", e.position}); }
  void OnDrag(const engine::PointerEventData& e) override { drags.push_back({"drag", e.position}); }
  void OnEndDrag(const engine::PointerEventData& e) override { drags.push_back({"end", e.position}); }
};

class UiTest : public testing::Test {
 protected:
  void SetUp() override {
    // The registry outlives a test, so the type is there already when the next one starts.
    if (!engine::Registry::Has("Recorder")) engine::RegisterComponent<Recorder>();
    engine::RegisterUi();
    engine::RegisterInput();
    engine::StartUi();
    engine::Engine::SetHeadless(true);
    engine::World::Get().Clear();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Screen::SetSize(800, 600);
  }
  void TearDown() override {
    engine::World::Get().Clear();
    engine::Input::Reset();
    // A test that pauses leaves the scale at 0, which would stop time for whatever runs next.
    engine::Time::SetTimeScale(1);
  }

  // Takes one or more JSON objects separated by commas, without the brackets of a list, which are
  // added here.
  static void Load(const std::string& objects) {
    engine::Content::LoadSceneText(R"({"objects": [)" + objects + "]}", "test.json");
  }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::Engine::RunFrame(1.0f / 60.0f);
  }
  // Scripted mouse, positions in pixels from the bottom-left; one frame per step.
  static void Press(engine::Vector2 p) {
    engine::Input::ScriptPointer(p, true);
    Step();
  }
  // The pointer stays down while it moves, so this is a drag and not a hover.
  static void MoveTo(engine::Vector2 p) { Press(p); }
  static void Release(engine::Vector2 p) {
    engine::Input::ScriptPointer(p, false);
    Step();
  }
  static void Click(engine::Vector2 p) {
    Press(p);
    Release(p);
  }
  // An object by path ("/Root/Child"), active or not.
  static engine::GameObject* Object(const std::string& path) {
    // The path must start with a slash, as its first character is dropped unread:
    // "/Canvas/Panel/Label" becomes root "Canvas" and "Panel/Label" below it.
    std::string rest = path.substr(1);
    std::string root = rest.substr(0, rest.find('/'));
    for (engine::GameObject* r : engine::World::Get().roots()) {
      if (r->name() != root) continue;
      if (root.size() == rest.size()) return r;
      engine::Transform* t = r->transform().Find(rest.substr(root.size() + 1));
      // The first root of that name decides: if the child is not under it, later roots of the same
      // name are not tried.
      return t ? &t->gameObject() : nullptr;
    }
    return nullptr;
  }
  template <class T>
  static T* Find(const std::string& path) {
    engine::GameObject* g = Object(path);
    return g ? g->GetComponent<T>() : nullptr;
  }
};

// A canvas of one unit per pixel over the 800x600 screen.
inline const char* kCanvas = R"("components": [{"type": "Canvas", "fields": {"screenMatchMode": "ConstantPixelSize"}}])";

}  // namespace uitest
