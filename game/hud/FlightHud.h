#pragma once
// Whether the flying HUD is up. The level flow puts it away for its panels (pause,
// level complete, game over); what the HUD draws in the GUI pass (crosshair, markers,
// radar, lock cue) goes with it, so nothing of the fight shows round a panel.
namespace game {

// False only while the live GameManager has its flying HUD hidden.
bool FlightHudShown();
// Drawing this frame (not headless) and the flying HUD is up.
bool FlightHudDrawing();

}  // namespace game
