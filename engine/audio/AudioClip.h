#pragma once
// A sound decoded once into the mixer's format and kept for the run.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Describe.h"

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  // By content path ("sounds/gun_1.ogg"), cached. Null when audio is not open or the
  // file is missing or damaged; a bad file is reported once.
  static const AudioClip* Load(const std::string& path);
  static const AudioClip* Load(const AssetRef& ref) { return ref.empty() ? nullptr : Load(ref.path); }
  // Frees every clip (when the mixer closes).
  static void UnloadAll();

  AudioClip(std::string path, Mix_Chunk* chunk, float pitch);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& path() const { return path_; }
  // Seconds of play, at this clip's pitch.
  float length() const { return length_; }
  float pitch() const { return pitch_; }
  Mix_Chunk* chunk() const { return chunk_; }

  // The mixer has no per-channel pitch: this clip resampled to play `pitch` times as
  // fast (and as high), made on first use per pitch. Pitch is clamped to [0.1, 3] and
  // rounded to hundredths, so a handful of variants cover a game.
  const AudioClip* AtPitch(float pitch) const;

 private:
  std::string path_;
  Mix_Chunk* chunk_;
  float pitch_;
  float length_;
  mutable std::map<int, std::unique_ptr<AudioClip>> variants_;  // by pitch in hundredths
};

}  // namespace engine
