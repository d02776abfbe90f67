#pragma once
// The render module: the window (or offscreen surface), the renderer and their place
// in the frame. Render the 3D views in the frame's render step; the GUI and widget
// layers then draw over them in the GUI step, into the same frame.
#include "engine/render/Quality.h"
#include "engine/render/Renderer.h"

#include <optional>
#include <string>

namespace engine {

class Window;

struct RenderOptions {
  bool headless = false;    // no window and no GL; cameras still take their turns
  bool offscreen = false;   // real frames, no display
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  int fps = 60;             // frame cap where vsync is not offered
  int samples = 4;          // multisampling, smoothing edges (offscreen frames too), unless a preset is chosen
  std::optional<Quality> quality;  // a preset; empty: chosen by the GL driver (software: low, GPU: high)
  std::string screenshot;   // a PNG of the last frame is wanted (headless runs refuse it)
};

namespace Render {

// Opens the window and adds the render system to the frame loop. On failure returns
// false with a one-line reason for the player.
bool Init(const RenderOptions& options, std::string& error);
void Shutdown();
bool Initialised();

// Null in headless runs.
Window* window();
Renderer* renderer();
// What the last frame drew.
RenderStats Stats();
// The picture preset in use, and a change of it from the next frame on (the settings
// panel); empty chooses by the GL driver again.
Quality quality();
void SetQuality(std::optional<Quality> preset);
// Writes the last finished frame as PNG.
bool SaveScreenshot(const std::string& file, std::string& error);
// The names of the engine's render components, and the checks of meshes and skies.
void RegisterComponents();

}  // namespace Render
}  // namespace engine
