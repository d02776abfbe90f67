#pragma once
// Virtual axes and buttons, keys, pointer, touches and device acceleration.
// Every source feeds the same names at once: the on-screen stick and fire button
// (mouse or touch), the keyboard, a gamepad, and scripted input for tests and demos.
// Values are sampled once per frame in the input system's PollInput.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Values are SDL keycodes, so the input system converts nothing.
enum class KeyCode : int {
  None = 0,
  Return = '\r',
  Escape = 27,
  Backspace = 8,
  Tab = '\t',
  Space = ' ',
  Alpha0 = '0', Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  RightArrow = (1 << 30) | 79,
  LeftArrow = (1 << 30) | 80,
  DownArrow = (1 << 30) | 81,
  UpArrow = (1 << 30) | 82,
  F1 = (1 << 30) | 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift = (1 << 30) | 225,
  LeftControl = (1 << 30) | 224,
  Back = (1 << 30) | 270,  // a phone's back key
  // Not an SDL keycode: the first gamepad's Start button, reported as a key.
  GamepadStart = 1 << 29,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;  // pixels, origin bottom-left
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// One pointer the widget layer handles: the mouse (id -1) or a touch.
struct Pointer {
  int id = -1;
  Vector2 position;  // pixels, origin bottom-left
  bool held = false;
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame
};

namespace Input {

// "Mouse X", "Mouse Y": one value per frame in [-1, 1]; unknown names read 0.
float GetAxis(std::string_view name);
// "Fire1" (fire: Space, the on-screen button, the gamepad's A or right trigger) and "Fire2"
// (the gamepad's shoulder buttons): held state, went down this frame, went up this frame.
bool GetButton(std::string_view name);
bool GetButtonDown(std::string_view name);
bool GetButtonUp(std::string_view name);
// The axes and buttons the sources above feed; a script naming another has a typo.
bool IsAxisName(std::string_view name);
bool IsButtonName(std::string_view name);

bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
// Key names as SDL spells them ("Space", "7", "Left") or as KeyCode does ("Alpha7", "LeftArrow").
bool GetKey(std::string_view keyName);
bool GetKeyDown(std::string_view keyName);
bool GetKeyUp(std::string_view keyName);
// KeyCode::None for an unknown name.
KeyCode KeyFromName(std::string_view keyName);

// Mouse, or the first touch when there is no mouse; pixels, origin bottom-left, z = 0.
Vector3 mousePosition();
// 0 left, 1 right, 2 middle.
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);

// Device acceleration in g: accelerometer or gamepad motion sensor when present,
// else the keyboard tilt stand-in (I/K pitch, J/L roll), which rests at the tilt rest.
Vector3 acceleration();
// The attitude the game reads as level flight (default: held flat, (0, 0, -1)). The
// keyboard stand-in rests there and leans from it; a gamepad held level reads as it,
// and so does a device held as it was when the tilt was recentred.
void SetTiltRest(const Vector3& g);
Vector3 tiltRest();
// The device's attitude now becomes level; returns the reading taken, to be stored and
// given back with SetTiltReference in a later run. Nothing without a device: the
// stand-in is level whenever no key leans it.
std::optional<Vector3> RecentreTilt();
// A reading that reads as level (from RecentreTilt), or nullopt to clear it.
void SetTiltReference(std::optional<Vector3> reading);

int touchCount();
// Touch i of this frame, in the order the fingers went down.
Touch GetTouch(int index);
const std::vector<Touch>& touches();

// Mouse and touches for the widget layer, this frame.
const std::vector<Pointer>& pointers();
// The device has told of a mouse (moved or pressed), or a script moves one. Before that
// the mouse pointer stands at the origin, where nothing points.
bool MouseSeen();

// The on-screen stick and fire button (widgets) feed the virtual input here.
void SetVirtualAxis(std::string_view name, float value);
void SetVirtualButton(std::string_view name, bool held);

// Screen size in pixels, used to turn window and touch coordinates into pixels
// with the origin at the bottom-left. The UI system keeps it up to date.
void SetScreenSize(int width, int height);
int screenWidth();
int screenHeight();

// Scripted input: values fed directly (tests) or replayed from a file (--input).
// A scripted value holds until changed, and is merged with the live sources.
void ScriptAxis(std::string_view name, float value);
void ScriptButton(std::string_view name, bool held);
void ScriptKey(KeyCode key, bool held);
// The scripted mouse: position in pixels (origin bottom-left) and left button held.
void ScriptPointer(Vector2 position, bool held);
void ScriptTouch(int fingerId, Vector2 position, bool down);
void ScriptAcceleration(const Vector3& g);
// The acceleration returns to the live one.
void ClearScriptAcceleration();
// Drops every scripted value (the acceleration returns to the live one).
void ClearScript();

// Loads a replay file (see docs/input-script.md); throws std::runtime_error with
// one line naming the file and the event. Events are timed in frames or seconds of
// real time from the first frame.
void LoadScript(const std::string& path);
void LoadScriptText(const std::string& json, const std::string& file = "script");
bool ScriptFinished();

// Everything back to rest: no keys, no pointer, no script (tests, scene start).
void Reset();

// Called by the input system once per frame: applies the script events due, then
// samples every source. Tests call it directly in place of a running system.
void BeginFrame();
// Called by the input system once the frame's game code has run: a button pressed or
// let go from then on is new to the next frame (a press set between frames reads as
// down once), and a press let go before any frame saw it counts once too.
void EndUpdate();

}  // namespace Input

// Registers the input system with the engine (call once at start-up).
void RegisterInput();

}  // namespace engine
