/*
 * Checks that pulling out the gamepad in use hands input over to another one still connected.
 * Frame hands SDL's events to the InputSystem, begins the engine frame and then polls, so a
 * virtual pad's stick travels through InputSystem to Input::GetAxis.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

// SDL's virtual joysticks stand in for real pads: they arrive and leave as the same
// device events a plugged or pulled pad gives.
class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dummy driver needs no display, and the hint has to be set before SDL_Init picks a
    // driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    wasHeadless_ = Engine::Headless();
    Engine::SetHeadless(false);
    Time::Reset();
    Input::Reset();
  }
  void TearDown() override {
    // The system shuts down before SDL_Quit, while the SDL devices it may hold still exist.
    system_.Shutdown();
    Input::Reset();
    Engine::SetHeadless(wasHeadless_);
    SDL_Quit();
  }

  static int AttachPad() {
    return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                     SDL_CONTROLLER_BUTTON_MAX, 0);
  }
  void Frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) system_.OnEvent(e);
    Time::BeginFrame(1.0f / 60.0f);
    system_.PollInput();
  }

  InputSystem system_;
  bool wasHeadless_ = true;
};

TEST_F(GamepadTest, PullingThePadInUseHandsOverToTheOtherOne) {
  int first = AttachPad();
  int second = AttachPad();
  ASSERT_GE(first, 0) << SDL_GetError();
  ASSERT_GE(second, 0) << SDL_GetError();
  // Device indices can shift when a pad is detached, but an open handle stays with its own pad.
  SDL_Joystick* secondStick = SDL_JoystickOpen(second);
  ASSERT_NE(secondStick, nullptr);
  Frame();

  SDL_JoystickSetVirtualAxis(secondStick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Frame();
  ASSERT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "the first pad is the one in use";

  SDL_JoystickDetachVirtual(first);
  Frame();
  Frame();
  EXPECT_GT(Input::GetAxis("Mouse X"), 0.9f);
  SDL_JoystickClose(secondStick);
}

}  // namespace
