#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/mman.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "engine/audio/Audio.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kBytesPerFrame = 2 * Audio::kMixerChannels;  // 16-bit samples
constexpr double kBytesPerSecond = double{kBytesPerFrame} * Audio::kMixerRate;

// Failed loads stay cached as null, so a bad file is reported and tried once.
std::unordered_map<std::string, std::unique_ptr<AudioClip>>& Cache() {
  static std::unordered_map<std::string, std::unique_ptr<AudioClip>> cache;
  return cache;
}

bool& DecodeEveryClip() {
  static bool decode = false;
  return decode;
}

// A chunk of `frames` of silence. Untouched anonymous pages all read as the kernel's one
// zero page, so it takes no memory however long; the mixer only reads it.
Mix_Chunk* SilentChunk(long long frames) {
  const auto bytes = static_cast<std::size_t>(frames) * kBytesPerFrame;
  void* silence = mmap(nullptr, std::max<std::size_t>(bytes, 1), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (silence == MAP_FAILED) return nullptr;
  auto* c = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
  c->allocated = 0;  // unmapped by FreeSilentChunk
  c->abuf = static_cast<Uint8*>(silence);
  c->alen = static_cast<Uint32>(bytes);
  c->volume = MIX_MAX_VOLUME;
  return c;
}

void FreeSilentChunk(Mix_Chunk* c) {
  void* silence = c->abuf;
  std::size_t bytes = std::max<std::size_t>(c->alen, 1);
  Mix_FreeChunk(c);  // the mixer stops any channel still playing it first
  munmap(silence, bytes);
}

// Output frames of resampling `inFrames` at `speed` source frames per output frame.
long long ResampledFrames(long long inFrames, double speed) {
  return static_cast<long long>(std::floor(static_cast<double>(inFrames) / speed));
}

// A decoded chunk's samples, kept in one channel when both sides are the same.
std::unique_ptr<AudioClip::Samples> KeepSamples(Mix_Chunk* chunk) {
  const auto* in = reinterpret_cast<const Sint16*>(chunk->abuf);
  const std::size_t frames = chunk->alen / kBytesPerFrame;
  auto s = std::make_unique<AudioClip::Samples>();
  s->frames = static_cast<long long>(frames);
  bool same = true;
  for (std::size_t i = 0; i < frames && same; ++i) same = in[2 * i] == in[2 * i + 1];
  s->channels = same ? 1 : Audio::kMixerChannels;
  if (same) {
    s->data.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) s->data[i] = in[2 * i];
  } else {
    s->data.assign(in, in + frames * Audio::kMixerChannels);
  }
  Mix_FreeChunk(chunk);
  return s;
}

std::uint32_t Little32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t{p[3]} << 24; }
std::uint16_t Little16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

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
  for (std::uint64_t at = sizeof header; at + 8 <= size;) {
    unsigned char chunk[8];
    if (!in.seekg(static_cast<std::streamoff>(at)) || !in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) break;
    std::uint64_t length = Little32(chunk + 4);
    if (at + 8 + length > size)
      return fmt::format("its '{}' chunk claims {} bytes, more than the file holds",
                         std::string(reinterpret_cast<const char*>(chunk), 4), length);
    at += 8 + length + (length & 1);  // chunks are padded to an even length
  }
  return {};
}

// Mixer frames of `frames` at `rate` once converted to the mixer's rate, as SDL's WAV
// conversion counts them.
long long AtMixerRate(long long frames, long long rate) { return frames * Audio::kMixerRate / rate; }

// Plain PCM with its format before its samples, as SDL reads it: the frame count from the
// headers; anything else is left to the decoder.
std::optional<long long> WavFrames(std::ifstream& in) {
  std::optional<std::uint32_t> rate;
  std::uint16_t blockAlign = 0;
  for (std::streamoff at = 12;;) {
    unsigned char head[8];
    if (!in.seekg(at) || !in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    std::string_view id(reinterpret_cast<const char*>(head), 4);
    std::uint32_t length = Little32(head + 4);
    if (id == "fmt ") {
      unsigned char f[16];
      if (length < sizeof f || !in.read(reinterpret_cast<char*>(f), sizeof f)) return std::nullopt;
      std::uint16_t tag = Little16(f), channels = Little16(f + 2), bits = Little16(f + 14);
      blockAlign = Little16(f + 12);
      if (tag != 1 || (bits != 8 && bits != 16) || channels == 0 || blockAlign != channels * bits / 8) return std::nullopt;
      rate = Little32(f + 4);
      if (*rate == 0) return std::nullopt;
    } else if (id == "data") {
      if (!rate) return std::nullopt;
      return AtMixerRate(length / blockAlign, *rate);
    }
    at += 8 + static_cast<std::streamoff>(length) + (length & 1);
  }
}

// One Vorbis stream at a rate the mixer's rate is a whole multiple of, where the decoder's
// conversion gives exactly that multiple of frames; anything else is left to the decoder.
std::optional<long long> OggFrames(const std::string& file) {
  OggVorbis_File vf;
  if (ov_fopen(file.c_str(), &vf) != 0) return std::nullopt;
  std::optional<long long> frames;
  const vorbis_info* info = ov_info(&vf, -1);
  ogg_int64_t total = ov_pcm_total(&vf, -1);
  if (ov_streams(&vf) == 1 && info && info->rate > 0 && Audio::kMixerRate % info->rate == 0 && total >= 0)
    frames = total * (Audio::kMixerRate / info->rate);
  ov_clear(&vf);
  return frames;
}

// The clip's length in mixer frames from its headers, without decoding it.
std::optional<long long> FramesFromHeaders(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  char magic[12];
  if (!in.read(magic, sizeof magic)) return std::nullopt;
  if (std::string_view(magic, 4) == "RIFF" && std::string_view(magic + 8, 4) == "WAVE") return WavFrames(in);
  if (std::string_view(magic, 4) == "OggS") return OggFrames(file);
  return std::nullopt;
}

Mix_Chunk* DecodeChunk(const std::string& path) {
  if (!Audio::OpenMixer()) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(Content::Resolve(path).string().c_str());
  if (!chunk) Log::Warnf("sound content/{}: cannot decode ({})", path, Mix_GetError());
  return chunk;
}

}  // namespace

const AudioClip* AudioClip::Load(const std::string& path) {
  if (!Audio::Initialised() || path.empty()) return nullptr;
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second.get();
  auto& slot = cache[path];
  std::string file = Content::Resolve(path).string();
  std::string damage;
  if (!std::filesystem::is_regular_file(file)) {
    Log::Warnf("sound content/{}: no such file", path);
    return nullptr;
  }
  if (!(damage = ChunksRunPastTheEnd(file)).empty()) {
    Log::Warnf("sound content/{}: cannot decode ({})", path, damage);
    return nullptr;
  }
  if (std::optional<long long> frames = FramesFromHeaders(file)) {
    slot = std::make_unique<AudioClip>(path, *frames, 1.0f);
    if (DecodeEveryClip() && !slot->chunk()) slot.reset();
    return slot.get();
  }
  // Headers that do not tell the decoded length: decoding does, and the samples are kept
  // only where they will be mixed.
  Mix_Chunk* chunk = DecodeChunk(path);
  if (!chunk) return nullptr;
  slot = std::make_unique<AudioClip>(path, chunk->alen / kBytesPerFrame, 1.0f);
  if (Audio::Mixing() || DecodeEveryClip())
    slot->samples_ = KeepSamples(chunk);
  else
    Mix_FreeChunk(chunk);
  return slot.get();
}

void AudioClip::UnloadAll() { Cache().clear(); }

void AudioClip::DecodeWhenLoaded(bool decode) { DecodeEveryClip() = decode; }

void AudioClip::ReleaseSamples(std::span<const AudioClip* const> playing) {
  for (auto& [path, clip] : Cache())
    if (clip) clip->Release(playing);
}

AudioClip::AudioClip(std::string path, long long frames, float pitch, const AudioClip* base, double speed)
    : path_(std::move(path)),
      base_(base),
      speed_(speed),
      pitch_(pitch),
      length_(static_cast<float>(static_cast<double>(frames * kBytesPerFrame) / kBytesPerSecond)),
      frames_(frames) {}

AudioClip::~AudioClip() {
  Release();
  // The mixer halts it first if it plays.
  if (music_) Mix_FreeMusic(music_);
}

Mix_Music* AudioClip::music() const {
  if (music_ || unstreamable_) return music_;
  if (!Audio::OpenMixer()) return nullptr;
  music_ = Mix_LoadMUS(Content::Resolve(path_).string().c_str());
  if (!music_) Log::Warnf("sound content/{}: cannot stream ({})", path_, Mix_GetError());
  unstreamable_ = !music_;
  return music_;
}

// The samples stay while the clip or one of its pitches is kept.
void AudioClip::Release(std::span<const AudioClip* const> keep) const {
  bool kept = std::find(keep.begin(), keep.end(), this) != keep.end();
  for (auto& [hundredths, variant] : variants_) {
    variant->Release(keep);
    kept = kept || variant->chunk_;
  }
  if (kept) return;
  if (chunk_) FreeSilentChunk(chunk_);
  chunk_ = nullptr;
  samples_.reset();
}

const AudioClip::Samples* AudioClip::samples() const {
  if (base_) return base_->samples();
  if (!samples_ && !undecodable_) {
    if (Mix_Chunk* decoded = DecodeChunk(path_)) samples_ = KeepSamples(decoded);
    undecodable_ = !samples_;
  }
  return samples_.get();
}

bool AudioClip::decoded() const { return base_ ? chunk_ && base_->samples_ : samples_ != nullptr; }

Mix_Chunk* AudioClip::chunk() const {
  if (chunk_ || undecodable_) return chunk_;
  if (const Samples* s = samples()) chunk_ = SilentChunk(base_ ? ResampledFrames(s->frames, speed_) : s->frames);
  undecodable_ = !chunk_;
  return chunk_;
}

const AudioClip* AudioClip::AtPitch(float pitch) const {
  if (base_) return base_->AtPitch(pitch);  // every pitch plays from the clip's own samples
  int hundredths = static_cast<int>(std::lround(std::clamp(pitch, 0.1f, 3.0f) * 100.0f));
  if (hundredths == static_cast<int>(std::lround(pitch_ * 100.0f))) return this;
  auto& slot = variants_[hundredths];
  if (!slot) {
    double speed = hundredths / 100.0 / pitch_;
    slot = std::make_unique<AudioClip>(path_, ResampledFrames(frames_, speed), hundredths / 100.0f, this, speed);
  }
  return slot.get();
}

}  // namespace engine
