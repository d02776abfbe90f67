#pragma once
// The widget layer in the frame: lays out the canvases, delivers pointer events
// (after input is sampled, before any Start or Update), then draws the canvases and
// runs the GUI pass after the 3D views.
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

namespace Ui {
// Whether a screen point (pixels, bottom-left) lies on a widget that takes the
// pointer, among those the frame last gathered and laid out (the ones pointer events go to).
bool IsPointerOverUi(Vector2 screenPoint);
// Draw calls the widgets and the GUI pass took in the last frame drawn.
int LastDrawCalls();
}  // namespace Ui

// Registers the widget components and the content checks of their bindings.
void RegisterUi();
// Adds the UI system to the frame; call after the render system and RegisterInput,
// so the events of the frame and the sampled input are there when widgets look.
void StartUi();

}  // namespace engine
