#pragma once
// Takes SDL's keyboard, mouse, touch, gamepad and sensor input and samples the
// input state once per frame, before anything else runs.
#include <array>

#include "engine/core/Engine.h"

struct _SDL_GameController;
struct _SDL_Sensor;

namespace engine {

class InputSystem : public System {
 public:
  void OnEvent(const SDL_Event& e) override;
  void PollInput() override;
  void AfterUpdate() override;
  void FocusChanged(bool focused) override;
  void Shutdown() override;

 private:
  void OpenDevices();
  void ReadGamepad();
  void OpenGamepad(int deviceIndex);
  void OpenAnotherGamepad();
  void ReadSensors();
  void SetPadKey(std::size_t i, bool held);

  bool devicesTried_ = false;
  _SDL_GameController* pad_ = nullptr;
  bool padMotion_ = false;
  std::array<bool, 6> padKeys_{};  // d-pad, B and Start, fed as keys
  _SDL_Sensor* accelerometer_ = nullptr;
};

}  // namespace engine
