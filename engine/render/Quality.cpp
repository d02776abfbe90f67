/*
 * Maps each picture preset to its settings and its text name, and picks a preset from the GL
 * renderer name. Nothing here keeps state. Parsing compares against the printed names, so a name
 * that is written out always reads back as the same preset.
 */
#include "engine/render/Quality.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

QualitySettings SettingsOf(Quality q) {
  switch (q) {
    case Quality::Low:
      return {1, true, 0.6f};
    case Quality::Medium:
      return {1, false, 0.8f};
    case Quality::High:
      break;
  }
  // High and a value outside the enum both end up here.
  return {4, false, 1.0f};
}

const char* QualityName(Quality q) {
  switch (q) {
    case Quality::Low:
      return "low";
    case Quality::Medium:
      return "medium";
    case Quality::High:
      break;
  }
  return "high";
}

std::optional<Quality> ParseQuality(std::string_view text) {
  for (Quality q : {Quality::Low, Quality::Medium, Quality::High})
    if (text == QualityName(q)) return q;
  return std::nullopt;
}

Quality AutomaticQuality(std::string_view glRenderer) {
  std::string name(glRenderer);
  // The list below is in lower case, so "SwiftShader" has to become "swiftshader" to match and
  // give Low.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Mesa's CPU renderers and other software fallbacks.
  constexpr std::array software = {"llvmpipe", "softpipe", "software", "swrast", "swiftshader", "lavapipe"};
  for (const char* s : software)
    if (name.find(s) != std::string::npos) return Quality::Low;
  return Quality::High;
}

}  // namespace engine
