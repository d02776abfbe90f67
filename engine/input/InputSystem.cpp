/*
 * Turns SDL events and polled device state into InputFeed calls. Keys, mouse and fingers are
 * passed on by OnEvent as they arrive, while PollInput reads the gamepad and the accelerometer and
 * only then calls Input::BeginFrame, so their latest state is in place when the frame starts.
 * Window and touch positions become pixels with the origin at the bottom-left. One gamepad at a
 * time is held in pad_, and some of its buttons are also fed as keys, with padKeys_ remembering
 * what was last sent.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"

namespace engine {
namespace {

// Menus are driven by keys: the d-pad is the arrows, B is Escape, Start is Return.
constexpr std::pair<SDL_GameControllerButton, SDL_Keycode> kPadKeys[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, SDLK_UP},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDLK_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDLK_LEFT}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDLK_RIGHT},
    {SDL_CONTROLLER_BUTTON_B, SDLK_ESCAPE},       {SDL_CONTROLLER_BUTTON_START, SDLK_RETURN},
};

}  // namespace

// Feeds the key only when the state differs from the last one fed, so a held button gives one
// press and one release although ReadGamepad calls this on each poll. The index serves both
// kPadKeys and padKeys_, so the two must keep the same length and order.
void InputSystem::SetPadKey(std::size_t i, bool held) {
  if (held != padKeys_[i]) InputFeed::Key(kPadKeys[i].second, held);
  padKeys_[i] = held;
}
namespace {

// Window points to drawable pixels, origin at the bottom-left.
Vector2 WindowToPixels(Uint32 windowId, int x, int y) {
  // An unknown window id gives null. The sizes then stay 0, the scale falls back to 1 and the
  // height to Input::screenHeight().
  SDL_Window* w = SDL_GetWindowFromID(windowId);
  int winW = 0, winH = 0, drawW = 0, drawH = 0;
  if (w) {
    SDL_GetWindowSize(w, &winW, &winH);
    SDL_GL_GetDrawableSize(w, &drawW, &drawH);
  }
  // On a high-density display the drawable has more pixels than the window has points. With an
  // 800x600 window and a 1600x1200 drawable both scales are 2, and the point (100, 50) becomes
  // (200, 1200 - 100) = (200, 1100).
  float sx = winW > 0 && drawW > 0 ? float(drawW) / winW : 1.0f;
  float sy = winH > 0 && drawH > 0 ? float(drawH) / winH : 1.0f;
  float height = drawH > 0 ? float(drawH) : float(Input::screenHeight());
  return {x * sx, height - y * sy};
}

// SDL gives finger positions as fractions of the window with y running down, so y is flipped:
// (0.25, 0.25) on a 1000x800 screen becomes (250, 600).
Vector2 TouchToPixels(float x, float y) {
  return {x * Input::screenWidth(), (1.0f - y) * Input::screenHeight()};
}

// Right is 1 and middle is 2 here, the reverse of SDL's order. Other buttons give -1, which
// OnEvent passes on as it is.
int MouseButtonIndex(Uint8 b) {
  if (b == SDL_BUTTON_LEFT) return 0;
  if (b == SDL_BUTTON_RIGHT) return 1;
  if (b == SDL_BUTTON_MIDDLE) return 2;
  return -1;
}

// SDL axes run from -32768 to 32767, so the far negative end comes out a hair below -1. Triggers
// run from 0 to 1.
float AxisValue(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  return SDL_GameControllerGetAxis(pad, axis) / 32767.0f;
}

}  // namespace

void InputSystem::OnEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped, so a key held down counts as one press.
      if (!e.key.repeat) InputFeed::Key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Start goes out in two forms: here under its own key code, and from ReadGamepad as Return.
      // The other buttons in use are polled in ReadGamepad.
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START)
        InputFeed::Key(static_cast<int>(KeyCode::GamepadStart), e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) InputFeed::MouseMove(WindowToPixels(e.motion.windowID, e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events; SDL's mouse copies of them would count twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // The position goes first, so the press or release is fed with the pointer already where it
      // happened.
      InputFeed::MouseMove(WindowToPixels(e.button.windowID, e.button.x, e.button.y));
      InputFeed::MouseButton(MouseButtonIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_FINGERDOWN:
      InputFeed::TouchDown(e.tfinger.fingerId, TouchToPixels(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      InputFeed::TouchMove(e.tfinger.fingerId, TouchToPixels(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      InputFeed::TouchUp(e.tfinger.fingerId, TouchToPixels(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, which is a device index, as OpenGamepad needs. For a removed one it
      // is an instance id, hence the comparison with the open pad's id below.
      if (!pad_) OpenGamepad(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        // Without a pad ReadGamepad returns early, so keys the pad was holding must be released
        // here or they would stay down. pad_ is cleared before OpenAnotherGamepad, whose loop runs
        // only while it is null.
        for (std::size_t i = 0; i < padKeys_.size(); ++i) SetPadKey(i, false);
        padMotion_ = false;
        InputFeed::NoGamepad();
        OpenAnotherGamepad();
      }
      break;
    default:
      break;
  }
}

void InputSystem::OpenGamepad(int deviceIndex) {
  pad_ = SDL_GameControllerOpen(deviceIndex);
  if (!pad_) return;
  // SDL delivers no readings from a gamepad sensor until it is enabled, so motion counts as
  // present only when enabling it succeeds too.
  padMotion_ = SDL_GameControllerHasSensor(pad_, SDL_SENSOR_ACCEL) &&
               SDL_GameControllerSetSensorEnabled(pad_, SDL_SENSOR_ACCEL, SDL_TRUE) == 0;
  const char* name = SDL_GameControllerName(pad_);
  Log::Infof("input: gamepad {}", name ? name : "");
}

// With two pads plugged in, unplugging the one in use hands over to the other.
void InputSystem::OpenAnotherGamepad() {
  for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i) {
    if (SDL_IsGameController(i)) OpenGamepad(i);
  }
}

void InputSystem::OpenDevices() {
  // Set before the early returns, so the devices are tried once even when opening them fails.
  devicesTried_ = true;
  // Headless and offscreen runs take only scripted input, so they replay the same way.
  if (Engine::Headless() || !SDL_WasInit(SDL_INIT_VIDEO)) return;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "offscreen") == 0) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
    Log::Infof("input: no gamepads or sensors ({})", SDL_GetError());
    return;
  }
  for (int i = 0; i < SDL_NumSensors(); ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL && (accelerometer_ = SDL_SensorOpen(i))) break;
  // Gamepads already plugged in arrive as "device added" events.
}

void InputSystem::ReadGamepad() {
  if (!pad_) return;
  // SDL's stick y grows downwards, so it is negated to make up positive.
  Vector2 stick(AxisValue(pad_, SDL_CONTROLLER_AXIS_LEFTX), -AxisValue(pad_, SDL_CONTROLLER_AXIS_LEFTY));
  // The trigger is analogue and counts as fire once pulled past half way; button A does the same
  // job.
  bool fire = AxisValue(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 0.5f ||
              SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_A);
  bool fire2 = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_LEFTSHOULDER) ||
               SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  InputFeed::Gamepad(stick, fire, fire2);
  for (std::size_t i = 0; i < std::size(kPadKeys); ++i) SetPadKey(i, SDL_GameControllerGetButton(pad_, kPadKeys[i].first));
}

void InputSystem::ReadSensors() {
  float v[3];
  // SDL reports the push against gravity in m/s^2; the game reads gravity in g.
  if (accelerometer_ && SDL_SensorGetData(accelerometer_, v, 3) == 0) {
    // A phone lying flat on its back reads about (0, 0, 9.8) and becomes (0, 0, -1).
    InputFeed::SensorAcceleration(Vector3(-v[0], -v[1], -v[2]) / SDL_STANDARD_GRAVITY);
  } else if (pad_ && padMotion_ && SDL_GameControllerGetSensorData(pad_, SDL_SENSOR_ACCEL, v, 3) == 0) {
    // A gamepad held level in front of the player is a phone lying flat, top edge away.
    InputFeed::SensorAcceleration(Vector3(-v[0], v[2], -v[1]) / SDL_STANDARD_GRAVITY, true);
  } else {
    // With no reading, an empty value is fed instead of repeating an old one.
    InputFeed::SensorAcceleration(std::nullopt);
  }
}

void InputSystem::PollInput() {
  // OpenDevices gives up if SDL video is not yet running and is not tried again, so video must be
  // up before the first poll.
  if (!devicesTried_) OpenDevices();
  ReadGamepad();
  ReadSensors();
  Input::BeginFrame();
}

void InputSystem::AfterUpdate() { Input::EndUpdate(); }

void InputSystem::FocusChanged(bool focused) {
  // The releases of held keys may go to another window once focus is lost, so everything is let go
  // here.
  if (!focused) InputFeed::ReleaseAll();
}

void InputSystem::Shutdown() {
  if (pad_) SDL_GameControllerClose(pad_);
  if (accelerometer_) SDL_SensorClose(accelerometer_);
  pad_ = nullptr;
  accelerometer_ = nullptr;
}

// The engine is given the address of a static, which stays valid between calls. Later calls return
// early, so they neither add the system twice nor reset the input.
void RegisterInput() {
  static InputSystem system;
  static bool added = false;
  if (added) return;
  added = true;
  Input::Reset();
  Engine::AddSystem(&system);
}

}  // namespace engine
