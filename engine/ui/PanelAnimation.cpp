#include "engine/ui/PanelAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

// Overshoots a little before settling at 1.
float EaseOutBack(float t) {
  constexpr float c1 = 1.70158f, c3 = c1 + 1;
  float u = t - 1;
  return 1 + c3 * u * u * u + c1 * u * u;
}

}  // namespace

void PanelAnimation::Describe(Describer& d) {
  d.Field("clip", clip);
  d.Field("duration", duration);
  d.Field("playOnEnable", playOnEnable);
  d.Op("Play", this, &PanelAnimation::Play);
  d.Op("Stop", this, &PanelAnimation::Stop);
}

bool PanelAnimation::IsClip(const std::string& n) {
  return n == "ScaleIn" || n == "ScaleOut" || n == "FadeIn" || n == "FadeOut";
}

void PanelAnimation::OnEnable() {
  if (playOnEnable) Play(clip);
}

void PanelAnimation::OnDisable() { Stop(); }

void PanelAnimation::Play(std::string name) {
  if (!IsClip(name)) {
    Log::Warn(gameObject().Path() + ": PanelAnimation has no animation '" + name + "'");
    return;
  }
  // A clip of the other kind would leave this one's scale or alpha half-way.
  Stop();
  current_ = std::move(name);
  elapsed_ = 0;
  playing_ = true;
  Apply(0);
}

// Leaves the panel as it looks when shown.
void PanelAnimation::Stop() {
  if (!playing_) return;
  playing_ = false;
  Apply(current_ == "ScaleIn" || current_ == "FadeIn" ? 1.0f : 0.0f);
}

void PanelAnimation::Update() {
  if (!playing_) return;
  // Real time: panels animate while the game is paused.
  elapsed_ += Time::unscaledDeltaTime();
  float t = duration > 0 ? Mathf::Clamp01(elapsed_ / duration) : 1.0f;
  Apply(t);
  if (t < 1) return;
  playing_ = false;
  if (current_ == "ScaleOut" || current_ == "FadeOut") {
    Apply(0);  // the looks of a shown panel, for the next time it is shown
    gameObject().SetActive(false);
  }
}

void PanelAnimation::Apply(float t) {
  if (current_ == "ScaleIn" || current_ == "ScaleOut") {
    float s = current_ == "ScaleIn" ? EaseOutBack(t) : 1 - t * t;
    Vector3 old = transform().localScale();
    transform().SetLocalScale({s, s, old.z});
  } else {
    auto* group = GetComponent<CanvasGroup>();
    if (!group) group = gameObject().AddComponent<CanvasGroup>();
    group->alpha = current_ == "FadeIn" ? t : 1 - t;
  }
}

}  // namespace engine
