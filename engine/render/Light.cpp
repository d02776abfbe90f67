/*
 * Keeps the enabled lights in a shared list, from which sun picks the front one.
 */
#include "engine/render/Light.h"

#include "engine/render/EnabledList.h"

namespace engine {
namespace {

EnabledList<Light>& Enabled() {
  static EnabledList<Light> lights;
  return lights;
}

}  // namespace

void Light::Describe(Describer& d) {
  d.Field("Color", Color);
  d.Field("Intensity", Intensity);
}

void Light::OnEnable() { Enabled().Add(this); }
void Light::OnDisable() { Enabled().Remove(this); }
Light::~Light() { Enabled().Remove(this); }

Light* Light::sun() {
  const auto& lights = Enabled().items();
  // The front is the light enabled longest ago; switching it off and on again moves it to the
  // back.
  return lights.empty() ? nullptr : lights.front();
}

}  // namespace engine
