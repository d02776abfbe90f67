#pragma once
// The jet's crosshair and enemy markers: a fixed crosshair at the screen centre (one
// for the chase view, one for the cockpit) and a marker over every tagged object ahead
// within sight. Its cockpit camera list is what the player manager hands the camera rig.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Camera;
class Texture2D;
}  // namespace engine

namespace game {

class FlightSystem;

enum class NavMode : std::int32_t { Third = 0, Cockpit = 1, None = 2 };

class Indicator : public engine::Component {
  VORNAL_COMPONENT(Indicator)
 public:
  std::vector<std::string> TargetTag;  // a tag's index picks its picture
  std::vector<engine::AssetRef> NavTexture;
  engine::AssetRef Crosshair{"texture"};     // chase view
  engine::AssetRef Crosshair_in{"texture"};  // cockpit view
  engine::Vector2 CrosshairOffset;           // pixels, x right, y down
  engine::Vector2 CrosshairOffset_in;
  float DistanceSee = 800.0f;
  float Alpha = 0.7f;
  // Empty when alive: every camera on the jet and its active descendants.
  std::vector<engine::Ref<engine::Camera>> CockpitCamera;
  int PrimaryCameraIndex = 0;  // the entry that stands for the cockpit view
  bool Show = true;
  NavMode Mode = NavMode::Third;  // recomputed every frame, so not authored
  engine::Ref<game::FlightSystem> flight;
  engine::Ref<engine::Camera> CurrentCamera;  // projects the markers

  void Describe(engine::Describer& d) override;
  void Awake() override;
  void Update() override;
  void OnGUI() override;

  void DrawNavEnemy();
  void DrawTargetLockon(engine::GameObject& aimtarget, int type);

  // Content check: one marker picture per tag.
  static void Validate(engine::GameObject& g, std::vector<std::string>& errors);

 protected:
  // Draws `picture` at its own size, centred on the screen centre plus `offset`.
  static void DrawCrosshair(engine::Texture2D* picture, engine::Vector2 offset);
};

}  // namespace game
