/*
 * Starts voices for a component and keeps their gain and pan in step with its fields and position.
 * Play and PlayOneShot both go through Start, which records each voice with its own scale; Refresh
 * drops finished voices and updates the rest. Both take gain and pan from Follow.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

void AudioSource::Describe(Describer& d) {
  d.Field("clip", clip);
  d.Field("volume", volume);
  d.Field("pitch", pitch);
  d.Field("loop", loop);
  d.Field("playOnAwake", playOnAwake);
  d.Field("mute", mute);
  d.Field("spatialBlend", spatialBlend);
  d.Field("minDistance", minDistance);
  d.Field("maxDistance", maxDistance);
  d.Field("group", group);
  d.Op("Play", this, &AudioSource::Play);
  d.Op("Stop", this, &AudioSource::Stop);
}

void AudioSource::OnEnable() {
  Audio::SourceEnabled(*this);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  Audio::SourceDisabled(*this);
}

void AudioSource::Play() {
  // Playing again restarts the main voice; one-shots keep sounding.
  if (main_) {
    Audio::StopVoice(main_);
    std::erase_if(voices_, [&](const Playing& p) { return p.id == main_; });
  }
  main_ = Start(AudioClip::Load(clip), loop, 1.0f);
  // Before the mixer opens no clip loads, so the request is kept for DeviceOpened to repeat.
  waitsForDevice_ = !Audio::Initialised() && isActiveAndEnabled();
}

void AudioSource::DeviceOpened() {
  if (waitsForDevice_) Play();
}

void AudioSource::Stop() {
  for (auto& p : voices_) Audio::StopVoice(p.id);
  voices_.clear();
  main_ = 0;
  // Without this, a source stopped early would still start once the device opens.
  waitsForDevice_ = false;
}

void AudioSource::PlayOneShot(const AssetRef& c, float volumeScale) { PlayOneShot(AudioClip::Load(c), volumeScale); }

void AudioSource::PlayOneShot(const AudioClip* c, float volumeScale) { Start(c, false, volumeScale); }

Audio::VoiceId AudioSource::Start(const AudioClip* c, bool looped, float scale) {
  if (!c || !isActiveAndEnabled()) return 0;
  // Refresh skips silent sources, so the stored gain and pan may be stale here.
  Follow();
  followed_ = true;
  // Pitch is fixed at the start; Refresh changes only gain and pan.
  Audio::VoiceId id = Audio::StartVoice(*c->AtPitch(pitch), looped, gain_ * scale, pan_);
  if (id) voices_.push_back({id, scale});
  return id;
}

bool AudioSource::isPlaying() const {
  return std::any_of(voices_.begin(), voices_.end(), [](const Playing& p) { return Audio::VoicePlaying(p.id); });
}

void AudioSource::Follow() const {
  float blend = Mathf::Clamp01(spatialBlend);
  Audio::Spatial sp;
  if (blend > 0.0f) sp = Audio::Spatialize(transform().position(), minDistance, maxDistance);
  // Volume 0.5, blend 0.5, distance gain 0.2 and group 1 give 0.5 * (0.5 + 0.1) = 0.3.
  gain_ = (mute ? 0.0f : std::max(volume, 0.0f)) * ((1.0f - blend) + blend * sp.gain) * Audio::GroupVolume(group);
  pan_ = blend * sp.pan;
}

void AudioSource::Refresh() {
  std::erase_if(voices_, [](const Playing& p) { return !Audio::VoicePlaying(p.id); });
  if (main_ && !Audio::VoicePlaying(main_)) main_ = 0;
  // Most sources are silent most of the time; a voice starting follows at once.
  if (voices_.empty()) {
    followed_ = false;
    return;
  }
  Follow();
  followed_ = true;
  for (auto& p : voices_) Audio::SetVoice(p.id, gain_ * p.scale, pan_);
}

}  // namespace engine
