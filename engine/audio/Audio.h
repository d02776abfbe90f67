#pragma once
// The sound device and its mixer: voices (one playing clip each), master volume,
// pause, one-shots at a point and the listener 3D sounds are heard from.
#include <cstdint>
#include <string_view>

#include "engine/core/Describe.h"
#include "engine/core/Math.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;

namespace Audio {

enum class Mode {
  Device,  // the system's sound device; with none (or SDL's dummy driver chosen) as Null
  Dummy,   // SDL's dummy driver: mixes in real time and plays nothing
  Null,    // nothing is mixed; voices run on the clock given to Update (--headless, tests)
};

// The mixer's format, whatever the device: 16-bit stereo at this rate.
constexpr int kMixerRate = 44100;
constexpr int kMixerChannels = 2;

// Opens the mixer and adds the audio system to the frame loop. Returns false only when
// even the dummy driver fails; every call is then a silent no-op.
bool Init(Mode mode);
// Init(Mode::Device) without waiting for the device, which can take a tenth of a second
// to probe on a machine without sound: it opens on a worker thread, and the first frame
// end after that sets the mixer up. Until then every call is a silent no-op, so sounds
// asked for meanwhile are not played.
void InitInBackground();
void Shutdown();
bool Initialised();
// The mixer's decoders, opened on first use in Null mode; false when no driver opens.
bool OpenMixer();
Mode CurrentMode();
// Voices are mixed (a sound device, or the Dummy mode), so clips are decoded when played.
// Otherwise nothing is decoded and voices end on the frame clock.
bool Mixing();

using VoiceId = std::uint64_t;  // 0 is no voice

// A one-shot heard from `position`: full volume within 10 units, then falling off as 10 / d.
VoiceId PlayClipAtPoint(const AssetRef& clip, const Vector3& position, float volume = 1.0f);
VoiceId PlayClipAtPoint(const AudioClip* clip, const Vector3& position, float volume = 1.0f);
// Clamped to [0, 1]; 0 silences everything.
void SetMasterVolume(float volume);
float MasterVolume();
// A group of sounds under the master volume, clamped to [0, 1]: "music" (sources that
// name it) and "effects" (every other source and the point one-shots). Another name is 1.
void SetGroupVolume(std::string_view group, float volume);
float GroupVolume(std::string_view group);
// Pauses every voice; voices started while paused wait for the un-pause.
void PauseAll(bool paused);
bool Paused();

// Once a frame, after LateUpdate (the audio system calls it): follows moving sources
// and the listener, drops finished voices; `realDelta` runs the Null mode's clock.
void Update(float realDelta);
// Point one-shots belong to their scene and stop with it.
void StopPointSounds();

// Loudest sample mixed since the last call, 0..1; always 0 when not Mixing().
float OutputPeak();
int VoiceCount();

// Registers AudioSource, AudioListener and the "sound" asset kind.
void RegisterComponents();

// Voices, for AudioSource and the point one-shots. `gain` is before master volume;
// `pan` runs from -1 (left) to 1 (right).
VoiceId StartVoice(const AudioClip& clip, bool loop, float gain, float pan);
void SetVoice(VoiceId id, float gain, float pan);
void StopVoice(VoiceId id);
bool VoicePlaying(VoiceId id);
// As sent to the mixer: gain times master volume, 0..1.
float VoiceVolume(VoiceId id);

// Distance gain and pan of a point for the listener heard: the enabled one enabled last
// (none: a listener at the origin looking along +z). Full gain within `minDistance`,
// then minDistance / d, held from `maxDistance` on.
struct Spatial {
  float gain = 1;
  float pan = 0;
};
Spatial Spatialize(const Vector3& position, float minDistance, float maxDistance);
void ListenerEnabled(AudioListener& listener);
void ListenerDisabled(AudioListener& listener);
AudioListener* CurrentListener();

// Enabled sources, followed every frame.
void SourceEnabled(AudioSource& source);
void SourceDisabled(AudioSource& source);

}  // namespace Audio
}  // namespace engine
