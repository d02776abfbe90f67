/*
 * Checks the level selection screen and its neighbours: which of the 24 levels are open, what
 * their locks show, what choosing, starting and going back do, and how band tabs, briefings and
 * star badges follow stored progress. A typical test writes the settings store, builds the objects
 * by hand, enters them and runs a frame, then judges the result by active states, stored values
 * and the scene that loads. The store and the world are shared, so tests that loop over stored
 * values clear both between cases. The last two tests load scene text and the shipped scene
 * instead of building objects.
 */
#include "game/menus/LevelSelection.h"

#include <set>

#include "MenusFixture.h"
#include "engine/audio/Audio.h"
#include "engine/core/Content.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Keys.h"
#include "game/menus/LevelBadges.h"
#include "game/menus/MissionUI.h"
#include "game/menus/MissionsSelect.h"

namespace {

using engine::GameObject;
using engine::SettingsStore;
using game::LevelSelection;

constexpr const char* kLock = "textures/selection/lock.png";

// Integer division puts eight levels in a band: level 8 gives 7 / 8 + 1 = 1, level 9 gives 8 / 8 +
// 1 = 2 and level 24 gives 23 / 8 + 1 = 3.
std::string BandLock(int level) { return "lock-band" + std::to_string((level - 1) / 8 + 1) + ".png"; }

struct Options {
  bool multipleLocks = true;
  bool bandPictures = true;  // entries 8 and 16 of the lock pictures set
};

class LevelSelectionTest : public menutest::Menus {
 protected:

  // Fills every field before Enter and runs one frame, so the component has its complete lists
  // when it starts. Values a test wants read at start must be in the store before this call.
  LevelSelection* Build(Options o = {}) {
    GameObject* root = Make("Selection");
    selection = root->AddComponent<LevelSelection>();
    selection->multipleLocks = o.multipleLocks;
    selection->lockSprite = engine::AssetRef("texture", kLock);
    for (int level = 1; level <= LevelSelection::kLevelCount; ++level) {
      GameObject* card = Make("Level" + std::to_string(level), root);
      selection->levels.push_back(card->AddComponent<engine::Button>());
      Make("lock", card)->AddComponent<engine::Image>();
      selection->Select[level - 1] = Make("Select", card);
      // Levels 9 and 17 are the first of their bands. An empty path there changes which levels are
      // open, not only which picture a lock gets, so these two are the ones the option switches.
      bool picture = o.bandPictures || (level != 9 && level != 17);
      selection->multipleLockSprite.emplace_back("texture", picture ? BandLock(level) : "");
    }
    selection->startmission = Make("Start", root);
    selection->startmission->SetActive(false);
    selection->loading = Make("Loading", root);
    selection->loading->SetActive(false);
    GameObject* slot = Make("RewardSlot", root);
    // The slot stands away from the origin so that a reset of the local position can be told from
    // one of the world position: moving the button to world zero would leave it at local (-300,
    // -40, 0).
    slot->transform().SetPosition({300, 40, 0});
    selection->myRewardBtn = Make("Reward", slot);
    selection->myRewardBtn->transform().SetLocalPosition({12, -7, 0});
    Enter(root);
    Frames(1);
    return selection;
  }

  // Asks the component about each level from 1 to 24 and gathers the answers, so one comparison
  // catches a level wrongly open as well as one wrongly closed.
  std::set<int> OpenLevels() const {
    std::set<int> open;
    for (int level = 1; level <= LevelSelection::kLevelCount; ++level)
      if (selection->IsOpen(level)) open.insert(level);
    return open;
  }
  // The result is dereferenced unchecked, so every card needs a child named "lock", which Build
  // gives it. Tests also fetch locks that are already hidden, so the lookup has to reach inactive
  // children.
  GameObject* Lock(int level) const { return &selection->levels[level - 1]->gameObject().transform().Find("lock")->gameObject(); }

  // Both ends of a span are included: {{1, 5}, {9, 12}, {17, 17}} gives 5 + 4 + 1 = 10 levels.
  static std::set<int> Levels(std::initializer_list<std::pair<int, int>> spans) {
    std::set<int> out;
    for (auto [from, to] : spans)
      for (int l = from; l <= to; ++l) out.insert(l);
    return out;
  }

  LevelSelection* selection = nullptr;
};

// Levels open from three sources that add up: the sequence counter opens 1 to its value, while the
// stored level and the band keys open their band from its first level up to their own number. With
// per-level locks on, a picture at entry 8 or 16 opens level 9 or 17 as well. So counter 5 with
// level 12 stored gives 1-5, 9-12 and 17.
TEST_F(LevelSelectionTest, OpensTheLevelsTheStoreAndTheSwitchesName) {
  struct Case {
    const char* what;
    Options options;
    int levelUnlock;  // 0: none stored
    int level;
    // Each number n has its own key set to 1; 14 opens 9 to 14, even with the per-level locks off.
    std::vector<int> bandKeys;
    std::set<int> open;
  } cases[] = {
      {"fresh install, per-level locks off", {false, true}, 0, 0, {}, {1}},
      {"fresh install, band pictures set", {true, true}, 0, 0, {}, {1, 9, 17}},
      {"fresh install, band pictures left empty", {true, false}, 0, 0, {}, {1}},
      {"five open in sequence, level 12 stored", {true, true}, 5, 12, {}, Levels({{1, 5}, {9, 12}, {17, 17}})},
      {"level 20 stored", {true, true}, 1, 20, {}, Levels({{1, 1}, {9, 9}, {17, 20}})},
      {"band key 14 with the per-level locks off", {false, true}, 0, 0, {14}, Levels({{1, 1}, {9, 14}})},
      {"band keys 11 and 22", {true, false}, 2, 0, {11, 22}, Levels({{1, 2}, {9, 11}, {17, 22}})},
      {"all in sequence", {false, false}, 24, 3, {}, Levels({{1, 24}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Progress left from the row before would open extra levels, so world and store both start
    // empty for each row.
    engine::World::Get().Clear();
    auto& store = SettingsStore::Get();
    store.ResetForTests();
    // A zero is skipped rather than written, so the component meets a missing key, as on a fresh
    // install, and not a stored 0.
    if (c.levelUnlock) store.SetInt(game::Keys::LevelUnlock, c.levelUnlock);
    if (c.level) store.SetInt(game::Keys::Level, c.level);
    for (int n : c.bandKeys) store.SetInt(game::Keys::LevelKey(n), 1);
    Build(c.options);
    EXPECT_EQ(OpenLevels(), c.open);
    for (int level = 1; level <= LevelSelection::kLevelCount; ++level) {
      bool open = c.open.count(level) > 0;
      EXPECT_EQ(Lock(level)->activeSelf(), !open) << "lock of level " << level;
      if (open) continue;
      std::string picture = Lock(level)->GetComponent<engine::Image>()->sprite.path;
      // Needed for the rows where levels 9 and 17 stay locked with no picture of their own: the
      // lock then has an empty path and does not fall back to the common picture. With per-level
      // locks off, the common picture is expected whatever the list holds.
      bool pictureLeftOut = !c.options.bandPictures && (level == 9 || level == 17);
      EXPECT_EQ(picture, !c.options.multipleLocks ? kLock : pictureLeftOut ? "" : BandLock(level)) << "level " << level;
    }
  }
}

TEST_F(LevelSelectionTest, StartPreparesTheScreen) {
  // A clock left stopped by an earlier screen must not carry over; the expected scale of 1 below
  // shows that starting this screen sets it running.
  engine::Time::SetTimeScale(0.0f);
  Build();
  EXPECT_EQ(LevelSelection::instance.get(), selection);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(selection->myRewardBtn->transform().localPosition(), engine::Vector3::zero());
  EXPECT_FALSE(selection->startmission->activeSelf());
  EXPECT_EQ(selection->mylevelselect, 0);
}

// The advert's reward opens one more level at once; locks hidden once stay hidden.
TEST_F(LevelSelectionTest, UnlockWithAdRaisesTheCounterAndLooksAgain) {
  auto& store = SettingsStore::Get();
  store.SetInt(game::Keys::LevelUnlock, 3);
  store.SetInt(game::Keys::Level, 12);
  Build();
  // A counter of 3 opens 1 to 3 and the stored 12 opens 9 to 12, which leaves 4 as the first
  // closed level, the one the reward should open.
  EXPECT_FALSE(selection->IsOpen(4));
  selection->unlockWithAd();
  EXPECT_EQ(store.GetInt(game::Keys::LevelUnlock), 4);
  EXPECT_TRUE(selection->IsOpen(4));
  EXPECT_FALSE(Lock(4)->activeSelf());

  // Choosing level 3 moves the stored level out of the second band: 10-12 close again on
  // the next evaluation, but their locks are never shown again.
  selection->btnSelectLevel(3);
  // Raises the counter from 4 to 5 and evaluates again, now with 3 as the stored level. Level 9 is
  // not in the list below because its band picture keeps it open.
  selection->unlockWithAd();
  for (int level : {10, 11, 12}) {
    EXPECT_FALSE(selection->IsOpen(level)) << level;
    EXPECT_FALSE(Lock(level)->activeSelf()) << level;
  }
  EXPECT_TRUE(selection->IsOpen(5));
}

TEST_F(LevelSelectionTest, UnlockWithAdPastTheLastLevelChangesNothingOnScreen) {
  SettingsStore::Get().SetInt(game::Keys::LevelUnlock, 24);
  Build();
  // The counter is not capped at the level count: it goes from 24 to 25, and the evaluation that
  // follows has to cope with a number that has no card.
  selection->unlockWithAd();
  EXPECT_EQ(SettingsStore::Get().GetInt(game::Keys::LevelUnlock), 25);
  EXPECT_EQ(OpenLevels().size(), 24u);
}

TEST_F(LevelSelectionTest, ChoosingALevelStoresItAndHighlightsItWithinItsBandOnly) {
  // Even levels start with their frame on, so both outcomes show: choosing 12 must turn off 10, 14
  // and 16 in its own band, while 2 or 18 stay on and 3 or 19 stay off.
  Build();
  // Frames of the other bands keep whatever they show.
  for (int level = 1; level <= 24; ++level) selection->Select[level - 1]->SetActive(level % 2 == 0);
  selection->btnSelectLevel(12);
  Frames(1);
  EXPECT_TRUE(selection->startmission->activeSelf());
  EXPECT_EQ(selection->mylevelselect, 12);
  EXPECT_EQ(SettingsStore::Get().GetInt(game::Keys::Level), 12);
  // The fallback of -1 tells a key that was never written from the record's default of 1.
  EXPECT_EQ(SettingsStore::Get().GetInt(game::Keys::RateUs, -1), 1) << "stored through the record, which writes its group";
  for (int level = 1; level <= 24; ++level) {
    bool expected = (level >= 9 && level <= 16) ? level == 12 : level % 2 == 0;
    EXPECT_EQ(selection->Select[level - 1]->activeSelf(), expected) << "frame of level " << level;
  }
}

TEST_F(LevelSelectionTest, StartLoadsCombatSevenSecondsLaterWithOrWithoutTheAdvert) {
  for (bool flag : {false, true}) {
    SCOPED_TRACE(flag ? "advert flag on" : "advert flag off");
    // The pass before ended in the combat scene. Going back to the fixture's scene gives the
    // second pass a scene change to wait for.
    engine::SceneManager::LoadNow("Fixture");
    game::OutsideCalls::ResetForTests();
    game::OutsideCalls::SetFlagForTests("Level_Button_AD_active", flag);
    Build();
    selection->btnSelectLevel(2);
    selection->playbutton();
    EXPECT_TRUE(selection->loading->activeSelf());
    // The emptiness check comes first because back() on an empty list is undefined. Just the
    // latest request counts, so earlier ones do not disturb the result.
    EXPECT_EQ(!game::OutsideCalls::Asked().empty() && game::OutsideCalls::Asked().back() == "ShowInterstialAds", flag);
    const float dt = 0.1f;
    // Up to 200 frames of 0.1 s allow 20 s. If no scene loads the result is -1, which becomes -0.1
    // s and fails the comparison; the tolerance of 2 * dt allows two frames either way.
    int frames = FramesUntilSceneChange(200, dt);
    EXPECT_NEAR(frames * dt, LevelSelection::kCombatDelay, 2 * dt);
    EXPECT_EQ(Scene(), "VornalGamePlay");
    EXPECT_EQ(SettingsStore::Get().GetInt(game::Keys::Level), 2);
  }
}

TEST_F(LevelSelectionTest, BackShowsTheBusyIndicatorAndLoadsTheMenuHalfASecondLater) {
  Build();
  selection->btn_back();
  EXPECT_TRUE(engine::Services::BusyIndicatorShowing());
  const float dt = 0.05f;
  int frames = FramesUntilSceneChange(100, dt);
  EXPECT_NEAR(frames * dt, LevelSelection::kBackDelay, 2 * dt);
  EXPECT_EQ(Scene(), "VornalMainMenu");
}

// The screen opens on the stored level's band; a tab shows its band with the overlay for 4 s.
TEST_F(LevelSelectionTest, BandTabsShowOneBandAndTheOverlayForFourSeconds) {
  // Level 12 lies in the second band, so a screen that opened on the first band regardless would
  // fail the first check.
  SettingsStore::Get().SetInt(game::Keys::Level, 12);
  GameObject* root = Make("Bands");
  auto* bands = root->AddComponent<game::MissionsSelect>();
  bands->Missions1 = Make("M1", root);
  bands->Missions2 = Make("M2", root);
  bands->Missions3 = Make("M3", root);
  bands->loading = Make("Loading", root);
  bands->loading->SetActive(false);
  for (int i = 0; i < 3; ++i) bands->tabMarks.push_back(Make("On", root));
  Enter(root);
  // Order of the values: the three band panels, their three tab marks, then the overlay. Comparing
  // all seven at once also proves that the other bands and marks went off.
  auto shown = [&] {
    return std::vector<bool>({bands->Missions1->activeSelf(), bands->Missions2->activeSelf(), bands->Missions3->activeSelf(),
                              bands->tabMarks[0]->activeSelf(), bands->tabMarks[1]->activeSelf(),
                              bands->tabMarks[2]->activeSelf(), bands->loading->activeSelf()});
  };
  Frames(1);
  EXPECT_EQ(shown(), std::vector<bool>({false, true, false, false, true, false, false}));
  bands->Miss3();
  EXPECT_EQ(shown(), std::vector<bool>({false, false, true, false, false, true, true}));
  // 38 frames of 0.1 s reach 3.8 s, just short of the overlay's 4 s; the 4 frames after that reach
  // 4.2 s, just past it.
  Frames(38, 0.1f);
  EXPECT_TRUE(bands->loading->activeSelf());
  Frames(4, 0.1f);
  EXPECT_FALSE(bands->loading->activeSelf());
}

TEST_F(LevelSelectionTest, BriefingFollowsTheStoredLevelAndAStoredLevelOutOfRangeReadsAsOne) {
  struct Case {
    int stored;  // 0: none
    const char* shows;
  } cases[] = {{0, "one"}, {3, "three"}, {24, "last"}, {25, "one"}, {-4, "one"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::World::Get().Clear();
    auto& store = SettingsStore::Get();
    store.ResetForTests();
    if (c.stored) store.SetInt(game::Keys::Level, c.stored);
    GameObject* root = Make("Briefing");
    auto* ui = root->AddComponent<game::MissionUI>();
    // One entry per level, found at level - 1, so "last" at index 23 belongs to level 24. The
    // entries left empty would show up as a wrong text if the index were off by one.
    ui->missions.assign(24, "");
    ui->missions[0] = "one";
    ui->missions[2] = "three";
    ui->missions[23] = "last";
    ui->txtMission = Make("Text", root)->AddComponent<engine::Text>();
    ui->panelMission = root;
    Enter(root);
    Frames(1);
    EXPECT_EQ(ui->txtMission->text, c.shows);
    // With nothing stored the fallback 0 equals the row's 0, so this also proves that reading a
    // missing level does not write one.
    EXPECT_EQ(store.GetInt(game::Keys::Level, 0), c.stored) << "the store keeps what it holds";
  }
}

TEST_F(LevelSelectionTest, CardsShowStarsWhenOpenAndHowToOpenThemWhenLocked) {
  auto& store = SettingsStore::Get();
  store.SetInt(game::Keys::LevelUnlock, 2);
  store.SetInt("stars1", 3);
  store.SetInt("stars2", 9);  // a damaged value shows as the most there is
  Build({false, true});
  GameObject* root = Make("Badges");
  auto* badges = root->AddComponent<game::LevelBadges>();
  badges->selection = selection;
  badges->starOn = engine::AssetRef("texture", "on.png");
  badges->starOff = engine::AssetRef("texture", "off.png");
  for (int level = 1; level <= 3; ++level) {
    GameObject* row = Make("Stars" + std::to_string(level), root);
    for (int s = 0; s < 3; ++s) Make("Star", row)->AddComponent<engine::Image>();
    badges->stars.push_back(row);
    badges->hints.push_back(Make("Hint", root)->AddComponent<engine::Text>());
  }
  Enter(root);
  Frames(1);
  // Counts the row's images that carry the lit picture; each comparison adds 1 or 0.
  auto starsShown = [&](int level) {
    int on = 0;
    engine::Transform& row = badges->stars[level - 1]->transform();
    for (int s = 0; s < 3; ++s) on += row.GetChild(s)->gameObject().GetComponent<engine::Image>()->sprite.path == "on.png";
    return on;
  };
  EXPECT_EQ(starsShown(1), 3);
  EXPECT_EQ(starsShown(2), 3);
  EXPECT_FALSE(badges->hints[0]->gameObject().activeSelf());
  EXPECT_FALSE(badges->stars[2]->activeSelf());
  EXPECT_TRUE(badges->hints[2]->gameObject().activeSelf());
  EXPECT_EQ(badges->hints[2]->text, "Clear level 2");
  // Raises the counter from 2 to 3, so level 3 opens. The badges follow on the next frame without
  // being built again, and with nothing stored for "stars3" the row appears with no star lit.
  selection->unlockWithAd();
  Frames(1);
  EXPECT_TRUE(badges->stars[2]->activeSelf());
  EXPECT_EQ(starsShown(3), 0);
}

// A list that is too short must stop the load with a message naming the object, the component, the
// field and both counts. The scenes differ in one list each: one button, one picture beside 24
// buttons, and two briefings.
TEST_F(LevelSelectionTest, ContentCheckRefusesListsShorterThanTheLevels) {
  std::string buttons, paths;
  // Writes 24 button objects and the matching paths "/S/L1" to "/S/L24"; the comma goes before
  // every entry but the first, which keeps the JSON valid.
  for (int level = 1; level <= 24; ++level) {
    buttons += std::string(level > 1 ? "," : "") + R"({"name": "L)" + std::to_string(level) +
               R"(", "components": [{"type": "Button"}]})";
    paths += std::string(level > 1 ? "," : "") + "\"/S/L" + std::to_string(level) + "\"";
  }
  auto selectionScene = [&](const std::string& fields) {
    return R"({"objects": [{"name": "S", "components": [{"type": "LevelSelection", "fields": {)" + fields +
           R"(}}], "children": [)" + buttons + "]}]}";
  };
  struct Case {
    std::string scene;
    const char* says;
  } cases[] = {
      {selectionScene(R"("levels": [")" + std::string("/S/L1") + R"("])"),
       "/S: LevelSelection: levels: 1 buttons, one per level needs 24"},
      {selectionScene(R"("levels": [)" + paths + R"(], "multipleLockSprite": [""])"),
       "/S: LevelSelection: multipleLockSprite: 1 pictures, one per level needs 24"},
      {R"({"objects": [{"name": "B", "components": [{"type": "MissionUI", "fields": {"missions": ["x", "y"]}}]}]})",
       "/B: MissionUI: missions: 2 briefings, one per level needs 24"},
  };
  for (const Case& c : cases) {
    // A load that returns normally is itself the failure. The message is searched for the expected
    // part, so text around it does not matter.
    try {
      engine::Content::LoadSceneText(c.scene, "check.json");
      ADD_FAILURE() << "accepted: " << c.says;
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace

// The shipped cards are solid whatever their state, so the airfield behind never shows
// through a card's number, name or hint: a locked card is dimmed, not faded.
TEST_F(LevelSelectionTest, ShippedCardsAreSolidOpenOrLocked) {
  engine::Audio::RegisterComponents();
  engine::Content::SetRoot(VORNAL_CONTENT_DIR);
  engine::Content::LoadScene("LevelSelection");
  for (int level = 1; level <= LevelSelection::kLevelCount; ++level) {
    // Cards are grouped by band, so level 17 is looked up as /Canvas/Screen/Missions3/Level17.
    const std::string path =
        "/Canvas/Screen/Missions" + std::to_string((level - 1) / 8 + 1) + "/Level" + std::to_string(level);
    GameObject* card = engine::World::FindPath(engine::World::Get().roots(), path, false);
    ASSERT_NE(card, nullptr) << path;
    const float alpha = card->GetComponent<engine::Image>()->color.a;
    const auto* button = card->GetComponent<engine::Button>();
    // What is drawn is the image's alpha times the tint of the button's state, so the product has
    // to be 1 in each of the four states: a solid image with a locked tint of alpha 0.5 would come
    // out at 0.5 and fail.
    for (const auto& [state, tint] : {std::pair{"normal", button->normalColor}, {"highlighted", button->highlightedColor},
                                      {"pressed", button->pressedColor}, {"locked", button->disabledColor}})
      EXPECT_EQ(alpha * tint.a, 1.0f) << path << " " << state;
  }
}
