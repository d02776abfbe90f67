#pragma once
// Picture quality presets. A software renderer (no GPU driver) starts on low, a real
// GPU on high; the --quality flag or the stored setting overrides the choice.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Quality { Low, Medium, High };

// What a preset changes in the picture.
struct QualitySettings {
  int samples = 4;               // multisampling of the 3D views (smooth edges)
  bool vertexLighting = false;   // light at the corners of faces, not per pixel
  float terrainDetail = 1.0f;    // how far the ground keeps its full detail, as a share of the default
};

QualitySettings SettingsOf(Quality q);
const char* QualityName(Quality q);
// "low", "medium" or "high"; "auto" and anything else give nothing.
std::optional<Quality> ParseQuality(std::string_view text);
// The preset for a GL driver by the renderer name it reports (GL_RENDERER).
Quality AutomaticQuality(std::string_view glRenderer);

// The settings key of the player's choice: "auto", "low", "medium" or "high".
inline constexpr const char* kQualityKey = "GraphicsQuality";

}  // namespace engine
