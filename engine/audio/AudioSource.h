#pragma once
// Plays a clip from its object: the main clip (Play, looped or not) and overlapping
// one-shots, heard flat or from the object's position. Enabling it plays the clip when
// playOnAwake is set; disabling it or its object stops everything it plays.
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"

namespace engine {

class AudioSource : public Component {
  VORNAL_COMPONENT(AudioSource)
 public:
  AssetRef clip{"sound"};
  float volume = 1.0f;
  float pitch = 1.0f;  // speed and height together; 2 plays an octave up in half the time
  bool loop = false;
  bool playOnAwake = true;  // plays on every enable
  bool mute = false;
  float spatialBlend = 0.0f;  // 0: flat (music, clicks); 1: from the object's position
  float minDistance = 1.0f;  // full volume within, then falling off as minDistance / d
  float maxDistance = 500.0f;  // no further fall-off beyond
  std::string group = "effects";  // or "music": which group volume it follows

  void Describe(Describer& d) override;
  void OnEnable() override;
  void OnDisable() override;

  // Restarts the main clip. Nothing plays while the source or its object is disabled;
  // asked for before the sound device is open, it starts once the device is.
  void Play();
  // Stops the main clip and the one-shots.
  void Stop();
  // Plays `clip` once over whatever is playing, at volume * volumeScale.
  void PlayOneShot(const AssetRef& clip, float volumeScale = 1.0f);
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
  // The main clip or a one-shot is sounding (a paused one counts).
  bool isPlaying() const;

  // What the mixer got at the last update, before master volume: volume after mute and
  // distance, and the pan (-1 left .. 1 right). A source playing nothing is not followed
  // each frame: for it, what the mixer would get now.
  float effectiveVolume() const {
    if (!followed_) Follow();
    return gain_;
  }
  float pan() const {
    if (!followed_) Follow();
    return pan_;
  }

  // Follows the object and the listener, forgets finished voices (the audio system, each frame).
  void Refresh();
  // The device opened in the background is ready: a Play that came before it starts now.
  void DeviceOpened();

 private:
  struct Playing {
    Audio::VoiceId id;
    float scale;
  };
  void Follow() const;
  Audio::VoiceId Start(const AudioClip* clip, bool looped, float scale);

  std::vector<Playing> voices_;  // the main clip first, when it plays
  Audio::VoiceId main_ = 0;
  bool waitsForDevice_ = false;  // Play came before the device was open
  mutable float gain_ = 0.0f;
  mutable float pan_ = 0.0f;
  mutable bool followed_ = false;  // gain_ and pan_ are as of the last update
};

}  // namespace engine
