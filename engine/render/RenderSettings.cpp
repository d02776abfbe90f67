/*
 * Keeps one sky, ambient level and fog density for the whole process; an enabled component copies
 * its fields over them, and later setter calls replace them in turn.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
  std::shared_ptr<const SkyMaterial> sky = std::make_shared<SkyMaterial>();
  float ambient = 1.0f;
  float fog = 0.0004f;
};

// Built on the first call, so the defaults are in place before any use.
State& S() {
  static State s;
  return s;
}

}  // namespace

void RenderSettings::Describe(Describer& d) {
  d.Field("Skybox", Skybox);
  d.Field("AmbientIntensity", AmbientIntensity);
  d.Field("FogDensity", FogDensity);
}

void RenderSettings::OnEnable() {
  // With no sky named, the previous sky stays, though ambient and fog are still overwritten.
  if (!Skybox.empty()) SetSkybox(Skybox);
  S().ambient = AmbientIntensity;
  S().fog = FogDensity;
}

void RenderSettings::SetSkybox(const AssetRef& sky) {
  if (sky.empty()) return;
  std::string error;
  auto loaded = SkyMaterial::Load(sky.path, error);
  if (!loaded) {
    // A sky that cannot be read leaves the current one in place.
    Log::WarnOnce("sky " + sky.path, "sky: " + error);
    return;
  }
  S().sky = std::move(loaded);
}

void RenderSettings::SetSkybox(std::shared_ptr<const SkyMaterial> sky) {
  // Ignoring null keeps skybox() from ever returning null.
  if (sky) S().sky = std::move(sky);
}

// The returned pointer shares ownership, so a sky swapped out meanwhile lives until its holder
// lets go.
std::shared_ptr<const SkyMaterial> RenderSettings::skybox() { return S().sky; }
float RenderSettings::ambientIntensity() { return S().ambient; }
void RenderSettings::SetAmbientIntensity(float v) { S().ambient = v; }
float RenderSettings::fogDensity() { return S().fog; }
void RenderSettings::SetFogDensity(float v) { S().fog = v; }
void RenderSettings::Reset() { S() = State{}; }

}  // namespace engine
