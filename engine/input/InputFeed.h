#pragma once
// What the platform backend (SDL events, gamepads, sensors) reports to the input
// state between frames. Positions are pixels with the origin at the bottom-left.
#include <optional>

#include "engine/core/Math.h"

namespace engine::InputFeed {

void Key(int keycode, bool down);
void MouseMove(Vector2 position);
void MouseButton(int button, bool down);
// A finger went down, moved or lifted.
void TouchDown(long long fingerId, Vector2 position);
void TouchMove(long long fingerId, Vector2 position);
void TouchUp(long long fingerId, Vector2 position);
// The first gamepad's left stick (x right, y up, each in [-1, 1]), fire buttons ("Fire1")
// and shoulder buttons ("Fire2").
void Gamepad(Vector2 stick, bool fire, bool fire2 = false);
void NoGamepad();
// Reading of a device accelerometer or gamepad motion sensor, already in g and in
// the phone-held-flat frame; nullopt when there is none. A gamepad's sensor reads as
// the tilt rest when the pad is held level.
void SensorAcceleration(std::optional<Vector3> g, bool gamepad = false);
// Window focus lost: every key and button counts as released.
void ReleaseAll();

}  // namespace engine::InputFeed
