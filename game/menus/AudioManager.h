#pragma once
// The settings panel's sound switch and control sensitivity.
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class Slider;
}  // namespace engine

namespace game {

class AudioManager : public engine::Component {
  VORNAL_COMPONENT(AudioManager)
 public:
  static engine::Ref<AudioManager> Instance;

  engine::Ref<engine::AudioSource> audioSource;  // music
  engine::Ref<engine::AudioSource> ButtonClick;
  engine::Ref<engine::Slider> SensSlider;
  engine::Ref<engine::GameObject> RedButton;    // shown while the sound is off
  engine::Ref<engine::GameObject> GreenButton;  // shown while it is on
  bool once = false;

  void Describe(engine::Describer& d) override;
  void OnEnable() override;

  void start();
  void LoadValue();
  void SoundOff();
  void SoundOn();
  void saveSensity();
};

}  // namespace game
