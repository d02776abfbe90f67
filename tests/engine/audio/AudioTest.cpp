// The mixer: voices end on time, master volume, pause, and the real (dummy) device.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"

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
// A 16-bit mono 22050 Hz WAV; `claimed` is what the data chunk's header says it holds.
std::string Wav(std::uint32_t samples, std::uint32_t claimed) {
  auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  std::string fmt = "fmt " + u32(16) + u16(1) + u16(1) + u32(22050) + u32(44100) + u16(2) + u16(16);
  std::string data = "data" + u32(claimed) + std::string(samples * 2, '\x10');
  return "RIFF" + u32(static_cast<std::uint32_t>(4 + fmt.size() + data.size())) + "WAVE" + fmt + data;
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
  std::filesystem::path saved = Content::Root();
  std::string pattern = (std::filesystem::temp_directory_path() / "vornal-wav-XXXXXX").string();
  std::filesystem::path root = mkdtemp(pattern.data());
  std::filesystem::create_directories(root / "sounds");
  Content::SetRoot(root);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(root / "sounds" / c.name, std::ios::binary) << c.bytes;
    testing::internal::CaptureStderr();
    const AudioClip* clip = AudioClip::Load(std::string("sounds/") + c.name);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(clip != nullptr, c.loads);
    if (!c.loads) EXPECT_NE(log.find("'data' chunk claims"), std::string::npos) << log;
  }
  Content::SetRoot(saved);
  std::filesystem::remove_all(root);
}
