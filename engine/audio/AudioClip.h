#pragma once
// A sound by its content path. Its length comes from the file's headers; the samples are
// decoded at the mixer's rate only when it is first mixed, so a run with nothing to hear
// (headless, no sound device) never decodes a sound. Every pitch plays from that one copy.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Describe.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class AudioClip {
 public:
  // By content path ("sounds/gun_1.ogg"), cached. Null when audio is not open or the
  // file is missing or damaged; a bad file is reported once.
  static const AudioClip* Load(const std::string& path);
  static const AudioClip* Load(const AssetRef& ref) { return ref.empty() ? nullptr : Load(ref.path); }
  // Frees every clip (when the mixer closes).
  static void UnloadAll();
  // The content check decodes every clip as it loads, so damage past the headers is found.
  static void DecodeWhenLoaded(bool decode);
  // Frees the decoded samples of every clip but those still `playing`; a clip is decoded
  // again when next mixed.
  static void ReleaseSamples(std::span<const AudioClip* const> playing);

  // The decoded sound at the mixer's rate: one channel when both sides are the same (every
  // mono sound), else the mixer's two, interleaved.
  struct Samples {
    std::vector<std::int16_t> data;
    int channels = 1;
    long long frames = 0;
  };

  // `frames` at the mixer's rate. A pitch variant plays `base` at `speed` frames of it a frame.
  AudioClip(std::string path, long long frames, float pitch, const AudioClip* base = nullptr, double speed = 1.0);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& path() const { return path_; }
  // Seconds of play, at this clip's pitch.
  float length() const { return length_; }
  float pitch() const { return pitch_; }
  // What a channel of the mixer plays: silence as long as the clip at its pitch, which the
  // voice's effect overwrites with samples() resampled by speed(). The silence is never
  // written, so it takes no memory. Made on first use with the samples; null (said once)
  // when the file cannot be decoded.
  Mix_Chunk* chunk() const;
  // The samples every pitch of the clip plays from (its base's), decoded on first use;
  // null when the file cannot be decoded.
  const Samples* samples() const;
  // Frames of samples() a frame of this clip: 1 for the clip itself.
  double speed() const { return speed_; }
  // Its samples are in memory and, for a pitch variant, it has been mixed.
  bool decoded() const;
  // A clip this long at its own pitch (music) is not decoded whole: it streams from its
  // file, as the mixer's one music stream, while that is free.
  static constexpr float kStreamedSeconds = 8.0f;
  bool streams() const { return !base_ && length_ >= kStreamedSeconds; }
  // The stream, opened on first use; null (said once) when the file cannot be read.
  _Mix_Music* music() const;

  // The sound played `pitch` times as fast (and as high) as recorded, made on first use
  // per pitch: it holds no samples of its own. Pitch is clamped to [0.1, 3] and rounded to hundredths.
  const AudioClip* AtPitch(float pitch) const;

 private:
  void Release(std::span<const AudioClip* const> keep = {}) const;

  std::string path_;
  const AudioClip* base_;
  double speed_;
  float pitch_;
  float length_;
  long long frames_;
  mutable std::unique_ptr<Samples> samples_;  // the clip's own (never a variant's)
  mutable Mix_Chunk* chunk_ = nullptr;
  mutable _Mix_Music* music_ = nullptr;
  mutable bool undecodable_ = false, unstreamable_ = false;
  mutable std::map<int, std::unique_ptr<AudioClip>> variants_;  // by pitch in hundredths
};

}  // namespace engine
