#pragma once
// The widget layer in the frame: lays out the canvases, delivers pointer events
// (after input is sampled, before any Start or Update), then draws the canvases and
// runs the GUI pass after the 3D views.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic;

namespace Ui {
// Lays out every canvas for the current screen size (also done each frame).
void LayoutAll();
// Widgets under a screen point (pixels, bottom-left) that take the pointer, topmost first.
std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
// Whether a screen point lies on a widget that takes the pointer.
bool IsPointerOverUi(Vector2 screenPoint);
}  // namespace Ui

// Registers the widget components and the content checks of their bindings.
void RegisterUi();
// Adds the UI system to the frame; call after the render system and RegisterInput,
// so the events of the frame and the sampled input are there when widgets look.
void StartUi();

}  // namespace engine
