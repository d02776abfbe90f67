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
  // Keeps the files to build from on first use (Use, a uniform or Ready), so a program
  // that is not drawn with yet costs nothing: the software driver takes long to compile.
  // A failure then is logged and the program draws nothing.
  void BuildOnFirstUse(ShaderFiles files, std::string_view vertexFile, std::string_view fragmentFile,
                       std::string_view defines = {});
  // Builds a program kept for first use now; false when it failed.
  bool Ready();
  void Use();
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

  struct Deferred {
    ShaderFiles files = nullptr;
    std::string_view vertexFile, fragmentFile, defines;
  };
  Deferred deferred_;  // files == nullptr: nothing waits
  unsigned program_ = 0;
  unsigned context_ = 0;  // the GL context the program belongs to
  std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
