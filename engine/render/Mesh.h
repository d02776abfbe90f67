#pragma once
// A mesh ready to draw: its GL buffers, made on the first draw from the CPU copy.
#include "engine/render/MeshData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Mesh {
 public:
  // Makes the CPU copy again for a later GL context, once the first one's buffers have gone.
  using Remake = std::function<std::optional<MeshData>()>;

  // Keeps the CPU copy for the mesh's life.
  explicit Mesh(MeshData data);
  // Lets the CPU copy go once the GL buffers hold it (on a software GL they are in memory
  // too): a later GL context gets its buffers from `remake`. Without one the mesh draws
  // nothing there, and its owner makes a new one (Terrain does).
  Mesh(MeshData data, Remake remake);
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  // The CPU copy; empty once uploaded, for a mesh that lets it go.
  const MeshData& Data() const { return data_; }
  int TriangleCount() const { return static_cast<int>(indexCount_ / 3); }
  glm::vec3 BoundsCenter() const { return center_; }
  float BoundsRadius() const { return radius_; }
  // Needs the GL context; uploads the buffers the first time.
  void Draw();
  // Indices first .. first + count; a count of 0 draws them all.
  void Draw(std::uint32_t first, std::uint32_t count);
  // Makes the GL buffers for the current context now, if not yet made (needs the GL
  // context), so one of many meshes built at once lets its copy go before the next is
  // built. False when there is nothing to make them from.
  bool Upload();

 private:

  MeshData data_;
  std::optional<Remake> remake_;  // set: the copy goes once uploaded
  std::size_t indexCount_;
  glm::vec3 center_;
  float radius_;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  unsigned generation_ = 0;  // the GL context the buffers belong to
};

// Meshes by name, loaded once: the built-in shapes "Cube", "Sphere", "Cylinder",
// "Cone", "Plane", "Quad" (unit sized, white), or an OBJ file under the content folder
// ("meshes/Falcon.obj"). Returns null and a one-line reason for a bad name or file.
std::shared_ptr<Mesh> LoadMesh(std::string_view name, std::string& error);
// A built-in mesh or a file that is there, without reading it; `error` says why not.
bool MeshFound(std::string_view name, std::string& error);

}  // namespace engine
