#pragma once
// What the game needs to know about the screen beyond its size: its density, which
// way it is held and the part of it that no notch, rounded corner or home bar
// covers. A desktop run can simulate a phone's cut-outs to check a layout.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ScreenFacts {

enum class Orientation { Landscape, Portrait };

// Platforms that report no density are treated as this (a phone's baseline density).
constexpr float kFallbackDpi = 160.0f;

// Dots per inch as the platform reports them, or kFallbackDpi when it reports none.
float Dpi();
Orientation GetOrientation();
// In pixels, origin at the bottom-left like the pointer; the whole screen when
// nothing covers it.
Rect SafeArea();

// Cut-outs in pixels from each edge, as a phone backend reports them.
struct Insets {
  float left = 0, right = 0, top = 0, bottom = 0;
};
void SetPlatformInsets(const Insets& insets);
// The density the platform reports; 0 means none. Desktop runs ask the display.
void SetReportedDpi(float dpi);

// A simulated phone screen: "none", "notch", "punch-hole" or "rounded". It takes
// the place of the platform's insets. False, changing nothing, for another name.
bool Simulate(std::string_view model);
const std::vector<std::string>& SimulatedModels();
// No simulation, no reported insets or density (tests).
void Reset();

}  // namespace engine::ScreenFacts
