// Audio sources and listeners in a scene, on the Null mixer's clock.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Time on the Null mixer moves when a test calls Audio::Update or Engine::RunFrame, so a test can
// step to just before or after the end of a clip without waiting for it.
class AudioScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scene texts name their components by type, so these must be known before the first Load.
    Audio::RegisterComponents();
    ASSERT_TRUE(Audio::Init(Audio::Mode::Null));
  }
  void TearDown() override {
    // The sources go while the mixer is still open, and the next test starts with an empty world.
    World::Get().Clear();
    Audio::Shutdown();
  }
  // Wraps the given object in a scene text and returns the first root made from it. Loads add up
  // in the same world, which is how a listener and a source come to share a scene.
  static GameObject* Load(const std::string& objects) {
    return Content::LoadSceneText(R"({"objects": [)" + objects + "]}", "test.json").front();
  }
  // A looping engine sound, as a jet carries it.
  static AudioSource* EngineSound(const std::string& position = "[0, 0, 0]") {
    // With spatialBlend 1 and minDistance 10 the sound is at full volume up to 10 units away and
    // then falls as 10 / distance. playOnAwake is not given, and the sound starts by itself.
    return Load(R"({"name": "Jet", "position": )" + position + R"(, "components": [{"type": "AudioSource",
      "fields": {"clip": "sounds/jet_engine_loop.wav", "loop": true, "spatialBlend": 1, "minDistance": 10}}]})")
        ->GetComponent<AudioSource>();
  }
  static AudioListener* Listener(const std::string& position, const std::string& rotation = "[0, 0, 0]") {
    return Load(R"({"name": "Camera", "position": )" + position + R"(, "rotation": )" + rotation +
                R"(, "components": [{"type": "AudioListener"}]})")
        ->GetComponent<AudioListener>();
  }
};

TEST_F(AudioScene, PlayOnAwakeStartsWithTheScene) {
  AudioSource* s = EngineSound();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isPlaying());
  Audio::Update(30.0f);
  EXPECT_TRUE(s->isPlaying());
}

// A scene that starts before the device opened in the background has opened: its
// looping sound starts once a frame end finds the device open; a stopped one stays quiet.
TEST_F(AudioScene, APlayAskedForBeforeTheDeviceIsOpenStartsOnceItIs) {
  // Closes the mixer that SetUp opened, so that the scene below really loads with no device open.
  Audio::Shutdown();
  Audio::InitInBackground();
  AudioSource* played = EngineSound();
  AudioSource* stopped = EngineSound("[5, 0, 0]");
  // Stopping takes back the play that is still waiting for the device.
  stopped->Stop();
  EXPECT_FALSE(played->isPlaying());
  // Waits up to about 3 seconds. Sleeping alone would not do: the open device is taken up at the
  // end of a frame, so frames have to run.
  for (int waited = 0; waited < 3000 && !Audio::Initialised(); waited += 5) {
    Engine::RunFrame(0.005f);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(Audio::Initialised());
  EXPECT_TRUE(played->isPlaying());
  EXPECT_FALSE(stopped->isPlaying());
}

TEST_F(AudioScene, DisablingTheSourceOrItsObjectStopsIt) {
  struct Case {
    const char* what;
    std::function<void(AudioSource&)> off, on;
  } cases[] = {
      {"component", [](AudioSource& s) { s.SetEnabled(false); }, [](AudioSource& s) { s.SetEnabled(true); }},
      {"object", [](AudioSource& s) { s.gameObject().SetActive(false); },
       [](AudioSource& s) { s.gameObject().SetActive(true); }},
      {"parent",
       [](AudioSource& s) {
         // The source's own object stays switched on here; it goes quiet because its new parent is
         // inactive.
         GameObject* parent = World::Get().CreateObject("Parent");
         s.transform().SetParent(&parent->transform());
         parent->SetActive(false);
       },
       [](AudioSource& s) { s.gameObject().parent()->SetActive(true); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    AudioSource* s = EngineSound();
    ASSERT_TRUE(s->isPlaying());
    c.off(*s);
    EXPECT_FALSE(s->isPlaying());
    // The voice is given up, not merely silenced.
    EXPECT_EQ(Audio::VoiceCount(), 0);
    s->Play();  // a disabled source plays nothing
    EXPECT_FALSE(s->isPlaying());
    c.on(*s);  // play on enable
    EXPECT_TRUE(s->isPlaying());
    // Leaves no voice behind, since the next case expects a count of 0 once its own source is off.
    World::Get().Clear();
  }
}

TEST_F(AudioScene, DestroyingTheObjectStopsItsSounds) {
  AudioSource* s = EngineSound();
  Destroy(&s->gameObject());
  // Carries out the queued removal at once, as no frame runs here to do it.
  World::Get().ProcessDestroys();
  Audio::Update(0.0f);
  EXPECT_EQ(Audio::VoiceCount(), 0);
}

TEST_F(AudioScene, OneShotsOverlapAndEndAfterTheirClip) {
  AudioSource* s = Load(R"({"name": "Gun", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]})")
                       ->GetComponent<AudioSource>();
  // The clip lasts 0.3 seconds. The first shot runs from 0 to 0.3 and the second from 0.1 to 0.4,
  // so one is left at 0.35 and none at 0.45.
  AssetRef shot("sound", "sounds/hit.ogg");
  s->PlayOneShot(shot);
  Audio::Update(0.1f);
  s->PlayOneShot(shot);
  EXPECT_EQ(Audio::VoiceCount(), 2);
  Audio::Update(0.25f);  // the first has ended
  EXPECT_EQ(Audio::VoiceCount(), 1);
  EXPECT_TRUE(s->isPlaying());
  Audio::Update(0.1f);
  EXPECT_FALSE(s->isPlaying());
}

// Pan is the sideways part of the direction to the source, as the listener is turned. For [20, 0,
// 20] the distance is 28.28, so the volume is 10 / 28.28 = 0.3536 and the pan 20 / 28.28 = 0.7071.
TEST_F(AudioScene, VolumeFallsOffWithDistanceAndPansTowardTheSide) {
  struct Case {
    const char* source;
    const char* listenerRotation;
    float volume, pan;
  } cases[] = {
      {"[0, 0, 5]", "[0, 0, 0]", 1.0f, 0.0f},  // ahead, inside minDistance
      {"[20, 0, 0]", "[0, 0, 0]", 0.5f, 1.0f},  // to the right
      {"[-40, 0, 0]", "[0, 0, 0]", 0.25f, -1.0f},  // to the left
      {"[20, 0, 0]", "[0, 180, 0]", 0.5f, -1.0f},  // to the right of a listener turned round
      {"[20, 0, 20]", "[0, 0, 0]", 0.3536f, 0.7071f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.source);
    Listener("[0, 0, 0]", c.listenerRotation);
    AudioSource* s = EngineSound(c.source);
    // A step of 0 seconds brings volume and pan up to date without moving the clock.
    Audio::Update(0.0f);
    EXPECT_NEAR(s->effectiveVolume(), c.volume, 1e-3f);
    EXPECT_NEAR(s->pan(), c.pan, 1e-3f);
    World::Get().Clear();
  }
}

// A source that plays nothing is not followed every frame, yet tells how it would be heard.
TEST_F(AudioScene, ASilentSourceTellsHowItWouldBeHeardWhereItIs) {
  Listener("[0, 0, 0]");
  AudioSource* s = EngineSound("[20, 0, 0]");
  s->Stop();
  Audio::Update(0.0f);
  ASSERT_FALSE(s->isPlaying());
  EXPECT_NEAR(s->effectiveVolume(), 0.5f, 1e-3f);
  EXPECT_NEAR(s->pan(), 1.0f, 1e-3f);
  // No Update follows the move, so the new values must be worked out when they are asked for.
  s->transform().SetPosition({-40, 0, 0});
  EXPECT_NEAR(s->effectiveVolume(), 0.25f, 1e-3f);
  EXPECT_NEAR(s->pan(), -1.0f, 1e-3f);
}

// The source sits at the origin between the two listeners, so the sign of the pan tells which one
// hears it: negative for the one at 100, positive for the one at -100.
TEST_F(AudioScene, TheEnabledListenerIsHeard) {
  AudioListener* left = Listener("[-100, 0, 0]");
  AudioListener* right = Listener("[100, 0, 0]");
  AudioSource* s = EngineSound();
  Audio::Update(0.0f);
  EXPECT_LT(s->pan(), -0.99f);  // heard by the listener enabled last, on the right
  right->SetEnabled(false);
  Audio::Update(0.0f);
  EXPECT_GT(s->pan(), 0.99f);
  left->gameObject().SetActive(false);
  right->SetEnabled(true);
  Audio::Update(0.0f);
  EXPECT_LT(s->pan(), -0.99f);
}

TEST_F(AudioScene, MuteSilencesWithoutStopping) {
  AudioSource* s = EngineSound();
  s->mute = true;
  Audio::Update(0.0f);
  EXPECT_EQ(s->effectiveVolume(), 0.0f);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioScene, PointSoundsAreHeardFromTheirPlaceAndEnd) {
  Listener("[0, 0, 0]");
  Audio::VoiceId id = Audio::PlayClipAtPoint(AssetRef("sound", "sounds/hit.ogg"), Vector3(20, 0, 0), 0.8f);
  // At 20 units the requested 0.8 is halved to 0.4.
  EXPECT_NEAR(Audio::VoiceVolume(id), 0.4f, 1e-3f);
  Audio::Update(0.31f);
  EXPECT_FALSE(Audio::VoicePlaying(id));
  // A clip that cannot be loaded gives the id 0, which stands for no voice.
  EXPECT_EQ(Audio::PlayClipAtPoint(AssetRef("sound", "sounds/no-such-sound.ogg"), Vector3(), 1.0f), 0u);
}

// Sound runs on the real clock: a paused game does not hold a one-shot.
TEST_F(AudioScene, TheFrameLoopRunsSoundsOnTheRealClock) {
  Time::SetTimeScale(0.0f);
  Audio::VoiceId id = Audio::PlayClipAtPoint(AssetRef("sound", "sounds/hit.ogg"), Vector3(), 1.0f);
  // The two frames reach 0.2 and then 0.4 seconds, either side of the clip's 0.3. On scaled time
  // the clock would stand still and the sound would not end.
  Engine::RunFrame(0.2f);
  EXPECT_TRUE(Audio::VoicePlaying(id));
  Engine::RunFrame(0.2f);
  EXPECT_FALSE(Audio::VoicePlaying(id));
  // The time scale is shared by the whole process, so it is put back for the tests that follow.
  Time::SetTimeScale(1.0f);
}

}  // namespace
