#pragma once
// Tells the player a missile lock is coming: while the selected seeker has a target in
// its cone and range but its lock gate is still closed, a pulsing cue and a bar that
// fills until the gate opens ("hold on"); when the lock is taken, a short tone.
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

namespace game {

class WeaponController;
class WeaponLauncher;

class LockCue : public engine::Component {
  VORNAL_COMPONENT(LockCue)
 public:
  engine::Ref<game::WeaponController> Controller;  // the jet's, when empty
  engine::AssetRef CueTexture{"texture"};  // drawn centred on the screen
  engine::Vector2 CueOffset;              // pixels, x right, y down
  engine::Color CueColor{1.0f, 0.85f, 0.3f, 1.0f};
  float PulseRate = 3.0f;                 // pulses per second
  engine::AssetRef LockTone{"sound"};
  float ToneVolume = 0.8f;
  engine::Ref<engine::AudioSource> Source;  // plays the tone; one is added when empty

  void Describe(engine::Describer& d) override;
  void Awake() override;
  void LateUpdate() override;  // after the launchers have looked for a lock this frame
  void OnGUI() override;

  // The selected launcher when it is a seeker, else null.
  WeaponLauncher* seeker() const;
  bool showing() const { return showing_; }  // the cue is up this frame
  float progress() const { return progress_; }  // of the lock gate, 0..1

 private:
  bool showing_ = false;
  float progress_ = 0.0f;
  bool wasLocked_ = false;
};

}  // namespace game
