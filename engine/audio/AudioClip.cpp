#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <unordered_map>

#include "engine/audio/Audio.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Format {
  int frequency = 0;
  int channels = 0;
};

Format MixerFormat() {
  Format f;
  Uint16 sdlFormat = 0;
  Mix_QuerySpec(&f.frequency, &sdlFormat, &f.channels);
  return f;
}

// Failed loads stay cached as null, so a bad file is reported and tried once.
std::unordered_map<std::string, std::unique_ptr<AudioClip>>& Cache() {
  static std::unordered_map<std::string, std::unique_ptr<AudioClip>> cache;
  return cache;
}

// A chunk the mixer frees with SDL_free, as it does its own.
Mix_Chunk* NewChunk(Uint8* samples, Uint32 bytes) {
  auto* c = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
  c->allocated = 1;
  c->abuf = samples;
  c->alen = bytes;
  c->volume = MIX_MAX_VOLUME;
  return c;
}

// Linear resampling of interleaved 16-bit frames; `speed` source frames per output frame.
Mix_Chunk* Resample(const Mix_Chunk& src, int channels, double speed) {
  const auto* in = reinterpret_cast<const Sint16*>(src.abuf);
  const std::size_t inFrames = src.alen / (2 * channels);
  const auto outFrames = static_cast<std::size_t>(std::floor(inFrames / speed));
  auto* out = static_cast<Sint16*>(SDL_malloc(std::max<std::size_t>(outFrames, 1) * 2 * channels));
  for (std::size_t i = 0; i < outFrames; ++i) {
    double at = i * speed;
    auto a = static_cast<std::size_t>(at);
    std::size_t b = std::min(a + 1, inFrames - 1);
    double t = at - a;
    for (int c = 0; c < channels; ++c) {
      double v = in[a * channels + c] * (1 - t) + in[b * channels + c] * t;
      out[i * channels + c] = static_cast<Sint16>(std::lround(v));
    }
  }
  return NewChunk(reinterpret_cast<Uint8*>(out), static_cast<Uint32>(outFrames * 2 * channels));
}

// A WAV file lists its chunks with their sizes, and the mixer allocates what a chunk claims
// before reading it: a header claiming 4 GB in a small file would take 4 GB. Every chunk
// must lie inside the file; the reason is empty when it does.
std::string ChunksRunPastTheEnd(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  char header[12];
  if (!in.read(header, sizeof header) || std::string_view(header, 4) != "RIFF") return {};
  std::error_code ec;
  const std::uint64_t size = std::filesystem::file_size(file, ec);
  if (ec) return {};
  auto little = [](const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t{p[3]} << 24; };
  for (std::uint64_t at = sizeof header; at + 8 <= size;) {
    unsigned char chunk[8];
    if (!in.seekg(static_cast<std::streamoff>(at)) || !in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) break;
    std::uint64_t length = little(chunk + 4);
    if (at + 8 + length > size)
      return fmt::format("its '{}' chunk claims {} bytes, more than the file holds",
                         std::string(reinterpret_cast<const char*>(chunk), 4), length);
    at += 8 + length + (length & 1);  // chunks are padded to an even length
  }
  return {};
}

}  // namespace

const AudioClip* AudioClip::Load(const std::string& path) {
  if (!Audio::Initialised() || path.empty()) return nullptr;
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second.get();
  std::string file = Content::Resolve(path).string();
  Mix_Chunk* chunk = nullptr;
  std::string damage;
  if (!std::filesystem::is_regular_file(file))
    Log::Warnf("sound content/{}: no such file", path);
  else if (!(damage = ChunksRunPastTheEnd(file)).empty())
    Log::Warnf("sound content/{}: cannot decode ({})", path, damage);
  else if (!(chunk = Mix_LoadWAV(file.c_str())))
    Log::Warnf("sound content/{}: cannot decode ({})", path, Mix_GetError());
  auto& slot = cache[path];
  if (chunk) slot = std::make_unique<AudioClip>(path, chunk, 1.0f);
  return slot.get();
}

void AudioClip::UnloadAll() { Cache().clear(); }

AudioClip::AudioClip(std::string path, Mix_Chunk* chunk, float pitch)
    : path_(std::move(path)), chunk_(chunk), pitch_(pitch) {
  Format f = MixerFormat();
  double bytesPerSecond = f.frequency > 0 ? 2.0 * f.channels * f.frequency : 1.0;
  length_ = static_cast<float>(chunk_->alen / bytesPerSecond);
}

AudioClip::~AudioClip() { Mix_FreeChunk(chunk_); }

const AudioClip* AudioClip::AtPitch(float pitch) const {
  int hundredths = static_cast<int>(std::lround(std::clamp(pitch, 0.1f, 3.0f) * 100.0f));
  if (hundredths == static_cast<int>(std::lround(pitch_ * 100.0f))) return this;
  auto& slot = variants_[hundredths];
  if (!slot) {
    double speed = hundredths / 100.0 / pitch_;
    slot = std::make_unique<AudioClip>(path_, Resample(*chunk_, MixerFormat().channels, speed), hundredths / 100.0f);
  }
  return slot.get();
}

}  // namespace engine
