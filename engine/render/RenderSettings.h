#pragma once
// The scene's sky, ambient light and fog. A scene carries one RenderSettings object;
// the game swaps the sky at run time with SetSkybox, which takes effect at once.
#include "engine/core/Object.h"
#include "engine/render/SkyMaterial.h"

#include <memory>

namespace engine {

class RenderSettings : public Component {
  VORNAL_COMPONENT(RenderSettings)
 public:
  AssetRef Skybox{"sky"};          // a sky file, e.g. "skies/Day.json"
  float AmbientIntensity = 1.0f;
  float FogDensity = 0.0004f;      // per unit of distance; 0 turns fog off

  void Describe(Describer& d) override;
  // The scene's values become the scene-wide ones.
  void OnEnable() override;

  // Scene-wide settings, read by the renderer every frame.
  static void SetSkybox(const AssetRef& sky);
  static void SetSkybox(std::shared_ptr<const SkyMaterial> sky);
  static std::shared_ptr<const SkyMaterial> skybox();  // never null: a default sky
  static float ambientIntensity();
  static void SetAmbientIntensity(float v);
  static float fogDensity();
  static void SetFogDensity(float v);
  // Back to the defaults (a new scene without settings of its own).
  static void Reset();
};

}  // namespace engine
