#pragma once
// A mesh ready to draw: the CPU copy plus its GL buffers, made on the first draw.
#include "engine/render/MeshData.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Mesh {
 public:
  explicit Mesh(MeshData data);
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const MeshData& Data() const { return data_; }
  int TriangleCount() const { return data_.TriangleCount(); }
  glm::vec3 BoundsCenter() const { return center_; }
  float BoundsRadius() const { return radius_; }
  // Needs the GL context; uploads the buffers the first time.
  void Draw();

 private:
  MeshData data_;
  glm::vec3 center_;
  float radius_;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  unsigned generation_ = 0;  // the GL context the buffers belong to
};

// Meshes by name, loaded once: the built-in shapes "Cube", "Sphere", "Cylinder",
// "Cone", "Plane", "Quad" (unit sized, white), or an OBJ file under the content folder
// ("meshes/Falcon.obj"). Returns null and a one-line reason for a bad name or file.
std::shared_ptr<Mesh> LoadMesh(std::string_view name, std::string& error);

}  // namespace engine
