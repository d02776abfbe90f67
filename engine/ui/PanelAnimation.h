#pragma once
// Short show and hide animations of a panel, started by name: "ScaleIn", "FadeIn",
// "ScaleOut", "FadeOut" (the two Out ones hide the panel at the end). They run in
// real time, so they also play while the game is paused.
#include "engine/core/Object.h"

namespace engine {

class PanelAnimation : public Component {
  VORNAL_COMPONENT(PanelAnimation)
 public:
  std::string clip = "ScaleIn";
  float duration = 0.25f;  // seconds
  bool playOnEnable = true;

  void Describe(Describer& d) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Starts the named animation from its beginning; an unknown name is logged and ignored.
  void Play(std::string name);
  // Whether `name` is one of the four animations.
  static bool IsClip(const std::string& name);
  void Stop();
  bool isPlaying() const { return playing_; }

 private:
  void Apply(float t);

  std::string current_;
  float elapsed_ = 0;
  bool playing_ = false;
};

}  // namespace engine
