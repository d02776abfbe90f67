/*
 * Drives the registered systems and the World through one frame in a fixed order, and swaps scenes
 * near the end of it. RunFrame measures its parts as it goes, and a scene asked for with
 * SceneManager::LoadScene waits in pendingScene until the updates and destroys are done.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Built on first use, so a system can register at any point of startup. The list does not own its
// systems.
std::vector<System*>& Systems() {
  static std::vector<System*> systems;
  return systems;
}
bool quit = false;
bool headless = false;
std::string activeScene;
std::string pendingScene;
bool loadPending = false;
FrameTimes lastTimes;

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

template <class F>
void EachSystem(F&& f) {
  // Walks a copy, so a callback may add or remove systems. One removed during the walk is still
  // called in it, so it must stay alive until the walk ends.
  for (System* s : std::vector<System*>(Systems())) f(*s);
}
}  // namespace

void Engine::AddSystem(System* s) { Systems().push_back(s); }
void Engine::RemoveSystem(System* s) {
  auto& v = Systems();
  v.erase(std::remove(v.begin(), v.end(), s), v.end());
}

void Engine::RunFrame(float realDelta) {
  World& world = World::Get();
  FrameTimes times;
  const auto frameStart = Clock::now();
  Time::BeginFrame(realDelta);
  EachSystem([](System& s) { s.PollInput(); });

  world.FlushStarts();

  // Fixed steps from scaled time; none while the game is paused.
  while (Time::TakeFixedStep()) {
    Time::BeginFixedStep();
    world.RunFixedUpdate();
    const auto physicsStart = Clock::now();
    EachSystem([](System& s) { s.PhysicsStep(Time::fixedDeltaTime); });
    // Adds up, as a frame may run several fixed steps or none: two steps of 0.002 s give 0.004.
    times.physics += Seconds(physicsStart, Clock::now());
    Time::EndFixedStep();
    // What this step made starts now, so it takes part in the frame's next steps.
    world.FlushStarts();
  }

  world.FlushStarts();
  world.RunUpdate();
  EachSystem([](System& s) { s.AfterUpdate(); });

  Routines::Step();
  MainThread::RunPending();

  world.RunLateUpdate();
  world.ProcessDestroys();
  // Comes before rendering, so a newly loaded scene is drawn in this same frame.
  SceneManager::ProcessPendingLoad();

  const auto renderStart = Clock::now();
  // Logic is what remains: 0.010 s up to here with 0.003 s of physics gives 0.007.
  times.logic = Seconds(frameStart, renderStart) - times.physics;
  EachSystem([](System& s) { s.Render(); });
  EachSystem([](System& s) { s.Gui(); });
  const auto presentStart = Clock::now();
  times.render = Seconds(renderStart, presentStart);
  EachSystem([](System& s) { s.EndFrame(); });
  times.present = Seconds(presentStart, Clock::now());
  // Stored last, so a caller inside the frame still reads the previous frame's times.
  lastTimes = times;
}

const FrameTimes& Engine::LastFrameTimes() { return lastTimes; }

void Engine::DispatchEvent(const SDL_Event& e) {
  EachSystem([&](System& s) { s.OnEvent(e); });
}

void Engine::NotifyFocus(bool focused) {
  EachSystem([&](System& s) { s.FocusChanged(focused); });
}

void Engine::RequestQuit() { quit = true; }
bool Engine::QuitRequested() { return quit; }

void Engine::Shutdown() {
  // Shut down in reverse order of registration: the settings store saves last.
  auto systems = Systems();
  for (auto it = systems.rbegin(); it != systems.rend(); ++it) (*it)->Shutdown();
}

bool Engine::Headless() { return headless; }
void Engine::SetHeadless(bool on) { headless = on; }

void SceneManager::LoadScene(const std::string& name) {
  // A second request before the swap replaces the first.
  pendingScene = name;
  loadPending = true;
}

void SceneManager::LoadNow(const std::string& name) {
  World::Get().UnloadScene();
  EachSystem([](System& s) { s.SceneUnloaded(); });
  // Set before loading, so code that runs during the load already sees the new name.
  activeScene = name;
  Content::LoadScene(name);
  Log::Debugf("scene {} loaded", name);
}

const std::string& SceneManager::ActiveScene() { return activeScene; }

void SceneManager::ProcessPendingLoad() {
  if (!loadPending) return;
  // Cleared first, so a request made during the load is kept for the next frame and a load that
  // throws is not repeated.
  loadPending = false;
  LoadNow(pendingScene);
}

}  // namespace engine
