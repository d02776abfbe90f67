#include "engine/render/Light.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Light*>& Enabled() {
  static std::vector<Light*> lights;
  return lights;
}

void Forget(Light* l) { std::erase(Enabled(), l); }

}  // namespace

void Light::Describe(Describer& d) {
  d.Field("Color", Color);
  d.Field("Intensity", Intensity);
}

void Light::OnEnable() {
  Forget(this);
  Enabled().push_back(this);
}

void Light::OnDisable() { Forget(this); }
Light::~Light() { Forget(this); }

Light* Light::sun() {
  for (Light* l : Enabled())
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}

}  // namespace engine
