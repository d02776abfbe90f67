/*
 * Makes meshes from built-in shapes or OBJ files, moves them into GL buffers and draws them.
 * LoadMesh caches each mesh by name and gives it a function that can build its data again. Draw
 * calls Upload, which packs the vertices into a compact GPU layout and, for such a mesh, then
 * drops the CPU copy. The window's context generation ties the buffers to one GL context, so a
 * mesh that outlives its window is uploaded afresh in the next.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Content.h"
#include "engine/render/ObjFile.h"
#include "engine/render/Window.h"

#include <epoxy/gl.h>

#include <glm/gtc/packing.hpp>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>
#include <map>
#include <set>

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

// What the GL reads a corner as: its colour already linear, in half floats, so no
// vertex of any frame converts it again (the conversion of a product is the product of
// the conversions, so the material's colour is converted once a draw).
struct GpuVertex {
  // Field order and types must match the attribute pointers set in Upload.
  glm::vec3 position;
  glm::vec3 normal;
  std::array<std::uint16_t, 4> color;  // linear red, green, blue, and opacity
};

const std::array<std::uint16_t, 256>& LinearHalves() {
  static const std::array<std::uint16_t, 256> table = [] {
    std::array<std::uint16_t, 256> t{};
    // Display to linear with a 2.2 power: byte 128 becomes about 0.22. Having just 256 possible
    // inputs makes a table enough.
    for (int i = 0; i < 256; ++i) t[i] = glm::packHalf1x16(std::pow(static_cast<float>(i) / 255.0f, 2.2f));
    return t;
  }();
  return table;
}

std::vector<GpuVertex> ForGl(const std::vector<Vertex>& vertices) {
  const auto& linear = LinearHalves();
  std::vector<GpuVertex> out(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    // Packed with red in the lowest byte and opacity in the highest. Opacity is a plain fraction,
    // so it skips the table.
    const std::uint32_t c = vertices[i].color;
    out[i] = {vertices[i].position, vertices[i].normal,
              {linear[c & 0xFF], linear[(c >> 8) & 0xFF], linear[(c >> 16) & 0xFF],
               glm::packHalf1x16(static_cast<float>(c >> 24) / 255.0f)}};
  }
  return out;
}

}  // namespace

// The count and bounds read data_, not the moved-from parameter, which relies on data_ being
// declared before them. They stay valid after the CPU copy goes.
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
  // A generation mismatch means the handles belong to an earlier context; they are overwritten
  // below without being deleted.
  if (vao_ && generation_ == Window::ContextGeneration()) return true;
  // No indices but a non-zero count means the copy was dropped after an earlier upload.
  if (data_.indices.empty() && indexCount_ > 0) {
    std::optional<MeshData> again = remake_ && *remake_ ? (*remake_)() : std::nullopt;
    // A file changed since the first load could give another index count, which would no longer
    // fit indexCount_ or the ranges callers pass to Draw, so it is refused and nothing is drawn.
    if (!again || again->indices.size() != indexCount_) return false;
    data_ = std::move(*again);
  }
  generation_ = Window::ContextGeneration();
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  // Bound before the buffers because the vertex array records the index buffer binding and the
  // attribute layout, so Draw needs to bind just this.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const std::vector<GpuVertex> vertices = ForGl(data_.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.indices.size() * sizeof(std::uint32_t)), data_.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_HALF_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, color)));
  if (remake_) data_ = MeshData{};
  return true;
}

void Mesh::Draw() { Draw(0, 0); }

void Mesh::Draw(std::uint32_t first, std::uint32_t count) {
  if (!Upload()) return;
  // A count of 0 means everything from first on: first 300 of 900 indices draws the remaining 600.
  if (count == 0) count = static_cast<std::uint32_t>(indexCount_) - first;
  glBindVertexArray(vao_);
  // GL takes the start as a byte offset into the bound index buffer, so index 300 becomes 1200.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
}

bool MeshFound(std::string_view name, std::string& error) {
  for (std::string_view builtIn : {"Cube", "Sphere", "Cylinder", "Cone", "Plane", "Quad"})
    if (name == builtIn) return true;
  // A scene names the same few meshes hundreds of times; each file is looked for once.
  static std::set<std::string, std::less<>> found;
  std::filesystem::path file = Content::Resolve(std::string(name));
  if (found.contains(file.string())) return true;
  if (std::error_code ec; name.empty() || !std::filesystem::is_regular_file(file, ec)) {
    error = name.empty() ? "no mesh named" : file.string() + ": cannot be read";
    return false;
  }
  // Only successes are remembered, so a file that appears later is still found.
  found.insert(file.string());
  return true;
}

std::shared_ptr<Mesh> LoadMesh(std::string_view name, std::string& error) {
  static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> cache;
  // Repeated names share one mesh. Failures are not cached, so a bad name is tried again on each
  // call.
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  if (name.empty()) {
    error = "no mesh named";
    return nullptr;
  }
  // Holds its own copy of the name, since the mesh keeps this function long after the caller's
  // view may have gone.
  auto make = [name = std::string(name)](std::string& error) {
    std::optional<MeshData> data = BuiltIn(name);
    return data ? data : ObjFile::Load(Content::Resolve(name), error);
  };
  std::optional<MeshData> data = make(error);
  if (!data) return nullptr;
  // The cache outlives a window: a later one reads the mesh again.
  auto mesh = std::make_shared<Mesh>(std::move(*data), [make] {
    // A failed rebuild has nobody to report to: Upload just returns false.
    std::string ignored;
    return make(ignored);
  });
  cache.emplace(std::string(name), mesh);
  return mesh;
}

}  // namespace engine
