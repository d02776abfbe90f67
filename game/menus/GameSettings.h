#pragma once
// The settings panel's rows beyond sound and sensitivity: music and effects volume,
// inverted pitch, tilt recentring and fullscreen. On the first scene's services
// object (no widgets) it puts the stored choices into effect for the run.
#include "engine/core/Object.h"

namespace engine {
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class GameSettings : public engine::Component {
  VORNAL_COMPONENT(GameSettings)
 public:
  engine::Ref<engine::Slider> musicSlider;
  engine::Ref<engine::Slider> effectsSlider;
  engine::Ref<engine::Toggle> invertToggle;
  engine::Ref<engine::Toggle> fullscreenToggle;
  engine::Ref<engine::GameObject> fullscreenRow;  // hidden where there is no window to resize
  engine::Ref<engine::Text> tiltStatus;

  static constexpr float kDefaultMusicVolume = 0.6f;
  static constexpr float kDefaultEffectsVolume = 1.0f;

  void Describe(engine::Describer& d) override;
  void Awake() override;
  void OnEnable() override;

  void SetMusicVolume(float v);
  void SetEffectsVolume(float v);
  void SetInvertPitch(bool on);
  void SetFullscreen(bool on);
  void RecentreTilt();

  // Volumes, the sound switch and the window mode as stored.
  static void ApplyStored();
};

}  // namespace game
