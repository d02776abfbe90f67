// Sounds: decoded as the content check does, then resampled as a pitched voice plays it.
#include "FuzzFiles.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Log::SetEnabled(false);
  engine::Content::SetRoot(fuzz::Scratch());
  engine::Audio::Init(engine::Audio::Mode::Null);
  engine::AudioClip::DecodeWhenLoaded(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The mixer tells the kind from the data; the name only has to be one the check takes.
  std::string name = size >= 4 && fuzz::Text(data, 4) == "RIFF" ? "sounds/Fuzz.wav" : "sounds/Fuzz.ogg";
  fuzz::Write(fuzz::Scratch() / name, data, size);
  if (const engine::AudioClip* clip = engine::AudioClip::Load(name)) clip->AtPitch(1.37f)->chunk();
  engine::AudioClip::UnloadAll();
  return 0;
}
