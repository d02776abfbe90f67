#include "engine/services/ScreenFacts.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/render/Screen.h"

namespace engine::ScreenFacts {
namespace {

// Each edge's cut-out as a share of the screen's long (sides) or short (top, bottom)
// extent, for a phone held in landscape; a portrait screen turns them a quarter.
struct Model {
  const char* name;
  float side1, side2, bottom;  // left and right in landscape; top and bottom in portrait
};
constexpr Model kModels[] = {
    {"none", 0, 0, 0},
    {"notch", 0.054f, 0.054f, 0.056f},  // a notch on one side, kept clear on both, and a home bar
    {"punch-hole", 0.035f, 0.0f, 0.0f},
    {"rounded", 0.02f, 0.02f, 0.02f},
};

std::optional<Model> simulated;
Insets platformInsets;
std::optional<float> reportedDpi;

Insets Current(float w, float h) {
  if (!simulated) return platformInsets;
  const Model& m = *simulated;
  if (w >= h) return {m.side1 * w, m.side2 * w, 0, m.bottom * h};
  return {0, 0, m.side1 * h, m.bottom * h};
}

float DisplayDpi() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
  float ddpi = 0;
  return SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 ? ddpi : 0;
}

}  // namespace

float Dpi() {
  float dpi = reportedDpi ? *reportedDpi : DisplayDpi();
  return dpi > 0 ? dpi : kFallbackDpi;
}

Orientation GetOrientation() {
  return Screen::width() >= Screen::height() ? Orientation::Landscape : Orientation::Portrait;
}

Rect SafeArea() {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  Insets in = Current(w, h);
  float left = std::clamp(in.left, 0.0f, w), right = std::clamp(in.right, 0.0f, w - left);
  float bottom = std::clamp(in.bottom, 0.0f, h), top = std::clamp(in.top, 0.0f, h - bottom);
  return {left, bottom, w - left - right, h - bottom - top};
}

void SetPlatformInsets(const Insets& insets) { platformInsets = insets; }
void SetReportedDpi(float dpi) { reportedDpi = dpi; }

bool Simulate(std::string_view model) {
  for (const Model& m : kModels)
    if (model == m.name) {
      simulated = m;
      if (model == "none") simulated.reset();
      return true;
    }
  return false;
}

const std::vector<std::string>& SimulatedModels() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Model& m : kModels) out.emplace_back(m.name);
    return out;
  }();
  return names;
}

void Reset() {
  simulated.reset();
  platformInsets = {};
  reportedDpi.reset();
}

}  // namespace engine::ScreenFacts
