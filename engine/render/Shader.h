#pragma once
// A GLSL program built from one vertex and one fragment file of a module's shaders
// folder, each preceded by the version line of the platform and that folder's
// common.glsl, where it has one.
#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// A module's embedded shader files by name ("mesh.vert"), empty for an unknown one.
using ShaderFiles = std::string_view (*)(std::string_view name);

class Shader {
 public:
  Shader() = default;
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  // Compiles and links; a failure is a fault of the build, reported in `error`.
  // Without `files`, the render module's own shaders.
  bool Build(std::string_view vertexFile, std::string_view fragmentFile, std::string& error);
  bool Build(ShaderFiles files, std::string_view vertexFile, std::string_view fragmentFile, std::string& error);
  // With lines such as "#define VERTEX_LIGHTING\n" placed before common.glsl.
  bool Build(ShaderFiles files, std::string_view vertexFile, std::string_view fragmentFile, std::string_view defines,
             std::string& error);
  void Use() const;
  unsigned Id() const { return program_; }

  void Set(const char* name, int v);
  void Set(const char* name, float v);
  void Set(const char* name, const glm::vec2& v);
  void Set(const char* name, const glm::vec3& v);
  void Set(const char* name, const glm::vec4& v);
  void Set(const char* name, const glm::mat3& v);
  void Set(const char* name, const glm::mat4& v);

 private:
  int Location(const char* name);

  unsigned program_ = 0;
  unsigned context_ = 0;  // the GL context the program belongs to
  std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
