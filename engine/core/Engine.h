#pragma once
// The frame loop and the scene manager. Modules (input, physics, render, UI,
// audio, settings) plug into the frame as systems, so the core knows none of them.
#include <string>

union SDL_Event;

namespace engine {

class System {
 public:
  virtual ~System() = default;
  virtual void OnEvent(const SDL_Event&) {}
  // 1. Input for this frame.
  virtual void PollInput() {}
  // 3. Inside each fixed step, after every FixedUpdate.
  virtual void PhysicsStep(float dt) {}
  // After Update, before routines.
  virtual void AfterUpdate() {}
  // 7. Draw the 3D views, then the GUI and widgets.
  virtual void Render() {}
  virtual void Gui() {}
  // 8. End of frame (settings flush, present).
  virtual void EndFrame() {}
  virtual void FocusChanged(bool focused) {}
  virtual void SceneUnloaded() {}
  virtual void Shutdown() {}
};

// Where a frame's time went, in seconds of the real clock.
struct FrameTimes {
  double logic = 0.0;    // input, starts, updates, routines, destroys, scene loads
  double physics = 0.0;  // the physics steps inside the fixed steps
  double render = 0.0;   // the 3D views, the GUI pass and the widgets
  double present = 0.0;  // finishing the frame and handing it to the window, settings flush
  double Total() const { return logic + physics + render + present; }
};

namespace Engine {
void AddSystem(System* s);
void RemoveSystem(System* s);
void RunFrame(float realDelta);
// The split of the last finished frame.
const FrameTimes& LastFrameTimes();
void DispatchEvent(const SDL_Event& e);
void NotifyFocus(bool focused);
void RequestQuit();
bool QuitRequested();
void Shutdown();
// No window, GL or sound device; fixed frame time.
bool Headless();
void SetHeadless(bool on);
}  // namespace Engine

namespace SceneManager {
// Swaps the scene at the end of the frame.
void LoadScene(const std::string& name);
// Loads at once (the first scene, tests).
void LoadNow(const std::string& name);
const std::string& ActiveScene();
void ProcessPendingLoad();
}  // namespace SceneManager

}  // namespace engine
