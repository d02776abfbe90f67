#pragma once
// The camera rig on the chase camera: chases the player's jet each physics step and
// owns the list of switchable views (authored cameras, the rig itself, then the
// cockpit cameras the player's jet adds).
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace game {

class FlightView : public engine::Component {
  VORNAL_COMPONENT(FlightView)
 public:
  engine::Ref<engine::GameObject> Target;
  std::vector<engine::Ref<engine::GameObject>> Cameras;
  float FollowSpeedMult = 0.5f;  // catch-up gain, times the distance to the goal
  float TurnSpeedMult = 5.0f;    // smoothing of the offset direction, per second

 private:
  int indexCamera = 0;

 public:
  // x: look-ahead along the target's nose; y: height factor along its up; z: follow distance.
  engine::Vector3 Offset{10.0f, 0.5f, 10.0f};

 private:
  engine::Vector3 positionTargetUp;  // smoothed offset direction, not normalised

 public:
  void Describe(engine::Describer& d) override;
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  // Content check: the rig and every listed view carry a camera.
  static void Validate(engine::GameObject& g, std::vector<std::string>& errors);

  void AddCamera(engine::Ref<engine::GameObject> cam);
  void SwitchCameras();
  int currentIndex() const { return indexCamera; }

 private:
  static void SetView(engine::GameObject& g, bool on);
};

}  // namespace game
