/*
 * Follows sound volume, slider sensitivity and tilt level between the settings store, the
 * components that change them and the engine. Most tests change a value through a component and
 * then read the store, or reset the engine side and apply the stored value again, to show that it
 * lasts. Audio runs in its null mode, and its volumes belong to the whole process, so the fixture
 * puts them back after each test.
 */
#include "game/menus/AudioManager.h"

#include "MenusFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Slider.h"
#include "game/core/Keys.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Text.h"
#include "game/core/ControlSettings.h"
#include "game/menus/GameSettings.h"

namespace {

using engine::GameObject;
using engine::SettingsStore;
using game::AudioManager;

class AudioManagerTest : public menutest::Menus {
 protected:
  void SetUp() override {
    menutest::Menus::SetUp();
    engine::Audio::Init(engine::Audio::Mode::Null);
    // With no instance left over, the first manager a test builds is the one that stays.
    AudioManager::Instance = nullptr;
  }
  void TearDown() override {
    menutest::Menus::TearDown();
    // A test may leave the music group at 0.25, which would otherwise carry over into the next
    // one.
    engine::Audio::SetMasterVolume(1.0f);
    engine::Audio::SetGroupVolume("music", 1.0f);
    engine::Audio::SetGroupVolume("effects", 1.0f);
    engine::Audio::Shutdown();
  }
  // Red hidden and green shown is the look of sound switched on. The slider reaches 2 so that the
  // 1.6 used below fits its range.
  AudioManager* Build(const std::string& name = "Settings") {
    GameObject* g = Make(name);
    auto* audio = g->AddComponent<AudioManager>();
    audio->SensSlider = Make("Sensitivity", g)->AddComponent<engine::Slider>();
    audio->SensSlider->maxValue = 2;
    audio->RedButton = Make("Red", g);
    audio->GreenButton = Make("Green", g);
    audio->RedButton->SetActive(false);
    Enter(g);
    return audio;
  }
};

TEST_F(AudioManagerTest, TheVolumeKeyDecidesTheSoundAndStartTurnsItOn) {
  AudioManager* audio = Build();
  audio->LoadValue();
  EXPECT_EQ(engine::Audio::MasterVolume(), 0.0f) << "never written reads 0: all sound off";
  // Must write 1 under the missing key as well as raise the volume, or the next LoadValue would
  // read 0 again.
  audio->start();
  EXPECT_EQ(SettingsStore::Get().GetFloat(game::Keys::VolumnValue), 1.0f);
  EXPECT_EQ(engine::Audio::MasterVolume(), 1.0f);
  audio->SoundOff();
  EXPECT_EQ(engine::Audio::MasterVolume(), 0.0f);
  EXPECT_TRUE(audio->RedButton->activeSelf());
  EXPECT_FALSE(audio->GreenButton->activeSelf());
  audio->SoundOn();
  EXPECT_EQ(SettingsStore::Get().GetFloat(game::Keys::VolumnValue), 1.0f);
  EXPECT_FALSE(audio->RedButton->activeSelf());
}

TEST_F(AudioManagerTest, TheSensitivitySliderShowsAndStoresTheChoice) {
  SettingsStore::Get().SetFloat(game::Keys::Slider, 1.6f);
  AudioManager* audio = Build();
  audio->start();
  EXPECT_EQ(audio->SensSlider->value, 1.6f) << "a chosen sensitivity is kept";
  audio->SensSlider->SetValue(0.4f);
  // Takes the slider's present position, 0.4, and replaces the stored 1.6.
  audio->saveSensity();
  EXPECT_EQ(SettingsStore::Get().GetFloat(game::Keys::Slider), 0.4f);
}

TEST_F(AudioManagerTest, ASecondAudioManagerDestroysItsOwnObject) {
  AudioManager* first = Build("First");
  // Held through a Ref, which turns empty once the object is destroyed; a plain pointer could not
  // be tested afterwards.
  engine::Ref<GameObject> second = &Build("Second")->gameObject();
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(AudioManager::Instance.get(), first);
}

TEST_F(AudioManagerTest, MusicAndEffectsVolumesFollowTheirGroupsAndAreKept) {
  GameObject* g = Make("Extras");
  auto* settings = g->AddComponent<game::GameSettings>();
  auto* music = Make("Music", g)->AddComponent<engine::AudioSource>();
  music->group = "music";
  // No group is named here, yet the source must follow the effects volume.
  auto* effect = Make("Effect", g)->AddComponent<engine::AudioSource>();
  Enter(g);
  EXPECT_EQ(engine::Audio::GroupVolume("music"), game::GameSettings::kDefaultMusicVolume);
  settings->SetMusicVolume(0.25f);
  settings->SetEffectsVolume(0.5f);
  music->Refresh();
  effect->Refresh();
  EXPECT_FLOAT_EQ(music->effectiveVolume(), 0.25f);
  EXPECT_FLOAT_EQ(effect->effectiveVolume(), 0.5f);
  // Stands in for a fresh run: the engine forgets the choice, so the 0.25 read below can only come
  // from the store.
  engine::Audio::SetGroupVolume("music", 1.0f);
  game::GameSettings::ApplyStored();
  EXPECT_EQ(engine::Audio::GroupVolume("music"), 0.25f);
  EXPECT_EQ(SettingsStore::Get().GetFloat(game::Keys::EffectsVolume), 0.5f);
}

// Recentring makes the device's attitude now read as level flight, in this run and the next.
TEST_F(AudioManagerTest, RecentringTheTiltIsKeptForLaterRuns) {
  GameObject* g = Make("Extras");
  auto* settings = g->AddComponent<game::GameSettings>();
  settings->tiltStatus = Make("Status", g)->AddComponent<engine::Text>();
  Enter(g);
  settings->RecentreTilt();
  EXPECT_NE(settings->tiltStatus->text.find("No tilt sensor"), std::string::npos);
  EXPECT_EQ(SettingsStore::Get().GetFloat(game::Keys::TiltLevelY, 9), 9) << "nothing stored without a device";

  const engine::Vector3 held(0.2f, -0.7f, -0.69f);
  // Fed straight to the input, as the frame's sensor reading (this machine has none).
  engine::InputFeed::SensorAcceleration(held);
  settings->RecentreTilt();
  EXPECT_EQ(SettingsStore::Get().GetFloat(game::Keys::TiltLevelY), held.y);
  engine::Input::Reset();  // a later run: the stored reading is given back
  // An upright rest reading first, so that any correction seen below comes from ApplyTiltLevel.
  engine::Input::SetTiltRest({0, 0, -1});
  game::ControlSettings::ApplyTiltLevel();
  engine::InputFeed::SensorAcceleration(held);
  engine::Input::BeginFrame();
  // The held reading has length about 1.003, the root of 0.04 + 0.49 + 0.4761. Once levelled it
  // must lie wholly along negative z with that length kept, leaving y at 0.
  EXPECT_NEAR(engine::Input::acceleration().z, -held.magnitude(), 1e-4f);
  EXPECT_NEAR(engine::Input::acceleration().y, 0, 1e-4f);
  // Takes the fed reading away again, so later tests start without a sensor.
  engine::InputFeed::SensorAcceleration(std::nullopt);
}

}  // namespace
