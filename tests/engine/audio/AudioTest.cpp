// The mixer: voices end on time, master volume, pause, and the real (dummy) device.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>
#include <functional>
#include <vector>

#include <SDL_mixer.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class AudioNull : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Audio::Init(Audio::Mode::Null)); }
  void TearDown() override { Audio::Shutdown(); }
  const AudioClip& Hit() {
    const AudioClip* c = AudioClip::Load("sounds/hit.ogg");
    EXPECT_NE(c, nullptr);
    return *c;
  }
};

TEST_F(AudioNull, ClipsKnowTheirLength) {
  EXPECT_NEAR(Hit().length(), 0.3f, 1e-3f);
  EXPECT_EQ(AudioClip::Load("sounds/hit.ogg"), &Hit());
  EXPECT_EQ(AudioClip::Load("sounds/no-such-sound.ogg"), nullptr);
}

TEST_F(AudioNull, OneShotEndsAfterItsLengthAtEveryPitch) {
  struct Case {
    float pitch;
    float seconds;
  } cases[] = {{1.0f, 0.3f}, {2.0f, 0.15f}, {0.5f, 0.6f}};
  for (auto [pitch, seconds] : cases) {
    SCOPED_TRACE(pitch);
    const AudioClip* clip = Hit().AtPitch(pitch);
    EXPECT_EQ(clip, Hit().AtPitch(pitch));
    Audio::VoiceId id = Audio::StartVoice(*clip, false, 1.0f, 0.0f);
    ASSERT_TRUE(Audio::VoicePlaying(id));
    Audio::Update(seconds - 0.01f);
    EXPECT_TRUE(Audio::VoicePlaying(id));
    Audio::Update(0.02f);
    EXPECT_FALSE(Audio::VoicePlaying(id));
    EXPECT_EQ(Audio::VoiceCount(), 0);
  }
}

TEST_F(AudioNull, LoopsPlayUntilStopped) {
  Audio::VoiceId id = Audio::StartVoice(Hit(), true, 1.0f, 0.0f);
  Audio::Update(10.0f);
  EXPECT_TRUE(Audio::VoicePlaying(id));
  Audio::StopVoice(id);
  EXPECT_FALSE(Audio::VoicePlaying(id));
}

TEST_F(AudioNull, MasterVolumeZeroSilencesEveryVoice) {
  Audio::VoiceId a = Audio::StartVoice(Hit(), true, 0.8f, 0.0f);
  Audio::SetMasterVolume(0.0f);
  Audio::VoiceId b = Audio::StartVoice(Hit(), true, 1.0f, 0.0f);
  EXPECT_EQ(Audio::VoiceVolume(a), 0.0f);
  EXPECT_EQ(Audio::VoiceVolume(b), 0.0f);
  EXPECT_TRUE(Audio::VoicePlaying(a));
  Audio::SetMasterVolume(1.0f);
  EXPECT_FLOAT_EQ(Audio::VoiceVolume(a), 0.8f);
  EXPECT_FLOAT_EQ(Audio::VoiceVolume(b), 1.0f);
}

TEST_F(AudioNull, PausedVoicesWaitForTheUnpause) {
  Audio::VoiceId before = Audio::StartVoice(Hit(), false, 1.0f, 0.0f);
  Audio::PauseAll(true);
  Audio::VoiceId during = Audio::StartVoice(Hit(), false, 1.0f, 0.0f);
  Audio::Update(5.0f);
  EXPECT_TRUE(Audio::VoicePlaying(before));
  EXPECT_TRUE(Audio::VoicePlaying(during));
  Audio::PauseAll(false);
  Audio::Update(0.31f);
  EXPECT_FALSE(Audio::VoicePlaying(before));
  EXPECT_FALSE(Audio::VoicePlaying(during));
}

// SDL's dummy driver mixes in real time: these wait a fraction of a second.
class AudioDummy : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Audio::Init(Audio::Mode::Dummy)); }
  void TearDown() override { Audio::Shutdown(); }
  // Peak of what the mixer produces over `ms` milliseconds.
  static float MixedPeak(int ms) {
    Audio::OutputPeak();
    Sleep(ms);
    return Audio::OutputPeak();
  }
};

TEST_F(AudioDummy, MasterVolumeZeroSilencesTheMixedOutput) {
  const AudioClip* engineLoop = AudioClip::Load("sounds/jet_engine_loop.wav");
  ASSERT_NE(engineLoop, nullptr);
  Audio::VoiceId id = Audio::StartVoice(*engineLoop, true, 1.0f, 0.0f);
  EXPECT_GT(MixedPeak(150), 0.1f);
  Audio::SetMasterVolume(0.0f);
  MixedPeak(80);  // what was mixed before the change
  EXPECT_EQ(MixedPeak(150), 0.0f);
  EXPECT_TRUE(Audio::VoicePlaying(id));
}

// With every channel busy at the un-pause, a sound started during the pause is dropped.
TEST_F(AudioDummy, SoundWaitingForTheUnpauseIsDroppedWhenNoChannelIsFree) {
  const AudioClip* engineLoop = AudioClip::Load("sounds/jet_engine_loop.wav");
  ASSERT_NE(engineLoop, nullptr);
  std::vector<Audio::VoiceId> busy;
  while (Audio::VoiceId id = Audio::StartVoice(*engineLoop, true, 0.0f, 0.0f)) busy.push_back(id);
  ASSERT_FALSE(busy.empty());
  Audio::PauseAll(true);
  Audio::VoiceId late = Audio::StartVoice(*engineLoop, false, 1.0f, 0.0f);
  ASSERT_TRUE(Audio::VoicePlaying(late));
  Audio::PauseAll(false);
  EXPECT_FALSE(Audio::VoicePlaying(late));
  Audio::Update(0.0f);
  EXPECT_EQ(Audio::VoiceCount(), static_cast<int>(busy.size()));
}

TEST_F(AudioDummy, OneShotPlaysAndEndsOnItsOwn) {
  const AudioClip* click = AudioClip::Load("sounds/button_click.ogg");
  ASSERT_NE(click, nullptr);
  Audio::VoiceId id = Audio::StartVoice(*click, false, 1.0f, 0.0f);
  EXPECT_TRUE(Audio::VoicePlaying(id));
  for (int waited = 0; waited < 2000 && Audio::VoicePlaying(id); waited += 10) Sleep(10);
  EXPECT_FALSE(Audio::VoicePlaying(id));
  Audio::Update(0.0f);
  EXPECT_EQ(Audio::VoiceCount(), 0);
}

// The device opened off the main thread (the tests' device is the dummy driver): nothing
// plays until a frame end has found it open, then sounds play as with Init; a shutdown
// while it is still opening waits for it and leaves nothing open.
TEST(AudioInBackground, SoundsPlayOnceAFrameHasFoundTheDeviceOpen) {
  Audio::InitInBackground();
  EXPECT_FALSE(Audio::Initialised());
  EXPECT_EQ(AudioClip::Load("sounds/button_click.ogg"), nullptr) << "asked for too early: not played";
  for (int waited = 0; waited < 3000 && !Audio::Initialised(); waited += 5) {
    Engine::RunFrame(0.005f);
    Sleep(5);
  }
  ASSERT_TRUE(Audio::Initialised());
  EXPECT_EQ(Audio::CurrentMode(), Audio::Mode::Device);
  const AudioClip* click = AudioClip::Load("sounds/button_click.ogg");
  ASSERT_NE(click, nullptr);
  EXPECT_TRUE(Audio::VoicePlaying(Audio::StartVoice(*click, false, 1.0f, 0.0f)));
  Audio::Shutdown();

  Audio::InitInBackground();
  Audio::Shutdown();
  EXPECT_FALSE(Audio::Initialised());
  EXPECT_TRUE(Audio::Init(Audio::Mode::Null)) << "and the mixer opens again";
  Audio::Shutdown();
}

}  // namespace

namespace {
struct WavFormat {
  std::uint16_t tag = 1;  // PCM
  std::uint16_t channels = 1;
  std::uint32_t rate = 22050;
  std::uint16_t bits = 16;
};
// A WAV of `frames` frames; `claimed` is what the data chunk's header says it holds.
// The samples are `samples` when given, else bytes of 0x10.
std::string Wav(std::uint32_t frames, std::uint32_t claimed, WavFormat f = {}, const std::string& samples = {}) {
  auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  auto block = static_cast<std::uint16_t>(f.channels * f.bits / 8);
  std::string fmt = "fmt " + u32(16) + u16(f.tag) + u16(f.channels) + u32(f.rate) + u32(f.rate * block) + u16(block) + u16(f.bits);
  std::string data = "data" + u32(claimed) + (samples.empty() ? std::string(frames * block, '\x10') : samples);
  return "RIFF" + u32(static_cast<std::uint32_t>(4 + fmt.size() + data.size())) + "WAVE" + fmt + data;
}

// A content folder of its own for the test's files, with the game's sounds in it.
class ScratchContent {
 public:
  ScratchContent() : saved_(Content::Root()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vornal-wav-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    std::filesystem::copy(saved_ / "sounds", root_ / "sounds");
    Content::SetRoot(root_);
  }
  ~ScratchContent() {
    Content::SetRoot(saved_);
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& path, const std::string& bytes) const {
    std::filesystem::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path saved_, root_;
};

// Seconds the mixer plays of a decoded clip.
float DecodedLength(const AudioClip& clip) {
  Mix_Chunk* chunk = clip.chunk();
  return chunk ? static_cast<float>(chunk->alen / (2.0 * Audio::kMixerChannels * Audio::kMixerRate)) : -1.0f;
}
}  // namespace

// The mixer allocates what a WAV header claims before it reads: a header claiming far more
// than the file holds is refused with one line instead of taking gigabytes.
TEST_F(AudioNull, AWavWhoseChunksRunPastTheFileIsRefused) {
  struct Case {
    const char* name;
    std::string bytes;
    bool loads;
  } cases[] = {
      {"honest.wav", Wav(2205, 4410), true},
      {"claims4g.wav", Wav(50, 0xF0000000u), false},
      {"claimsmore.wav", Wav(50, 101), false},
  };
  ScratchContent content;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    content.Write(std::string("sounds/") + c.name, c.bytes);
    testing::internal::CaptureStderr();
    const AudioClip* clip = AudioClip::Load(std::string("sounds/") + c.name);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(clip != nullptr, c.loads);
    if (!c.loads) EXPECT_NE(log.find("'data' chunk claims"), std::string::npos) << log;
  }
}

// A clip's length comes from its headers, and decoding it gives the very same length, so
// a sound ends on the same frame whether it was decoded or not: every sound of the game at
// the pitches it plays at, and WAVs of other rates, sizes and channel counts. Headers that
// do not tell the length leave it to the decoder, which refuses what it cannot read.
TEST_F(AudioDummy, AClipIsAsLongAsItsDecodedSamples) {
  ScratchContent content;
  std::vector<std::string> paths;
  for (auto& e : std::filesystem::directory_iterator(Content::Root() / "sounds"))
    paths.push_back("sounds/" + e.path().filename().string());
  struct Case {
    const char* name;
    std::uint32_t frames;
    WavFormat format;
  } wavs[] = {
      {"rate8000.wav", 8001, {.rate = 8000}},
      {"rate11025.wav", 1103, {.rate = 11025}},
      {"rate44100stereo.wav", 44101, {.channels = 2, .rate = 44100}},
      {"rate48000stereo.wav", 4801, {.channels = 2, .rate = 48000}},
      {"rate32000bytes.wav", 3201, {.rate = 32000, .bits = 8}},
      {"adpcm.wav", 100, {.tag = 2, .bits = 4}},
  };
  for (const Case& c : wavs) {
    paths.push_back(std::string("sounds/test/") + c.name);
    content.Write(paths.back(), Wav(c.frames, c.frames * (c.format.channels * c.format.bits / 8), c.format));
  }
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    testing::internal::CaptureStderr();
    const AudioClip* clip = AudioClip::Load(path);
    std::string log = testing::internal::GetCapturedStderr();
    if (path.ends_with("adpcm.wav")) {
      EXPECT_EQ(clip, nullptr);
      EXPECT_NE(log.find("cannot decode"), std::string::npos) << log;
      continue;
    }
    ASSERT_NE(clip, nullptr) << log;
    EXPECT_FALSE(clip->decoded()) << "loading reads the headers only";
    for (float pitch : {1.0f, 0.85f, 1.3f}) {
      const AudioClip* played = clip->AtPitch(pitch);
      float fromHeaders = played->length();
      EXPECT_EQ(fromHeaders, DecodedLength(*played)) << "at pitch " << pitch;
    }
  }
}

// Null mode opens no sound driver up front; a clip whose headers do not tell its length
// still gets it, from the decoder opened for it.
TEST_F(AudioNull, AClipTheHeadersCannotMeasureIsDecodedForItsLength) {
  ScratchContent content;
  content.Write("sounds/test/float.wav", Wav(4410, 4410 * 4, {.tag = 3, .rate = 44100, .bits = 32}));
  const AudioClip* clip = AudioClip::Load("sounds/test/float.wav");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 0.1f, 1e-4f);
  EXPECT_FALSE(Audio::Mixing());
}

// Where nothing is heard (Null mode, or no sound device but SDL's dummy driver) sounds
// play on the frame clock and nothing is decoded; where a mixer plays them they are
// decoded when first played, once for all their pitches.
TEST(AudioDecoding, ClipsAreDecodedOnlyWhenAMixerPlaysThem) {
  struct Case {
    const char* what;
    std::function<void()> open;
    bool mixes;
  } cases[] = {
      {"null", [] { Audio::Init(Audio::Mode::Null); }, false},
      {"no sound device",
       [] {
         Audio::InitInBackground();
         for (int waited = 0; waited < 3000 && !Audio::Initialised(); waited += 5) {
           Engine::RunFrame(0.005f);
           Sleep(5);
         }
       },
       false},
      {"dummy mixer", [] { Audio::Init(Audio::Mode::Dummy); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    ASSERT_TRUE(Audio::Initialised());
    EXPECT_EQ(Audio::Mixing(), c.mixes);
    const AudioClip* hit = AudioClip::Load("sounds/hit.ogg");
    ASSERT_NE(hit, nullptr);
    EXPECT_FALSE(hit->decoded());
    const AudioClip* high = hit->AtPitch(2.0f);
    Audio::VoiceId id = Audio::StartVoice(*high, false, 1.0f, 0.0f);
    EXPECT_TRUE(Audio::VoicePlaying(id));
    EXPECT_EQ(high->decoded(), c.mixes);
    EXPECT_EQ(hit->decoded(), c.mixes) << "every pitch plays from the clip's one copy";
    if (c.mixes) {
      EXPECT_EQ(high->samples(), hit->samples());
      EXPECT_EQ(hit->samples()->channels, 1) << "a mono sound is kept in one channel";
    }
    if (!c.mixes) {
      Audio::Update(0.14f);
      EXPECT_TRUE(Audio::VoicePlaying(id));
      Audio::Update(0.02f);
      EXPECT_FALSE(Audio::VoicePlaying(id));
    }
    Audio::Shutdown();
  }
}

// A sound whose sides differ keeps both, and each is heard at every pitch.
TEST_F(AudioDummy, AStereoSoundKeepsBothSides) {
  ScratchContent content;
  constexpr std::uint32_t frames = 8820;
  std::string samples;
  for (std::uint32_t i = 0; i < frames; ++i) samples += std::string{'\xe0', '\x2e', '\0', '\0'};  // left 12000, right 0
  content.Write("sounds/sides.wav", Wav(frames, frames * 4, {.channels = 2, .rate = 44100}, samples));
  const AudioClip* sides = AudioClip::Load("sounds/sides.wav");
  ASSERT_NE(sides, nullptr);
  for (float pitch : {1.0f, 0.7f}) {
    SCOPED_TRACE(pitch);
    Audio::VoiceId id = Audio::StartVoice(*sides->AtPitch(pitch), true, 1.0f, 1.0f);  // heard on the right only
    EXPECT_EQ(MixedPeak(120), 0.0f) << "the left side is not heard on the right";
    Audio::SetVoice(id, 1.0f, -1.0f);
    MixedPeak(60);  // what was mixed before the change
    EXPECT_NEAR(MixedPeak(120), 12000 / 32768.0f, 1e-3f);
    Audio::StopVoice(id);
    MixedPeak(60);  // its fade
  }
  ASSERT_NE(sides->samples(), nullptr);
  EXPECT_EQ(sides->samples()->channels, 2);
}

// Long music streams from its file instead of being decoded whole; it is heard, follows
// the master volume and the pause, and stops like any sound. A second long sound while
// the stream is taken is decoded and takes a channel.
TEST_F(AudioDummy, LongMusicStreamsInsteadOfBeingDecoded) {
  const AudioClip* music = AudioClip::Load("sounds/menu_music_loop.ogg");
  ASSERT_NE(music, nullptr);
  ASSERT_TRUE(music->streams());
  Audio::VoiceId id = Audio::StartVoice(*music, true, 0.8f, 0.0f);
  EXPECT_TRUE(Audio::VoicePlaying(id));
  EXPECT_FALSE(music->decoded());
  EXPECT_GT(MixedPeak(200), 0.01f);
  Audio::SetMasterVolume(0.5f);
  EXPECT_NEAR(Audio::VoiceVolume(id), 0.4f, 0.01f);
  Audio::PauseAll(true);
  MixedPeak(80);  // what was mixed before the pause
  EXPECT_EQ(MixedPeak(150), 0.0f);
  EXPECT_TRUE(Audio::VoicePlaying(id));
  Audio::PauseAll(false);

  Audio::VoiceId second = Audio::StartVoice(*music, true, 1.0f, 0.0f);
  EXPECT_TRUE(Audio::VoicePlaying(second));
  EXPECT_TRUE(music->decoded());
  Audio::StopVoice(id);
  EXPECT_FALSE(Audio::VoicePlaying(id));
  EXPECT_TRUE(Audio::VoicePlaying(second));
  Audio::StopVoice(second);
  Audio::VoiceId again = Audio::StartVoice(*music, false, 1.0f, 0.0f);
  EXPECT_TRUE(Audio::VoicePlaying(again)) << "the stream is free again";
}

// A new scene frees what the last one decoded, but not what still plays across the change
// (music of an object kept between scenes), at whatever pitch it plays.
TEST_F(AudioDummy, ANewSceneFreesTheSamplesNoLongerPlaying) {
  ScratchContent content;
  content.Write("scenes/Quiet.json", R"({"objects": []})");
  const AudioClip* engineLoop = AudioClip::Load("sounds/jet_engine_loop.wav");
  const AudioClip* click = AudioClip::Load("sounds/button_click.ogg");
  ASSERT_TRUE(engineLoop && click);
  const AudioClip* music = engineLoop->AtPitch(1.3f);
  Audio::VoiceId playing = Audio::StartVoice(*music, true, 1.0f, 0.0f);
  Audio::StopVoice(Audio::StartVoice(*click, false, 1.0f, 0.0f));
  Audio::StopVoice(Audio::StartVoice(*engineLoop, false, 1.0f, 0.0f));
  ASSERT_TRUE(music->decoded() && click->decoded());
  SceneManager::LoadNow("Quiet");
  EXPECT_TRUE(music->decoded());
  EXPECT_TRUE(engineLoop->decoded()) << "the pitch plays from its samples";
  EXPECT_GT(MixedPeak(150), 0.1f) << "and is still heard";
  EXPECT_TRUE(Audio::VoicePlaying(playing));
  EXPECT_FALSE(click->decoded());
  EXPECT_TRUE(Audio::VoicePlaying(Audio::StartVoice(*click, false, 1.0f, 0.0f))) << "and it plays again";
  EXPECT_TRUE(click->decoded());
  World::Get().Clear();
}
