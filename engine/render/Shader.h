#pragma once
// A GLSL program built from one vertex and one fragment file of engine/render/shaders,
// each preceded by the version line of the platform and common.glsl.
#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Shader {
 public:
  Shader() = default;
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  // Compiles and links; a failure is a fault of the build, reported in `error`.
  bool Build(std::string_view vertexFile, std::string_view fragmentFile, std::string& error);
  void Use() const;
  unsigned Id() const { return program_; }

  void Set(const char* name, int v);
  void Set(const char* name, float v);
  void Set(const char* name, const glm::vec3& v);
  void Set(const char* name, const glm::vec4& v);
  void Set(const char* name, const glm::mat3& v);
  void Set(const char* name, const glm::mat4& v);

 private:
  int Location(const char* name);

  unsigned program_ = 0;
  std::unordered_map<std::string, int> locations_;
};

// "#version 330 core" on desktops, "#version 300 es" with precisions on phones.
std::string_view ShaderVersionPrefix();

}  // namespace engine
