/*
 * Merges device, on-screen and scripted input into one picture per frame that game code polls.
 * Between frames the InputFeed functions and the script and virtual setters write raw state into
 * one shared static State; BeginFrame then steps the script and derives the frame's keys, touches,
 * mouse, pointers, axes and acceleration from it. Keys and mouse buttons also record changes since
 * the last sample, so short taps survive. Named buttons are partly read live, so their down and up
 * edges compare against a snapshot that EndUpdate takes after the game code, or that BeginFrame
 * takes itself when EndUpdate was not called.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputScript.h"

namespace engine {
namespace {

// Stick travel below this fraction of full reads as zero; DeadZone rescales what lies above it.
constexpr float kStickDeadZone = 0.15f;
constexpr float kTiltMaxDegrees = 40.0f;
constexpr float kTiltDegreesPerSecond = 120.0f;

// One finger from its going down until its Ended has been sampled. The same id can be listed twice
// for a moment: a lifted entry still waiting to report Ended, and a new touch by the same finger.
struct LiveTouch {
  long long id;
  Vector2 position;
  // Where the last sample left the finger, so that deltaPosition covers all moves made in between.
  Vector2 lastReported;
  bool began = true;   // not yet reported as Began
  bool lifted = false;
};

// The first group is written at any moment between frames; the second is mostly rebuilt by
// BeginFrame and holds still while the game code runs. Reset replaces the whole struct, so a new
// field needs a default that means "at rest".
struct State {
  // Between frames, from the backend and the script.
  std::set<int> liveKeys, scriptKeys;
  // Filled on real changes and emptied by SampleKeys. A key tapped between two samples stands in
  // both.
  std::set<int> pressedSince, releasedSince;
  Vector2 liveMouse;
  bool liveMouseSeen = false;  // the device has told of the mouse
  std::array<bool, 3> liveMouseHeld{};
  std::array<bool, 3> mousePressedSince{}, mouseReleasedSince{};
  bool lastPointerWasTouch = false;
  // While set, it takes the place of the device's mouse position.
  std::optional<Vector2> scriptMouse;
  bool scriptMouseHeld = false;
  std::vector<LiveTouch> liveTouches;
  Vector2 padStick;
  bool padFire = false;
  bool padFire2 = false;
  std::optional<Vector3> sensor;
  bool sensorIsGamepad = false;
  // Of unit length, as SetTiltRest normalises what it stores.
  Vector3 tiltRest{0, 0, -1};
  // A raw sensor reading, not a levelled one; Levelled turns it onto tiltRest.
  std::optional<Vector3> tiltReference;
  std::optional<Vector3> scriptAcceleration;
  std::map<std::string, float, std::less<>> scriptAxes, virtualAxes;
  std::map<std::string, bool, std::less<>> scriptButtons, virtualButtons;

  // Sampled at the start of the frame.
  std::set<int> keys, keysDown, keysUp;
  Vector2 mouse;
  std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
  std::vector<Touch> touches;
  std::vector<Pointer> pointers;
  // Last frame's held state of the widget pointer. It is kept apart from mouseHeld[0], which
  // touches also set.
  bool pointerMouseHeld = false;
  bool pointerPressedSince = false, pointerReleasedSince = false;  // a click shorter than a frame
  Vector2 axes;  // Mouse X, Mouse Y from keys, gamepad and script
  bool fireSampled = false;
  bool fire2Sampled = false;
  std::map<std::string, bool, std::less<>> buttonsBefore;  // last frame's held state
  // The buttons as the game code saw them once the frame's update ran (EndUpdate):
  // a press or release made after that, between frames, is new to the next frame.
  std::map<std::string, bool, std::less<>> buttonsSeen;
  bool buttonsSeenTaken = false;  // buttonsSeen holds this frame's, not a leftover kept for its entries
  std::set<std::string, std::less<>> buttonsPressedUnseen;  // pressed since the last frame began or was read
  std::map<std::string, int, std::less<>> buttonTaps;       // let go unseen: frames begun since
  float tiltPitch = 0, tiltRoll = 0;  // degrees, keyboard stand-in
  Vector3 accel{0, 0, -1};

  int screenW = 1280, screenH = 720;
  InputScript script;
};

// Built on first use, so a call made during static initialisation elsewhere still finds it
// constructed.
State& S() {
  static State s;
  return s;
}

bool KeyHeld(const State& s, KeyCode k) { return s.keys.count(static_cast<int>(k)) > 0; }

// One source of held keys (the device or the script); a tap shorter than a frame still counts.
void HoldKey(State& s, std::set<int>& held, int key, bool down) {
  if (down) {
    // insert reports true just for a key not already held, so key repeats from the backend add no
    // second press.
    if (held.insert(key).second) s.pressedSince.insert(key);
  } else if (held.erase(key)) {
    s.releasedSince.insert(key);
  }
}

// Rescales the travel beyond the dead zone to start at 0 and still end at 1, so there is no jump
// at its edge: 0.15 gives 0, 0.575 gives 0.425 / 0.85 = 0.5, and 1 gives 1. copysign restores the
// direction.
float DeadZone(float v) {
  float a = std::fabs(v);
  if (a < kStickDeadZone) return 0;
  return std::copysign((a - kStickDeadZone) / (1 - kStickDeadZone), v);
}

// Two keys for the same direction count once, and opposite directions held together cancel to 0.
float KeyAxis(const State& s, KeyCode plus, KeyCode plusAlt, KeyCode minus, KeyCode minusAlt) {
  float v = 0;
  if (KeyHeld(s, plus) || KeyHeld(s, plusAlt)) v += 1;
  if (KeyHeld(s, minus) || KeyHeld(s, minusAlt)) v -= 1;
  return v;
}

// The gravity a phone would feel when tilted by the I/J/K/L stand-in.
Vector3 KeyboardTilt(State& s) {
  // With a frame of 1/60 s the lean moves 2 degrees, so the full 40 degrees take 20 frames, and as
  // many to return when the key is let go.
  float step = kTiltDegreesPerSecond * Time::unscaledDeltaTime();
  float pitchTarget = KeyAxis(s, KeyCode::I, KeyCode::I, KeyCode::K, KeyCode::K) * kTiltMaxDegrees;
  float rollTarget = KeyAxis(s, KeyCode::L, KeyCode::L, KeyCode::J, KeyCode::J) * kTiltMaxDegrees;
  s.tiltPitch = Mathf::MoveTowards(s.tiltPitch, pitchTarget, step);
  s.tiltRoll = Mathf::MoveTowards(s.tiltRoll, rollTarget, step);
  // Leaning starts from the rest attitude: its own pitch and roll.
  Vector3 rest = s.tiltRest;
  // With the default rest (0, 0, -1) both rest angles are 0. The clamp in the roll line keeps a
  // component rounded slightly past 1 from making asin return NaN.
  float p = s.tiltPitch * Mathf::Deg2Rad + std::atan2(rest.y, -rest.z);
  float r = s.tiltRoll * Mathf::Deg2Rad + std::asin(Mathf::Clamp(rest.x, -1.0f, 1.0f));
  // Unit length for any p and r. From the default rest, a full L lean of 40 degrees gives about
  // (0.64, 0, -0.77).
  return {std::sin(r), std::sin(p) * std::cos(r), -std::cos(p) * std::cos(r)};
}

// A device reading turned so that the attitude taken as level reads as the rest.
Vector3 Levelled(const State& s, const Vector3& reading) {
  // A recentred attitude wins; without one a gamepad counts flat as level, and any other device's
  // reading passes through unturned.
  std::optional<Vector3> level = s.tiltReference;
  if (!level && s.sensorIsGamepad) level = Vector3(0, 0, -1);
  if (!level) return reading;
  // A pure rotation: a reading equal to the level comes out along tiltRest, and its strength is
  // kept, so a shake above 1 g stays above 1 g.
  return Quaternion::FromToRotation(level->normalized(), s.tiltRest.normalized()) * reading;
}

// Merges device and script before comparing with last frame's set, so a key that one source takes
// over from the other between samples stays held in `keys`.
void SampleKeys(State& s) {
  std::set<int> now = s.liveKeys;
  now.insert(s.scriptKeys.begin(), s.scriptKeys.end());
  s.keysDown.clear();
  s.keysUp.clear();
  for (int k : now)
    if (!s.keys.count(k)) s.keysDown.insert(k);
  for (int k : s.keys)
    if (!now.count(k)) s.keysUp.insert(k);
  // A tap shorter than a frame still counts.
  s.keysDown.insert(s.pressedSince.begin(), s.pressedSince.end());
  // A key tapped between samples is in neither the old nor the new set, so the comparison above
  // misses it. Through these inserts GetKeyDown and GetKeyUp are both true for that frame while
  // GetKey is false.
  s.keysUp.insert(s.releasedSince.begin(), s.releasedSince.end());
  s.pressedSince.clear();
  s.releasedSince.clear();
  s.keys = std::move(now);
}

// Began is tested before lifted, so a finger that went down and up between two samples reports
// Began now and Ended in the next frame. An entry is erased once its Ended has been copied out.
void SampleTouches(State& s) {
  s.touches.clear();
  for (auto it = s.liveTouches.begin(); it != s.liveTouches.end();) {
    Touch t;
    t.fingerId = static_cast<int>(it->id);
    t.position = it->position;
    t.deltaPosition = it->position - it->lastReported;
    if (it->began) {
      t.phase = TouchPhase::Began;
      // The finger may have moved since it went down; a first report still shows no movement.
      t.deltaPosition = Vector2();
      it->began = false;
    } else if (it->lifted) {
      t.phase = TouchPhase::Ended;
    } else {
      t.phase = t.deltaPosition == Vector2() ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    it->lastReported = it->position;
    s.touches.push_back(t);
    it = t.phase == TouchPhase::Ended ? s.liveTouches.erase(it) : it + 1;
  }
}

// Needs this frame's touches, so it runs after SampleTouches: a finger on the screen also acts as
// the left button.
void SampleMouse(State& s) {
  std::array<bool, 3> held = s.liveMouseHeld;
  s.mouse = s.liveMouse;
  // The script replaces the position but adds to the held state, so a real left button still
  // counts.
  if (s.scriptMouse) {
    s.mouse = *s.scriptMouse;
    held[0] = held[0] || s.scriptMouseHeld;
  }
  bool touching = false;
  for (auto& t : s.touches) touching = touching || (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled);
  for (int b = 0; b < 3; ++b) {
    bool now = held[b] || (b == 0 && touching);
    // The first half finds changes between samples, the second clicks shorter than a frame. Such a
    // click sets mouseDown and mouseUp together and leaves mouseHeld false.
    s.mouseDown[b] = (now && !s.mouseHeld[b]) || s.mousePressedSince[b];
    s.mouseUp[b] = (!now && s.mouseHeld[b]) || s.mouseReleasedSince[b];
    s.mouseHeld[b] = now;
  }
  s.mousePressedSince = {};
  s.mouseReleasedSince = {};
}

// The mouse comes first, even when no mouse was ever seen, and this frame's touches follow.
// Touches are pointers of their own here, which is why the mouse entry tracks its own edges;
// otherwise a finger would press a widget twice.
void BuildPointers(State& s) {
  s.pointers.clear();
  Pointer mouse;
  mouse.id = -1;
  mouse.position = s.scriptMouse ? *s.scriptMouse : s.liveMouse;
  // The widget pointer is the real (or scripted) mouse only, never the touch emulation.
  mouse.held = s.liveMouseHeld[0] || (s.scriptMouse && s.scriptMouseHeld);
  mouse.pressed = (mouse.held && !s.pointerMouseHeld) || s.pointerPressedSince;
  mouse.released = (!mouse.held && s.pointerMouseHeld) || s.pointerReleasedSince;
  s.pointerMouseHeld = mouse.held;
  s.pointerPressedSince = s.pointerReleasedSince = false;
  s.pointers.push_back(mouse);
  for (auto& t : s.touches) {
    Pointer p;
    p.id = t.fingerId;
    p.position = t.position;
    // The phase already separates the edges: a quick tap is pressed and held in one frame and
    // released in the next.
    p.pressed = t.phase == TouchPhase::Began;
    p.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    p.held = !p.released;
    s.pointers.push_back(p);
  }
}

// Fire1 and Fire2 stay as BeginFrame sampled them, while a scripted value is read as it stands
// now. Any source holding the button is enough.
bool SampledButton(const State& s, std::string_view name) {
  bool held = false;
  if (name == "Fire1") held = s.fireSampled;
  if (name == "Fire2") held = s.fire2Sampled;
  if (auto it = s.scriptButtons.find(name); it != s.scriptButtons.end()) held = held || it->second;
  return held;
}

// Adds the on-screen widget's value, which is also live: a SetVirtualButton call in the middle of
// a frame shows at the next read.
bool ButtonHeld(const State& s, std::string_view name) {
  bool held = SampledButton(s, name);
  if (auto it = s.virtualButtons.find(name); it != s.virtualButtons.end()) held = held || it->second;
  return held;
}

// Every button's state, written over `held`: the same few names come every frame, so its
// entries are reused rather than made again twice a frame.
void HeldButtons(const State& s, std::map<std::string, bool, std::less<>>& held) {
  // A name that no source lists any more, such as a virtual one after its map is emptied, is
  // dropped from the reused map instead of keeping a stale value.
  auto listed = [&](std::string_view name) {
    return name == "Fire1" || name == "Fire2" || s.scriptButtons.count(name) || s.virtualButtons.count(name);
  };
  std::erase_if(held, [&](const auto& entry) { return !listed(entry.first); });
  auto set = [&](std::string_view name) {
    const bool on = ButtonHeld(s, name);
    if (auto it = held.find(name); it != held.end())
      it->second = on;
    else
      held.emplace(std::string(name), on);
  };
  // A name found in several sources is written more than once, but with the same value, since
  // ButtonHeld combines them all.
  for (const char* name : {"Fire1", "Fire2"}) set(name);
  for (auto& [name, on] : s.scriptButtons) set(name);
  for (auto& [name, on] : s.virtualButtons) set(name);
}

// One source of a button (the script or the on-screen widget). A press let go before
// any frame's game code saw it held still reads as down once, as a short key tap does.
void SetButton(State& s, std::map<std::string, bool, std::less<>>& source, std::string_view name, bool held) {
  // Compares the combined state, not this source alone. If the script still holds Fire1 when the
  // widget lets go, both values are true and no release is recorded.
  const bool was = ButtonHeld(s, name);
  source[std::string(name)] = held;
  const bool now = ButtonHeld(s, name);
  if (!was && now) s.buttonsPressedUnseen.emplace(name);
  // The press is still unseen, so no snapshot will show it; it becomes a tap of age 0, which
  // Tapped then reports.
  if (auto it = s.buttonsPressedUnseen.find(name); was && !now && it != s.buttonsPressedUnseen.end()) {
    s.buttonsPressedUnseen.erase(it);
    s.buttonTaps[std::string(name)] = 0;
  }
}

// A tap makes GetButtonDown and GetButtonUp true together, though GetButton is false.
bool Tapped(const State& s, std::string_view name) { return s.buttonTaps.count(name) > 0; }

std::string Lower(std::string_view t) {
  std::string out(t);
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes;
  // hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Built once, on the first lookup. The names must be lower case, because KeyFromName lowers its
// argument before searching.
const std::map<std::string, KeyCode>& KeyNames() {
  static const std::map<std::string, KeyCode> names = [] {
    std::map<std::string, KeyCode> m = {
        {"space", KeyCode::Space},       {"return", KeyCode::Return},      {"enter", KeyCode::Return},
        {"escape", KeyCode::Escape},     {"tab", KeyCode::Tab},            {"backspace", KeyCode::Backspace},
        {"left", KeyCode::LeftArrow},    {"right", KeyCode::RightArrow},   {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},    {"leftarrow", KeyCode::LeftArrow}, {"rightarrow", KeyCode::RightArrow},
        {"uparrow", KeyCode::UpArrow},   {"downarrow", KeyCode::DownArrow}, {"leftshift", KeyCode::LeftShift},
        {"left shift", KeyCode::LeftShift}, {"leftcontrol", KeyCode::LeftControl},
        {"left ctrl", KeyCode::LeftControl}, {"back", KeyCode::Back},
        {"ac back", KeyCode::Back},      {"gamepadstart", KeyCode::GamepadStart},
    };
    // The KeyCode values of letters and digits are their character codes, so a cast is enough.
    for (char c = 'a'; c <= 'z'; ++c) m[std::string(1, c)] = static_cast<KeyCode>(c);
    for (char c = '0'; c <= '9'; ++c) {
      m[std::string(1, c)] = static_cast<KeyCode>(c);
      m["alpha" + std::string(1, c)] = static_cast<KeyCode>(c);
    }
    // Relies on F1 to F12 being consecutive in KeyCode: "f3" becomes F1 + 2.
    for (int i = 1; i <= 12; ++i)
      m["f" + std::to_string(i)] = static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i - 1);
    return m;
  }();
  return names;
}

}  // namespace

// ---- backend feed

namespace InputFeed {
void Key(int keycode, bool down) { HoldKey(S(), S().liveKeys, keycode, down); }
void MouseMove(Vector2 position) {
  S().liveMouse = position;
  S().liveMouseSeen = true;
  S().lastPointerWasTouch = false;
}
void MouseButton(int button, bool down) {
  State& s = S();
  // Dropping repeats means the Since flags below record real changes only; the range check guards
  // the three-element arrays.
  if (button < 0 || button > 2 || s.liveMouseHeld[button] == down) return;
  s.liveMouseSeen = true;
  s.liveMouseHeld[button] = down;
  (down ? s.mousePressedSince : s.mouseReleasedSince)[button] = true;
  // The widget pointer has its own flags because SampleMouse clears the others before
  // BuildPointers runs.
  if (button == 0) (down ? s.pointerPressedSince : s.pointerReleasedSince) = true;
  s.lastPointerWasTouch = false;
}
// A second down for a finger still on the screen is just a move. If that finger has lifted but its
// Ended is not yet sampled, a new entry is added, so the old touch still ends properly.
void TouchDown(long long fingerId, Vector2 position) {
  State& s = S();
  s.lastPointerWasTouch = true;
  for (auto& t : s.liveTouches)
    if (t.id == fingerId && !t.lifted) return TouchMove(fingerId, position);
  s.liveTouches.push_back({fingerId, position, position, true, false});
}
void TouchMove(long long fingerId, Vector2 position) {
  for (auto& t : S().liveTouches)
    if (t.id == fingerId && !t.lifted) t.position = position;
  S().lastPointerWasTouch = true;
}
// Only marks the touch; SampleTouches reports the end and removes it. An unknown or already lifted
// finger is ignored.
void TouchUp(long long fingerId, Vector2 position) {
  for (auto& t : S().liveTouches)
    if (t.id == fingerId && !t.lifted) {
      t.position = position;
      t.lifted = true;
    }
}
// Kept raw until BeginFrame applies the dead zone, so the last report before a frame is the one
// that counts.
void Gamepad(Vector2 stick, bool fire, bool fire2) {
  S().padStick = stick;
  S().padFire = fire;
  S().padFire2 = fire2;
}
void NoGamepad() { Gamepad({}, false, false); }
void SensorAcceleration(std::optional<Vector3> g, bool gamepad) {
  S().sensor = g;
  S().sensorIsGamepad = gamepad;
}
// Goes through the normal release paths, so the next frame sees up edges and Ended touches instead
// of input that silently vanishes. Scripted keys and buttons stay as they are.
void ReleaseAll() {
  State& s = S();
  for (int k : s.liveKeys) s.releasedSince.insert(k);
  s.liveKeys.clear();
  for (int b = 0; b < 3; ++b) MouseButton(b, false);
  for (auto& t : s.liveTouches) t.lifted = true;
  NoGamepad();
}
}  // namespace InputFeed

// ---- frame

namespace Input {

// The order matters. The button baseline is settled before any source changes, the script runs
// before sampling so its events land in this frame, keys come before the axes and fire that read
// them, and touches come before the mouse and pointers built from them.
void BeginFrame() {
  State& s = S();
  // Without a frame's update to go by (input read on its own), the state as the frame begins.
  if (s.buttonsSeenTaken)
    std::swap(s.buttonsBefore, s.buttonsSeen);
  else
    HeldButtons(s, s.buttonsBefore);
  s.buttonsSeenTaken = false;
  // A press still held at this point will be seen by this frame, so letting it go later is an
  // ordinary release and not a tap.
  s.buttonsPressedUnseen.clear();
  // A tap is read in the frame after it; one no update took up is let go a frame later.
  for (auto& [name, frames] : s.buttonTaps) ++frames;
  // A tap made between frames has age 0, becomes 1 here and is readable for this frame; at the
  // next BeginFrame it would be 2 and is removed.
  std::erase_if(s.buttonTaps, [](const auto& tap) { return tap.second > 1; });

  s.script.Step();
  SampleKeys(s);
  SampleTouches(s);
  SampleMouse(s);
  BuildPointers(s);

  Vector2 keys(KeyAxis(s, KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow),
               KeyAxis(s, KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow));
  Vector2 pad(DeadZone(s.padStick.x), DeadZone(s.padStick.y));
  // Can reach 2 with a key and the stick together; GetAxis clamps the total.
  s.axes = keys + pad;
  s.fireSampled = KeyHeld(s, KeyCode::Space) || s.padFire;
  s.fire2Sampled = s.padFire2;

  Vector3 tilt = KeyboardTilt(s);
  if (s.scriptAcceleration)
    s.accel = *s.scriptAcceleration;
  else if (s.sensor)
    s.accel = Levelled(s, *s.sensor);
  else
    s.accel = tilt;
}

// Adds up all sources and clamps once at the end, so opposing ones offset each other: a key's 1
// and a virtual -0.4 give 0.6.
float GetAxis(std::string_view name) {
  const State& s = S();
  float v = 0;
  if (name == "Mouse X") v = s.axes.x;
  else if (name == "Mouse Y") v = s.axes.y;
  if (auto it = s.scriptAxes.find(name); it != s.scriptAxes.end()) v += it->second;
  if (auto it = s.virtualAxes.find(name); it != s.virtualAxes.end()) v += it->second;
  return Mathf::Clamp(v, -1.0f, 1.0f);
}

bool GetButton(std::string_view name) { return ButtonHeld(S(), name); }

// Records what the game code saw as the baseline for the next frame's edges. A widget press made
// after this call is missing from the snapshot, so it reads as down in the next frame.
void EndUpdate() {
  State& s = S();
  HeldButtons(s, s.buttonsSeen);
  s.buttonsSeenTaken = true;
  s.buttonsPressedUnseen.clear();
  // Taps made during the update are seen by it; the ones this frame began with stay
  // readable to the rest of the frame and go as the next one begins.
  std::erase_if(s.buttonTaps, [](const auto& tap) { return tap.second == 0; });
}

// Held now but not in the baseline; a name the baseline lacks counts as not held.
bool GetButtonDown(std::string_view name) {
  const State& s = S();
  auto it = s.buttonsBefore.find(name);
  return (ButtonHeld(s, name) && !(it != s.buttonsBefore.end() && it->second)) || Tapped(s, name);
}

bool GetButtonUp(std::string_view name) {
  const State& s = S();
  auto it = s.buttonsBefore.find(name);
  return (!ButtonHeld(s, name) && it != s.buttonsBefore.end() && it->second) || Tapped(s, name);
}

// Script loading checks names against these two functions, so they must list the same names that
// GetAxis and SampledButton handle.
bool IsAxisName(std::string_view name) { return name == "Mouse X" || name == "Mouse Y"; }
bool IsButtonName(std::string_view name) { return name == "Fire1" || name == "Fire2"; }

bool GetKey(KeyCode key) { return S().keys.count(static_cast<int>(key)) > 0; }
bool GetKeyDown(KeyCode key) { return S().keysDown.count(static_cast<int>(key)) > 0; }
bool GetKeyUp(KeyCode key) { return S().keysUp.count(static_cast<int>(key)) > 0; }
bool GetKey(std::string_view keyName) { return GetKey(KeyFromName(keyName)); }
bool GetKeyDown(std::string_view keyName) { return GetKeyDown(KeyFromName(keyName)); }
bool GetKeyUp(std::string_view keyName) { return GetKeyUp(KeyFromName(keyName)); }

KeyCode KeyFromName(std::string_view keyName) {
  auto& names = KeyNames();
  auto it = names.find(Lower(keyName));
  return it == names.end() ? KeyCode::None : it->second;
}

// The first touch stands in while a touch was the latest pointer activity and one is still listed;
// after that the mouse position returns.
Vector3 mousePosition() {
  const State& s = S();
  Vector2 p = s.mouse;
  if (s.lastPointerWasTouch && !s.touches.empty()) p = s.touches.front().position;
  return {p.x, p.y, 0};
}

bool GetMouseButton(int button) { return button >= 0 && button < 3 && S().mouseHeld[button]; }
bool GetMouseButtonDown(int button) { return button >= 0 && button < 3 && S().mouseDown[button]; }
bool GetMouseButtonUp(int button) { return button >= 0 && button < 3 && S().mouseUp[button]; }

Vector3 acceleration() { return S().accel; }

// A vector of almost no length has no direction to normalise, so it is ignored and the old rest
// stays.
void SetTiltRest(const Vector3& g) {
  if (g.magnitude() > 1e-3f) S().tiltRest = g.normalized();
}

Vector3 tiltRest() { return S().tiltRest; }

// Stores the raw reading and not the levelled acceleration, so recentring twice does not add one
// correction to another. A reading near zero has no direction and is refused, leaving the old
// reference.
std::optional<Vector3> RecentreTilt() {
  State& s = S();
  if (!s.sensor || s.sensor->magnitude() < 1e-3f) return std::nullopt;
  s.tiltReference = *s.sensor;
  return s.tiltReference;
}

// A stored reading too short to give a direction clears the reference, just as nullopt does.
void SetTiltReference(std::optional<Vector3> reading) {
  State& s = S();
  s.tiltReference = reading && reading->magnitude() > 1e-3f ? reading : std::nullopt;
}

int touchCount() { return static_cast<int>(S().touches.size()); }
// An index out of range gives a default Touch, whose phase is Began, so callers should go by
// touchCount.
Touch GetTouch(int index) {
  auto& t = S().touches;
  return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
// Refers to the live vector that BeginFrame clears and refills; do not keep references to its
// elements across frames.
const std::vector<Touch>& touches() { return S().touches; }
const std::vector<Pointer>& pointers() { return S().pointers; }
bool MouseSeen() { return S().liveMouseSeen || S().scriptMouse.has_value(); }

void SetVirtualAxis(std::string_view name, float value) { S().virtualAxes[std::string(name)] = value; }
void SetVirtualButton(std::string_view name, bool held) { SetButton(S(), S().virtualButtons, name, held); }

void SetScreenSize(int width, int height) {
  // At least 1, so code that divides by the size cannot meet a zero.
  S().screenW = std::max(width, 1);
  S().screenH = std::max(height, 1);
}
int screenWidth() { return S().screenW; }
int screenHeight() { return S().screenH; }

void ScriptAxis(std::string_view name, float value) { S().scriptAxes[std::string(name)] = value; }
void ScriptButton(std::string_view name, bool held) { SetButton(S(), S().scriptButtons, name, held); }
void ScriptKey(KeyCode key, bool held) { HoldKey(S(), S().scriptKeys, static_cast<int>(key), held); }
void ScriptPointer(Vector2 position, bool held) {
  S().scriptMouse = position;
  S().scriptMouseHeld = held;
  S().lastPointerWasTouch = false;
}
// Shares the touch list with real fingers, so a script using the id of a finger already down moves
// that finger.
void ScriptTouch(int fingerId, Vector2 position, bool down) {
  // A finger already down just moves.
  down ? InputFeed::TouchDown(fingerId, position) : InputFeed::TouchUp(fingerId, position);
}
void ScriptAcceleration(const Vector3& g) { S().scriptAcceleration = g; }
void ClearScriptAcceleration() { S().scriptAcceleration.reset(); }

// Clears the values already fed in but not the loaded replay, whose remaining events still play.
void ClearScript() {
  State& s = S();
  // A key pressed and cleared between two samples would otherwise show no release.
  for (int k : s.scriptKeys) s.releasedSince.insert(k);
  s.scriptKeys.clear();
  s.scriptAxes.clear();
  s.scriptButtons.clear();
  s.scriptMouse.reset();
  s.scriptMouseHeld = false;
  s.scriptAcceleration.reset();
}

void LoadScript(const std::string& path) { S().script.LoadFile(path); }
void LoadScriptText(const std::string& json, const std::string& file) { S().script.LoadText(json, file); }
bool ScriptFinished() { return S().script.Finished(); }

// Also drops the loaded script, the tilt rest and the tilt reference. The screen size is carried
// over because it describes the window, not the input.
void Reset() {
  int w = S().screenW, h = S().screenH;
  S() = State();
  S().screenW = w;
  S().screenH = h;
}

}  // namespace Input
}  // namespace engine
