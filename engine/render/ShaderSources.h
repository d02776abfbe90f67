#pragma once
// The renderer's GLSL bodies, built into the program from engine/render/shaders.
#include <string_view>

namespace engine {

// The text of one shader file ("mesh.vert", "common.glsl"...), empty if unknown.
std::string_view ShaderSource(std::string_view name);

}  // namespace engine
