#include "engine/render/Mesh.h"

#include "engine/core/Content.h"
#include "engine/render/ObjFile.h"
#include "engine/render/Window.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <map>

namespace engine {
namespace {

std::optional<MeshData> BuiltIn(std::string_view name) {
  const glm::vec4 white(1.0f);
  if (name == "Cube") return MeshBuilder::Box(glm::vec3(1.0f), white);
  if (name == "Sphere") {
    MeshData m = MeshBuilder::Icosphere(0.5f, 2, white);
    m.SmoothNormals();
    return m;
  }
  if (name == "Cylinder") return MeshBuilder::Cylinder(0.5f, 1.0f, 12, white);
  if (name == "Cone") return MeshBuilder::Cone(0.5f, 1.0f, 12, white);
  if (name == "Plane") return MeshBuilder::Plane(10.0f, 1, white);
  if (name == "Quad") return MeshBuilder::Plane(1.0f, 1, white);
  return std::nullopt;
}

}  // namespace

Mesh::Mesh(MeshData data)
    : data_(std::move(data)), indexCount_(data_.indices.size()), center_(data_.BoundsCenter()), radius_(data_.BoundsRadius()) {}

Mesh::Mesh(MeshData data, Remake remake) : Mesh(std::move(data)) { remake_ = std::move(remake); }

Mesh::~Mesh() {
  // Handles of a context that is gone died with it.
  if (vao_ && Window::Current() && generation_ == Window::ContextGeneration()) {
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
  }
}

// From the CPU copy, made again if it went.
bool Mesh::Upload() {
  if (vao_ && generation_ == Window::ContextGeneration()) return true;
  if (data_.indices.empty() && indexCount_ > 0) {
    std::optional<MeshData> again = remake_ && *remake_ ? (*remake_)() : std::nullopt;
    if (!again || again->indices.size() != indexCount_) return false;
    data_ = std::move(*again);
  }
  generation_ = Window::ContextGeneration();
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.vertices.size() * sizeof(Vertex)), data_.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.indices.size() * sizeof(std::uint32_t)), data_.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
  if (remake_) data_ = MeshData{};
  return true;
}

void Mesh::Draw() {
  if (!Upload()) return;
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount_), GL_UNSIGNED_INT, nullptr);
}

std::shared_ptr<Mesh> LoadMesh(std::string_view name, std::string& error) {
  static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  if (name.empty()) {
    error = "no mesh named";
    return nullptr;
  }
  auto make = [name = std::string(name)](std::string& error) {
    std::optional<MeshData> data = BuiltIn(name);
    return data ? data : ObjFile::Load(Content::Resolve(name), error);
  };
  std::optional<MeshData> data = make(error);
  if (!data) return nullptr;
  // The cache outlives a window: a later one reads the mesh again.
  auto mesh = std::make_shared<Mesh>(std::move(*data), [make] {
    std::string ignored;
    return make(ignored);
  });
  cache.emplace(std::string(name), mesh);
  return mesh;
}

}  // namespace engine
