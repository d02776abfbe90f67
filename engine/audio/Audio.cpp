#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

namespace engine::Audio {
namespace {

constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;
constexpr int kStopFadeMs = 8;  // a hard stop clicks
constexpr float kPointMinDistance = 10.0f;
constexpr float kPointMaxDistance = 1000.0f;

struct Voice {
  const AudioClip* clip = nullptr;
  bool loop = false;
  float gain = 1;
  float pan = 0;
  int channel = -1;  // -1: waiting for the un-pause (and always when not mixing)
  bool streamed = false;  // on the music stream instead of a channel
  double elapsed = 0;  // Null mode's clock
};

struct PointSound {
  VoiceId id;
  Vector3 position;
  float volume;
};

struct State {
  bool open = false;
  Mode mode = Mode::Null;
  bool mixing = false;  // voices go to the mixer's channels; else they run on the clock
  bool mixerOpen = false;  // a driver and the mixer on it (Null mode opens them for a first decode)
  float master = 1;
  bool paused = false;
  VoiceId nextId = 1;
  std::unordered_map<VoiceId, Voice> voices;
  std::vector<VoiceId> channelOwner;
  VoiceId musicOwner = 0;  // the voice on the music stream
  std::vector<PointSound> points;
  std::vector<Ref<AudioListener>> listeners;
  std::vector<Ref<AudioSource>> sources;
  std::atomic<int> peak{0};
};

State& S() {
  static State s;
  return s;
}

class AudioSystem : public System {
 public:
  void EndFrame() override;
  void SceneUnloaded() override;
  void Shutdown() override { CloseMixer(); }
  static void CloseMixer();
};

AudioSystem& TheSystem() {
  static AudioSystem system;
  return system;
}

void PeakTap(void*, Uint8* stream, int len) {
  const auto* s = reinterpret_cast<const Sint16*>(stream);
  int loudest = 0;
  for (int i = 0; i < len / 2; ++i) loudest = std::max(loudest, std::abs(static_cast<int>(s[i])));
  int seen = S().peak.load();
  while (loudest > seen && !S().peak.compare_exchange_weak(seen, loudest)) {
  }
}

void NoAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

// With no sound card alsa-lib prints a screenful of its own lines before our one warning.
// Its handler is set through the loaded library, so the build needs no ALSA headers; the
// library stays loaded, as SDL opens the same one and the handler lives in it.
void QuietAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (!alsa) alsa = dlopen("libasound.so.2", RTLD_NOW);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(NoAlsaErrors);
}

// Short buffers where nobody listens: closing the device waits for two of them.
bool OpenDriver(const char* forced, int bufferFrames, std::string& error) {
  if (forced)
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, forced, SDL_HINT_OVERRIDE);
  else
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // a dummy forced earlier in the run
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudioDevice(kMixerRate, AUDIO_S16SYS, kMixerChannels, bufferFrames, nullptr, 0) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

bool IsPlaying(State& s, VoiceId id, const Voice& v) {
  if (!s.mixing) return v.loop || v.elapsed < v.clip->length();
  if (v.streamed) return s.musicOwner == id && Mix_PlayingMusic();
  if (v.channel < 0) return true;
  return s.channelOwner[v.channel] == id && Mix_Playing(v.channel);
}

int ChannelVolume(float gain) {
  return static_cast<int>(std::lround(MIX_MAX_VOLUME * Mathf::Clamp01(gain) * S().master));
}

// Equal-power pan that leaves the centre at full level on both sides.
void ApplyPan(int channel, float pan) {
  float angle = (Mathf::Clamp(pan, -1.0f, 1.0f) + 1.0f) * Mathf::PI / 4.0f;
  auto side = [](float v) { return static_cast<Uint8>(std::lround(255 * std::min(1.0f, std::sqrt(2.0f) * v))); };
  Mix_SetPanning(channel, side(std::cos(angle)), side(std::sin(angle)));
}

int FreeChannel(State& s) {
  int count = static_cast<int>(s.channelOwner.size());
  for (int c = 0; c < count; ++c)
    if (!Mix_Playing(c)) return c;
  if (count >= kMaxChannels) {
    Log::WarnOnce("audio.channels", fmt::format("audio: all {} channels busy, sounds are dropped", kMaxChannels));
    return -1;
  }
  int grown = std::min(count * 2, kMaxChannels);
  Mix_AllocateChannels(grown);
  s.channelOwner.resize(grown, 0);
  return count;
}

// A long clip streams while the music stream is free, heard flat; otherwise it is decoded
// whole and takes a channel.
bool StartStreaming(State& s, VoiceId id, Voice& v) {
  if (!v.clip->streams() || s.voices.count(s.musicOwner)) return false;
  Mix_Music* music = v.clip->music();
  if (!music) return false;
  Mix_VolumeMusic(ChannelVolume(v.gain));
  if (Mix_PlayMusic(music, v.loop ? -1 : 1) != 0) return false;
  s.musicOwner = id;
  v.streamed = true;
  return true;
}

// A voice's samples at its pitch, written by an effect of its channel over the silence
// the channel plays: the voice's frame i is the clip's frame i * speed, between two
// frames linearly. Each pass of a loop starts again at frame 0.
struct Feed {
  const AudioClip::Samples* samples;
  double speed;
  long long frames;  // one pass of the voice
  long long next = 0;
};

void FeedChannel(int, void* stream, int bytes, void* data) {
  auto& f = *static_cast<Feed*>(data);
  auto* out = static_cast<Sint16*>(stream);
  const Sint16* in = f.samples->data.data();
  const int channels = f.samples->channels;
  const long long last = f.samples->frames - 1;
  const int frames = bytes / (2 * kMixerChannels);
  for (int i = 0; i < frames; ++i, ++f.next) {
    if (f.next >= f.frames) f.next = 0;
    if (last < 0) {
      out[i * kMixerChannels] = out[i * kMixerChannels + 1] = 0;
      continue;
    }
    double at = static_cast<double>(f.next) * f.speed;
    auto a = std::min(static_cast<long long>(at), last);
    long long b = std::min(a + 1, last);
    double t = at - static_cast<double>(a);
    for (int c = 0; c < kMixerChannels; ++c) {
      int from = channels == 1 ? 0 : c;
      double v = in[a * channels + from] * (1 - t) + in[b * channels + from] * t;
      out[i * kMixerChannels + c] = static_cast<Sint16>(std::lround(v));
    }
  }
}

void FeedDone(int, void* data) { delete static_cast<Feed*>(data); }

void StartOnChannel(State& s, VoiceId id, Voice& v) {
  if (StartStreaming(s, id, v)) return;
  Mix_Chunk* chunk = v.clip->chunk();
  if (!chunk) return;
  int c = FreeChannel(s);
  if (c < 0) return;
  Mix_Volume(c, ChannelVolume(v.gain));
  // What a stopped voice left on the channel goes; the feed comes before the pan.
  Mix_UnregisterAllEffects(c);
  auto* feed = new Feed{v.clip->samples(), v.clip->speed(), static_cast<long long>(chunk->alen) / (2 * kMixerChannels)};
  if (Mix_RegisterEffect(c, FeedChannel, FeedDone, feed) == 0) {
    delete feed;
    return;
  }
  ApplyPan(c, v.pan);
  if (Mix_PlayChannel(c, chunk, v.loop ? -1 : 0) < 0) {
    Mix_UnregisterAllEffects(c);
    return;
  }
  s.channelOwner[c] = id;
  v.channel = c;
}

// What opening the drivers came to; read by the main thread once the opening is over.
struct Opened {
  bool ok = false;       // some driver is open
  bool device = false;   // the system's device (not the dummy stand-in)
  std::string driver;    // the one chosen
  std::string deviceError, dummyError, oggError;
};

// The system's device (for Mode::Device), else the dummy driver, and the Ogg decoder.
// Touches no state of ours and logs nothing, so it may run on a worker thread.
Opened OpenDrivers(Mode mode) {
  Opened o;
  o.device = mode == Mode::Device && OpenDriver(nullptr, 1024, o.deviceError);
  o.ok = o.device || OpenDriver("dummy", 256, o.dummyError);
  if (!o.ok) return o;
  o.driver = SDL_GetCurrentAudioDriver();
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) o.oggError = Mix_GetError();
  return o;
}

// The mixer set up on what was opened, with its log lines; false when nothing opened.
bool FinishOpening(const Opened& o, Mode mode) {
  if (o.device && o.driver == "dummy") Log::Info("audio: the dummy sound driver was chosen; running silently");
  if (!o.device && mode == Mode::Device) Log::Warnf("audio: no sound device ({}); running silently", o.deviceError);
  if (!o.ok) {
    Log::Errorf("audio: even the dummy sound driver failed ({}); no sound this run", o.dummyError);
    return false;
  }
  if (mode == Mode::Dummy) Log::Info("audio: headless run, no sound device; running silently");
  if (!o.oggError.empty()) Log::Warnf("audio: no Ogg Vorbis decoder ({})", o.oggError);
  State& s = S();
  s.open = true;
  s.mode = mode;
  s.mixing = mode == Mode::Dummy || (mode == Mode::Device && o.device && o.driver != "dummy");
  s.mixerOpen = true;
  s.channelOwner.assign(Mix_AllocateChannels(kFirstChannels), 0);
  Mix_SetPostMix(PeakTap, nullptr);
  return true;
}

// Null mode mixes nothing, so it opens no driver until a clip must be decoded: loading the
// mixer and its decoders and closing the driver cost a run that never decodes more than
// everything else it starts.
void StartUnmixed() {
  State& s = S();
  s.open = true;
  s.mode = Mode::Null;
  s.mixing = false;
  s.mixerOpen = false;
}

// A device being opened in the background.
struct Opening {
  ~Opening() {
    if (worker.joinable()) worker.join();  // a run that ends without shutting the audio down
  }
  std::thread worker;
  std::atomic<bool> done{false};
  Opened result;
};

Opening& Pending() {
  static Opening o;
  return o;
}

// Finishes a background opening that is over: at a frame end, where the sources that
// asked to play meanwhile start, or (`closing`) waiting for it, to close what it opened.
void TakeOpening(bool closing) {
  Opening& o = Pending();
  if (!o.worker.joinable() || (!closing && !o.done)) return;
  o.worker.join();
  if (!FinishOpening(o.result, Mode::Device) || closing) return;
  for (auto& r : std::vector(S().sources))
    if (r) r->DeviceOpened();
}

void AwaitOpening() { TakeOpening(true); }

}  // namespace

// Samples decoded for the scene that went are freed, unless a voice still plays them (a
// persistent object's music); the next scene decodes what it plays.
void AudioSystem::SceneUnloaded() {
  StopPointSounds();
  std::vector<const AudioClip*> playing;
  for (auto& [id, v] : S().voices) playing.push_back(v.clip);
  AudioClip::ReleaseSamples(playing);
}

void AudioSystem::EndFrame() {
  TakeOpening(false);
  Update(Time::unscaledDeltaTime());
}

void AudioSystem::CloseMixer() {
  AwaitOpening();
  State& s = S();
  if (!s.open) return;
  if (s.mixerOpen) {
    Mix_HaltChannel(-1);
    for (int c = 0; c < static_cast<int>(s.channelOwner.size()); ++c) Mix_UnregisterAllEffects(c);
    Mix_HaltMusic();
    Mix_SetPostMix(nullptr, nullptr);
  }
  s.musicOwner = 0;
  s.voices.clear();
  s.points.clear();
  s.channelOwner.clear();
  AudioClip::UnloadAll();
  if (s.mixerOpen) {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s.open = false;
  s.mixerOpen = false;
  s.mixing = false;
  s.paused = false;
  s.master = 1;
}

bool Init(Mode mode) {
  State& s = S();
  if (s.open && s.mode == mode) return true;
  Shutdown();
  if (mode == Mode::Device) QuietAlsa();
  bool opened = true;
  if (mode == Mode::Null)
    StartUnmixed();
  else
    opened = FinishOpening(OpenDrivers(mode), mode);
  // The engine's own shutdown may have closed the mixer without removing the system.
  Engine::RemoveSystem(&TheSystem());
  if (opened) Engine::AddSystem(&TheSystem());
  return opened;
}

void InitInBackground() {
  State& s = S();
  if (s.open && s.mode == Mode::Device) return;
  Shutdown();
  QuietAlsa();
  Opening& o = Pending();
  o.done = false;
  o.worker = std::thread([&o] {
    o.result = OpenDrivers(Mode::Device);
    o.done = true;
  });
  Engine::RemoveSystem(&TheSystem());
  Engine::AddSystem(&TheSystem());
}

void Shutdown() {
  AwaitOpening();
  if (!S().open) return;
  Engine::RemoveSystem(&TheSystem());
  AudioSystem::CloseMixer();
}

bool Initialised() { return S().open; }

bool OpenMixer() {
  State& s = S();
  if (!s.open) return false;
  if (s.mixerOpen) return true;
  Opened o = OpenDrivers(Mode::Null);
  if (!o.ok) {
    Log::WarnOnce("audio.decoder", fmt::format("audio: even the dummy sound driver failed ({}); sounds cannot be decoded", o.dummyError));
    return false;
  }
  if (!o.oggError.empty()) Log::Warnf("audio: no Ogg Vorbis decoder ({})", o.oggError);
  s.mixerOpen = true;
  s.channelOwner.assign(Mix_AllocateChannels(kFirstChannels), 0);
  return true;
}
Mode CurrentMode() { return S().mode; }
bool Mixing() { return S().open && S().mixing; }

VoiceId StartVoice(const AudioClip& clip, bool loop, float gain, float pan) {
  State& s = S();
  if (!s.open) return 0;
  VoiceId id = s.nextId++;
  Voice& v = s.voices[id];
  v.clip = &clip;
  v.loop = loop;
  v.gain = gain;
  v.pan = pan;
  if (!s.mixing || s.paused) return id;
  StartOnChannel(s, id, v);
  if (v.channel >= 0 || v.streamed) return id;
  s.voices.erase(id);
  return 0;
}

void SetVoice(VoiceId id, float gain, float pan) {
  State& s = S();
  auto it = s.voices.find(id);
  if (it == s.voices.end()) return;
  Voice& v = it->second;
  bool changed = v.gain != gain || v.pan != pan;
  v.gain = gain;
  v.pan = pan;
  if (changed && v.streamed && s.musicOwner == id) Mix_VolumeMusic(ChannelVolume(gain));
  if (!changed || v.channel < 0 || s.channelOwner[v.channel] != id) return;
  Mix_Volume(v.channel, ChannelVolume(gain));
  ApplyPan(v.channel, pan);
}

void StopVoice(VoiceId id) {
  State& s = S();
  auto it = s.voices.find(id);
  if (it == s.voices.end()) return;
  if (it->second.streamed && s.musicOwner == id) {
    s.musicOwner = 0;
    Mix_HaltMusic();  // a fade would hold up the next stream's start
  }
  int c = it->second.channel;
  if (c >= 0 && s.channelOwner[c] == id) {
    s.channelOwner[c] = 0;
    Mix_FadeOutChannel(c, kStopFadeMs);
  }
  s.voices.erase(it);
}

bool VoicePlaying(VoiceId id) {
  State& s = S();
  auto it = s.voices.find(id);
  return it != s.voices.end() && IsPlaying(s, id, it->second);
}

float VoiceVolume(VoiceId id) {
  State& s = S();
  auto it = s.voices.find(id);
  if (it == s.voices.end() || !IsPlaying(s, id, it->second)) return 0.0f;
  const Voice& v = it->second;
  if (v.channel >= 0) return Mix_Volume(v.channel, -1) / static_cast<float>(MIX_MAX_VOLUME);
  if (v.streamed) return Mix_VolumeMusic(-1) / static_cast<float>(MIX_MAX_VOLUME);
  return Mathf::Clamp01(v.gain) * s.master;
}

VoiceId PlayClipAtPoint(const AssetRef& clip, const Vector3& position, float volume) {
  return PlayClipAtPoint(AudioClip::Load(clip), position, volume);
}

VoiceId PlayClipAtPoint(const AudioClip* clip, const Vector3& position, float volume) {
  if (!clip) return 0;
  Spatial sp = Spatialize(position, kPointMinDistance, kPointMaxDistance);
  VoiceId id = StartVoice(*clip, false, volume * sp.gain * GroupVolume("effects"), sp.pan);
  if (id) S().points.push_back({id, position, volume});
  return id;
}

void StopPointSounds() {
  for (auto& p : S().points) StopVoice(p.id);
  S().points.clear();
}

void SetMasterVolume(float volume) {
  State& s = S();
  s.master = Mathf::Clamp01(volume);
  for (auto& [id, v] : s.voices)
    if (v.channel >= 0 && s.channelOwner[v.channel] == id) Mix_Volume(v.channel, ChannelVolume(v.gain));
    else if (v.streamed && s.musicOwner == id) Mix_VolumeMusic(ChannelVolume(v.gain));
}

float MasterVolume() { return S().master; }

namespace {
float musicVolume = 1.0f, effectsVolume = 1.0f;
}  // namespace

void SetGroupVolume(std::string_view group, float volume) {
  if (group == "music") musicVolume = Mathf::Clamp01(volume);
  if (group == "effects") effectsVolume = Mathf::Clamp01(volume);
}

float GroupVolume(std::string_view group) {
  if (group == "music") return musicVolume;
  return group == "effects" ? effectsVolume : 1.0f;
}

void PauseAll(bool paused) {
  State& s = S();
  if (s.paused == paused) return;
  s.paused = paused;
  if (!s.open || !s.mixing) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
    return;
  }
  Mix_Resume(-1);
  Mix_ResumeMusic();
  auto waiting = [](const Voice& v) { return v.channel < 0 && !v.streamed; };
  for (auto& [id, v] : s.voices)
    if (waiting(v)) StartOnChannel(s, id, v);
  // As when started unpaused: with every channel busy, the sound is dropped.
  std::erase_if(s.voices, [&](const auto& kv) { return waiting(kv.second); });
}

bool Paused() { return S().paused; }

void Update(float realDelta) {
  State& s = S();
  if (!s.open) return;
  if (!s.mixing && !s.paused)
    for (auto& [id, v] : s.voices) v.elapsed += realDelta;
  std::erase_if(s.sources, [](const Ref<AudioSource>& r) { return !r; });
  for (auto& r : std::vector(s.sources)) r->Refresh();
  for (auto& p : s.points) {
    Spatial sp = Spatialize(p.position, kPointMinDistance, kPointMaxDistance);
    SetVoice(p.id, p.volume * sp.gain * GroupVolume("effects"), sp.pan);
  }
  std::erase_if(s.voices, [&](const auto& kv) { return !IsPlaying(s, kv.first, kv.second); });
  std::erase_if(s.points, [&](const PointSound& p) { return !s.voices.count(p.id); });
}

float OutputPeak() { return S().peak.exchange(0) / 32768.0f; }
int VoiceCount() {
  State& s = S();
  return static_cast<int>(std::count_if(s.voices.begin(), s.voices.end(),
                                        [&](const auto& kv) { return IsPlaying(s, kv.first, kv.second); }));
}

Spatial Spatialize(const Vector3& position, float minDistance, float maxDistance) {
  Vector3 offset = position;
  if (AudioListener* l = CurrentListener()) offset = l->transform().InverseTransformDirection(position - l->transform().position());
  float d = offset.magnitude();
  minDistance = std::max(minDistance, 0.0f);
  maxDistance = std::max(maxDistance, minDistance);
  Spatial sp;
  if (d > minDistance) sp.gain = minDistance / std::min(d, maxDistance);
  if (d > Mathf::Epsilon) sp.pan = offset.x / d;
  return sp;
}

void ListenerEnabled(AudioListener& listener) {
  ListenerDisabled(listener);
  S().listeners.emplace_back(&listener);
}

void ListenerDisabled(AudioListener& listener) {
  std::erase_if(S().listeners, [&](const Ref<AudioListener>& r) { return !r || r.get() == &listener; });
}

AudioListener* CurrentListener() {
  auto& l = S().listeners;
  for (auto it = l.rbegin(); it != l.rend(); ++it)
    if (*it) return it->get();
  return nullptr;
}

void SourceEnabled(AudioSource& source) {
  SourceDisabled(source);
  S().sources.emplace_back(&source);
}

void SourceDisabled(AudioSource& source) {
  std::erase_if(S().sources, [&](const Ref<AudioSource>& r) { return !r || r.get() == &source; });
}

void RegisterComponents() {
  RegisterComponent<AudioSource>();
  RegisterComponent<AudioListener>();
  Content::RegisterAssetKind("sound", [](const std::string& path) -> std::string {
    std::string ext = std::filesystem::path(path).extension().string();
    if (ext != ".ogg" && ext != ".wav") return "expected an .ogg or .wav sound, got \"" + path + "\"";
    if (!std::filesystem::is_regular_file(Content::Resolve(path))) return "no file content/" + path;
    // Only its headers are read; it is decoded when first played (or here, by the content check).
    if (Initialised() && !AudioClip::Load(path)) return "cannot decode the sound content/" + path;
    return {};
  });
}

}  // namespace engine::Audio
