#pragma once
// The widget layer's GLSL bodies, built into the program from engine/ui/shaders.
#include <string_view>

namespace engine {

// The text of one shader file ("ui.vert"...), empty if unknown.
std::string_view UiShaderSource(std::string_view name);

}  // namespace engine
