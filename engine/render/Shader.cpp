/*
 * Turns GLSL text into a linked GL program and sets its uniforms by name. The shorter Build forms
 * lead to the longest one, which compiles both stages and links them. BuildOnFirstUse only stores
 * the request; Use and each Set, through Location, call Ready, which carries it out. Since
 * glUniform calls act on the program in use, Use has to come before Set. Building needs a current
 * GL context.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Window.h"

#include <epoxy/gl.h>
#include <utility>
#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

// "#version 330 core" on desktops, "#version 300 es" with precisions on phones.
std::string_view VersionPrefix() {
#ifdef VORNAL_GLES
  return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
  return "#version 330 core\n";
#endif
}

// Returns 0 with `error` filled on failure; on success the caller owns the shader object and must
// delete it.
GLuint Compile(GLenum stage, ShaderFiles files, std::string_view file, std::string_view defines, std::string& error) {
  std::string_view body = files(file);
  if (body.empty()) {
    error = "shader " + std::string(file) + " is not built in";
    return 0;
  }
  // GLSL wants #version ahead of other code, so the prefix leads. The defines follow, so both
  // common.glsl and the body can test them; an empty common.glsl adds nothing.
  std::string text = std::string(VersionPrefix()) + std::string(defines) + std::string(files("common.glsl")) + std::string(body);
  GLuint s = glCreateShader(stage);
  const char* src = text.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = "shader " + std::string(file) + ": " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

Shader::~Shader() {
  // A program of a context that is gone died with it.
  if (program_ && Window::Current() && context_ == Window::ContextGeneration()) glDeleteProgram(program_);
}

bool Shader::Build(std::string_view vertexFile, std::string_view fragmentFile, std::string& error) {
  return Build(ShaderSource, vertexFile, fragmentFile, error);
}

bool Shader::Build(ShaderFiles files, std::string_view vertexFile, std::string_view fragmentFile, std::string& error) {
  return Build(files, vertexFile, fragmentFile, {}, error);
}

bool Shader::Build(ShaderFiles files, std::string_view vertexFile, std::string_view fragmentFile, std::string_view defines,
                   std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, files, vertexFile, defines, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, files, fragmentFile, defines, error);
  if (!fs) {
    // The vertex shader is already compiled here and would leak on this early return.
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  // Remembered so the destructor deletes the program only in the context that made it; a later
  // context may reuse the same number.
  context_ = Window::ContextGeneration();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Shaders still attached are only marked for deletion here and go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    error = "shaders " + std::string(vertexFile) + " + " + std::string(fragmentFile) + ": " + log;
    glDeleteProgram(program_);
    // Zero makes Ready report failure and keeps the destructor from deleting the program twice.
    program_ = 0;
    return false;
  }
  return true;
}

void Shader::BuildOnFirstUse(ShaderFiles files, std::string_view vertexFile, std::string_view fragmentFile,
                             std::string_view defines) {
  // Only views are kept, so the names and defines must stay alive until the first use.
  deferred_ = {files, vertexFile, fragmentFile, defines};
}

bool Shader::Ready() {
  if (!deferred_.files) return program_ != 0;
  // The request is cleared before building, so a failed one is logged once and not compiled again
  // at every Use or Set.
  Deferred d = std::exchange(deferred_, {});
  std::string error;
  if (!Build(d.files, d.vertexFile, d.fragmentFile, d.defines, error)) Log::Error(error);
  return program_ != 0;
}

void Shader::Use() {
  Ready();
  glUseProgram(program_);
}

int Shader::Location(const char* name) {
  Ready();
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  // A name the program lacks gives -1, which is cached too; glUniform calls ignore that location.
  int loc = glGetUniformLocation(program_, name);
  locations_.emplace(name, loc);
  return loc;
}

void Shader::Set(const char* name, int v) { glUniform1i(Location(name), v); }
void Shader::Set(const char* name, float v) { glUniform1f(Location(name), v); }
void Shader::Set(const char* name, const glm::vec2& v) { glUniform2fv(Location(name), 1, glm::value_ptr(v)); }
void Shader::Set(const char* name, const glm::vec3& v) { glUniform3fv(Location(name), 1, glm::value_ptr(v)); }
void Shader::Set(const char* name, const glm::vec4& v) { glUniform4fv(Location(name), 1, glm::value_ptr(v)); }
void Shader::Set(const char* name, const glm::mat3& v) { glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(v)); }
void Shader::Set(const char* name, const glm::mat4& v) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(v)); }

}  // namespace engine
