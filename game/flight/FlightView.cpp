/*
 * Runs a chase camera together with a cyclic list of views in which the rig is an entry like the
 * others. Physics steps move the rig whichever view is on, so it is already in place when its turn
 * comes. Switching turns the listed views off before turning one on, camera and audio listener
 * together, and the frame update falls back to the rig when no listed camera is enabled.
 */
#include "game/flight/FlightView.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/level/LevelManager.h"

namespace game {

using engine::Mathf::Clamp01;
using engine::Vector3;

void FlightView::Describe(engine::Describer& d) {
  d.Field("Target", Target);
  d.Field("Cameras", Cameras);
  d.Field("FollowSpeedMult", FollowSpeedMult);
  d.Field("TurnSpeedMult", TurnSpeedMult);
  d.Field("Offset", Offset);
  d.Op("SwitchCameras", this, &FlightView::SwitchCameras);
}

// Joining the list in Awake puts the rig ahead of the cockpit cameras, which PlayerManager adds in
// Start.
void FlightView::Awake() { AddCamera(&gameObject()); }

// The level setup starts before everything else in its scene, so its jet is chosen by now.
void FlightView::Start() {
  if (LevelManager::_instance) Target = LevelManager::_instance->Player;
}

void FlightView::Validate(engine::GameObject& g, std::vector<std::string>& errors) {
  for (FlightView* rig : g.GetComponents<FlightView>()) {
    const std::string path = g.Path();
    if (!g.GetComponent<engine::Camera>()) errors.push_back(path + ": FlightView: the rig's object has no Camera");
    for (std::size_t i = 0; i < rig->Cameras.size(); ++i)
      if (rig->Cameras[i] && !rig->Cameras[i]->GetComponent<engine::Camera>())
        errors.push_back(path + ": FlightView.Cameras[" + std::to_string(i) + "]: " + rig->Cameras[i]->Path() +
                         " has no Camera");
  }
}

void FlightView::AddCamera(engine::Ref<engine::GameObject> cam) { Cameras.push_back(cam); }

void FlightView::SetView(engine::GameObject& g, bool on) {
  if (auto* cam = g.GetComponent<engine::Camera>()) cam->SetEnabled(on);
  if (auto* listener = g.GetComponent<engine::AudioListener>()) listener->SetEnabled(on);
}

void FlightView::SwitchCameras() {
  indexCamera += 1;
  if (indexCamera >= static_cast<int>(Cameras.size())) indexCamera = 0;
  for (auto& entry : Cameras)
    if (entry) SetView(*entry, false);
  // An empty slot leaves the listed views off; Update then turns the rig on while indexCamera
  // stays at that slot.
  if (indexCamera < static_cast<int>(Cameras.size()) && Cameras[indexCamera]) SetView(*Cameras[indexCamera], true);
}

void FlightView::FixedUpdate() {
  if (!Target) return;
  float dt = engine::Time::deltaTime();
  engine::Transform& target = Target->transform();
  engine::Transform& rig = transform();

  Vector3 lookAt = target.position() + target.forward() * Offset.x;
  // The aim is taken from where the rig stands before this step moves it.
  rig.SetRotation(engine::Quaternion::LookRotation(lookAt - rig.position()));

  // With the default Offset this is half a unit up and one back, which the factor of 10 below
  // turns into a goal 5 above and 10 behind the target.
  Vector3 desired = target.up() * Offset.y - target.forward();
  positionTargetUp = positionTargetUp + (desired - positionTargetUp) * Clamp01(dt * TurnSpeedMult);
  Vector3 goal = target.position() + positionTargetUp * Offset.z;
  float distance = Vector3::Distance(rig.position(), goal);
  // The gain grows with distance: at the default 0.5 and a 0.02 s step, a gap of 20 closes by a
  // fifth (4 units) but a gap of 10 by a tenth (1 unit). The clamp keeps the rig from passing the
  // goal.
  rig.SetPosition(rig.position() + (goal - rig.position()) * Clamp01(dt * distance * FollowSpeedMult));
}

// A view must always be on: when none of the listed ones is, the rig's own comes back.
void FlightView::Update() {
  for (auto& entry : Cameras) {
    if (!entry) continue;
    auto* cam = entry->GetComponent<engine::Camera>();
    if (cam && cam->enabled()) return;
  }
  SetView(gameObject(), true);
}

}  // namespace game
