/*
 * Holds what is needed to draw one mesh and keeps a shared list of the enabled renderers. The mesh
 * is loaded on the first call to mesh() after its path changes, not when the field is set.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

EnabledList<MeshRenderer>& Enabled() {
  static EnabledList<MeshRenderer> renderers;
  return renderers;
}

}  // namespace

void MeshRenderer::Describe(Describer& d) {
  d.Field("Mesh", Mesh);
  d.Field("Color", Color);
  d.Field("Shading", Shading);
  d.Field("Emission", Emission);
}

void MeshRenderer::OnEnable() { Enabled().Add(this); }
void MeshRenderer::OnDisable() { Enabled().Remove(this); }
MeshRenderer::~MeshRenderer() { Enabled().Remove(this); }

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() { return Enabled().items(); }

engine::Material MeshRenderer::material() const {
  engine::Material m;
  m.color = glm::vec4(Color.r, Color.g, Color.b, Color.a);
  // Any text other than "Smooth" means flat.
  m.shading = Shading == "Smooth" ? engine::Shading::Smooth : engine::Shading::Flat;
  m.emission = glm::vec3(Emission.r, Emission.g, Emission.b);
  return m;
}

engine::Mesh* MeshRenderer::mesh() {
  if (Mesh.path != loadedPath_) {
    // Noted before loading, so a path that fails isn't tried again until it changes.
    loadedPath_ = Mesh.path;
    loaded_.reset();
    if (!Mesh.path.empty()) {
      std::string error;
      loaded_ = LoadMesh(Mesh.path, error);
      if (!loaded_) Log::WarnOnce("mesh " + Mesh.path, gameObject().Path() + ": MeshRenderer: " + error);
    }
  }
  return loaded_.get();
}

void MeshRenderer::SetMesh(std::shared_ptr<engine::Mesh> mesh) {
  loaded_ = std::move(mesh);
  // Taking the current path as loaded stops mesh() from replacing the given mesh; a later path
  // change still does.
  loadedPath_ = Mesh.path;
}

}  // namespace engine
