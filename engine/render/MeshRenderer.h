#pragma once
// Draws a mesh at its object's place with one material.
#include "engine/core/Object.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace engine {

class Mesh;

class MeshRenderer : public Component {
  VORNAL_COMPONENT(MeshRenderer)
 public:
  AssetRef Mesh{"mesh"};               // built-in shape or OBJ file under content/
  engine::Color Color{1, 1, 1, 1};     // tints the mesh's colours; alpha < 1 is see-through
  std::string Shading = "Flat";        // "Flat" (faceted) or "Smooth"
  engine::Color Emission{0, 0, 0, 1};  // glows this colour, unlit

  void Describe(Describer& d) override;
  void OnEnable() override;
  void OnDisable() override;
  ~MeshRenderer() override;

  engine::Material material() const;
  // The loaded mesh; null when none is set or it cannot be loaded (said once in the log).
  engine::Mesh* mesh();
  void SetMesh(std::shared_ptr<engine::Mesh> mesh);

  // Those enabled on active objects, in the order they were enabled.
  static const std::vector<MeshRenderer*>& enabledRenderers();

 private:
  std::shared_ptr<engine::Mesh> loaded_;
  std::string loadedPath_;
};

}  // namespace engine
