#pragma once
// A sound by its content path. Its length comes from the file's headers; the samples are
// decoded into the mixer's format only when it is first mixed, so a run with nothing to
// hear (headless, no sound device) never decodes a sound.
#include <map>
#include <memory>
#include <span>
#include <string>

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

  // `frames` in the mixer's format. A pitch variant is resampled from `base` at `speed`
  // frames of it a frame.
  AudioClip(std::string path, long long frames, float pitch, const AudioClip* base = nullptr, double speed = 1.0);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& path() const { return path_; }
  // Seconds of play, at this clip's pitch.
  float length() const { return length_; }
  float pitch() const { return pitch_; }
  // The samples in the mixer's format, decoded on first use; null (said once) when the
  // file cannot be decoded.
  Mix_Chunk* chunk() const;
  bool decoded() const { return chunk_ != nullptr; }
  // A clip this long at its own pitch (music) is not decoded whole: it streams from its
  // file, as the mixer's one music stream, while that is free.
  static constexpr float kStreamedSeconds = 8.0f;
  bool streams() const { return !base_ && length_ >= kStreamedSeconds; }
  // The stream, opened on first use; null (said once) when the file cannot be read.
  _Mix_Music* music() const;

  // The mixer has no per-channel pitch: this clip resampled to play `pitch` times as
  // fast (and as high), made on first use per pitch. Pitch is clamped to [0.1, 3] and
  // rounded to hundredths, so a handful of variants cover a game.
  const AudioClip* AtPitch(float pitch) const;

 private:
  void Release(std::span<const AudioClip* const> keep = {}) const;

  std::string path_;
  const AudioClip* base_;
  double speed_;
  float pitch_;
  float length_;
  long long frames_;
  mutable Mix_Chunk* chunk_ = nullptr;
  mutable _Mix_Music* music_ = nullptr;
  mutable bool undecodable_ = false, unstreamable_ = false;
  mutable std::map<int, std::unique_ptr<AudioClip>> variants_;  // by pitch in hundredths
};

}  // namespace engine
