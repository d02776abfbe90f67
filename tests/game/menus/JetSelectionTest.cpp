/*
 * Drives the hangar panel as a player would, by browsing, buying or taking the advert's jet, and
 * compares what is shown with what the settings store holds. A test fills the store, calls Build
 * to wire the hidden panel, then Open, because the panel picks its jet when it is shown. Browse
 * position, shown jet and stored choice are separate values, and several tests turn on where they
 * differ. The closing tests cover the loader's refusal of an incomplete hangar and the figures
 * read from the jets' combat files.
 */
#include "game/menus/JetSelection.h"

#include <fstream>
#include <sstream>

#include "MenusFixture.h"
#include "engine/core/Content.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Keys.h"
#include "game/core/Preferences.h"
#include "game/flight/FlightSystem.h"
#include "game/menus/JetStatistics.h"
#include "game/menus/ShowroomJets.h"

namespace {

using engine::GameObject;
using engine::SettingsStore;
using game::JetSelection;

// Indexed by jet number, with jet 0 free. There must be one price for each of the five jets, or
// the content check refuses the hangar.
const std::vector<int> kPrices = {0, 5000, 12000, 25000, 40000};

class JetSelectionTest : public menutest::Menus {
 protected:
  // The panel starts hidden, as in the menu; Open shows it.
  JetSelection* Build() {
    // The previews hang under an object of their own, not under the panel, so hiding the panel
    // leaves them as they are.
    GameObject* showroom = Make("Showroom");
    GameObject* root = Make("JetPanel");
    // Hidden before it enters the world, so that the opening steps wait for Open and see the store
    // as the test filled it.
    root->SetActive(false);
    panel = root->AddComponent<JetSelection>();
    for (int i = 0; i < JetSelection::kJetCount; ++i) panel->jets.push_back(Make("Jet" + std::to_string(i), showroom));
    panel->jetsPrice = kPrices;
    panel->buyButton = Make("Buy", root);
    panel->rewardButton = Make("Reward", root);
    panel->selectButton = Make("Select", root);
    panel->notEnoughCoins = Make("NotEnough", root);
    panel->notEnoughCoins->SetActive(false);
    panel->jetPriceText = Make("Price", root)->AddComponent<engine::Text>();
    panel->nextButton = Make("Next", root)->AddComponent<engine::Button>();
    panel->previousButton = Make("Previous", root)->AddComponent<engine::Button>();
    Enter(showroom);
    Enter(root);
    return panel;
  }
  // Runs one frame after showing the panel, so its opening work is done before a test looks at it.
  void Open() {
    panel->gameObject().SetActive(true);
    Frames(1);
  }
  // Gives the number of the one visible preview, -1 if none is visible and -2 if several are. With
  // jets 1 and 3 visible, shown becomes 1 and then -2. Comparing with a jet number therefore also
  // proves that the others are hidden.
  int ShownJet() const {
    int shown = -1;
    for (int i = 0; i < JetSelection::kJetCount; ++i)
      if (panel->jets[i]->activeSelf()) shown = shown == -1 ? i : -2;
    return shown;
  }
  // Looks at the object's own flag, so a hidden parent makes no difference.
  bool Showing(const engine::Ref<GameObject>& g) const { return g->activeSelf(); }
  template <class T>
  bool Showing(const engine::Ref<T>& c) const {
    return c->gameObject().activeSelf();
  }
  // Answers -1 for a key never written, which keeps it apart from a stored 0.
  static int Stored(std::string_view key) { return SettingsStore::Get().GetInt(key, -1); }

  JetSelection* panel = nullptr;
};

// The store is empty here, so opening the panel must itself write jet 0 as owned, selected and
// flown.
TEST_F(JetSelectionTest, AFreshOpeningShowsJetZeroOwnedAndSelectedWithNoPrice) {
  Build();
  Open();
  EXPECT_EQ(ShownJet(), 0);
  EXPECT_EQ(Stored(game::Keys::JetUnlockedKey(0)), 1);
  EXPECT_EQ(Stored(game::Keys::SelectedJet), 0);
  EXPECT_EQ(Stored(game::Keys::CurrentPlayer), 0);
  EXPECT_TRUE(Showing(panel->selectButton));
  EXPECT_FALSE(Showing(panel->buyButton));
  EXPECT_FALSE(Showing(panel->rewardButton));
  EXPECT_FALSE(Showing(panel->jetPriceText));
  EXPECT_FALSE(Showing(panel->previousButton));
  EXPECT_TRUE(Showing(panel->nextButton));
}

// The jet the player browses onto, buys or wins is the jet the combat scene flies.
TEST_F(JetSelectionTest, BrowsingOntoAnOwnedJetSelectsItAndSetsTheFlownJet) {
  // Jet 2 is owned and jet 1 is not, so two steps forward pass a locked jet and then land on an
  // owned one.
  SettingsStore::Get().SetInt(game::Keys::JetUnlockedKey(2), 1);
  Build();
  Open();
  panel->NextJet();
  EXPECT_EQ(ShownJet(), 1);
  EXPECT_TRUE(Showing(panel->buyButton));
  EXPECT_TRUE(Showing(panel->rewardButton));
  EXPECT_FALSE(Showing(panel->selectButton));
  EXPECT_EQ(panel->jetPriceText->text, "5000");
  EXPECT_EQ(Stored(game::Keys::SelectedJet), 0) << "a locked jet is not chosen";
  panel->NextJet();
  EXPECT_EQ(ShownJet(), 2);
  EXPECT_TRUE(Showing(panel->selectButton));
  EXPECT_EQ(Stored(game::Keys::SelectedJet), 2);
  // Selection is kept under two keys, the hangar's choice and the jet to fly, and both must move
  // together.
  EXPECT_EQ(game::Preferences::GetCurrentPlayer(), 2);
}

// Jet 1 costs 5000. Exactly 5000 is enough and leaves 0, 7300 leaves 2300, and 4999 is refused
// with the coins untouched.
TEST_F(JetSelectionTest, BuyingTakesThePriceOrShowsTheNoticeAndStoresNothing) {
  struct Case {
    const char* what;
    int coins;
    bool bought;
    int coinsAfter;
  } cases[] = {{"exactly the price", 5000, true, 0}, {"more", 7300, true, 2300}, {"one short", 4999, false, 4999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::World::Get().Clear();
    auto& store = SettingsStore::Get();
    // Without this, jet 1 bought in the first round would still be owned in the next, and there
    // would be nothing left to buy.
    store.ResetForTests();
    store.SetInt(game::Keys::Score, c.coins);
    Build();
    Open();
    panel->NextJet();
    panel->BuyJet();
    EXPECT_EQ(Stored(game::Keys::Score), c.coinsAfter);
    EXPECT_EQ(Stored(game::Keys::JetUnlockedKey(1)), c.bought ? 1 : -1);
    EXPECT_EQ(Stored(game::Keys::SelectedJet), c.bought ? 1 : 0);
    EXPECT_EQ(game::Preferences::GetCurrentPlayer(), c.bought ? 1 : 0);
    EXPECT_EQ(Showing(panel->notEnoughCoins), !c.bought);
    EXPECT_EQ(Showing(panel->selectButton), c.bought);
    EXPECT_EQ(Showing(panel->buyButton), !c.bought);
  }
}

TEST_F(JetSelectionTest, TheNoticeStaysItsFullTimeOfGameTime) {
  Build();
  Open();
  panel->NextJet();
  panel->BuyJet();
  // 888 quarter seconds make 222 seconds, when the notice must still stand; four more frames reach
  // 223, when it must be gone. A quarter is exact in binary, so adding it up brings no rounding
  // drift. The purchase is refused because the store holds no coins.
  Frames(888, 0.25f);
  EXPECT_TRUE(Showing(panel->notEnoughCoins));
  Frames(4, 0.25f);
  EXPECT_FALSE(Showing(panel->notEnoughCoins));
}

TEST_F(JetSelectionTest, TheAdvertsJetIsOwnedAndFlownWithoutPayment) {
  // 100 coins are far below jet 2's price of 12000, so the jet cannot have come through a
  // purchase.
  SettingsStore::Get().SetInt(game::Keys::Score, 100);
  Build();
  Open();
  panel->NextJet();
  panel->NextJet();
  panel->RewardJet();
  EXPECT_EQ(Stored(game::Keys::JetUnlockedKey(2)), 1);
  EXPECT_EQ(Stored(game::Keys::Score), 100);
  EXPECT_EQ(game::Preferences::GetCurrentPlayer(), 2);
  EXPECT_TRUE(Showing(panel->selectButton));
}

// Opening shows the stored choice, but the arrows carry on from the browse position.
TEST_F(JetSelectionTest, TheArrowsFollowTheBrowsePositionNotTheShownJet) {
  auto& store = SettingsStore::Get();
  for (int i = 0; i < 5; ++i) store.SetInt(game::Keys::JetUnlockedKey(i), 1);
  store.SetInt(game::Keys::SelectedJet, 3);
  Build();
  Open();
  EXPECT_EQ(ShownJet(), 3);
  // The browse position starts at 0 although jet 3 is on show, so there is nothing before it and
  // the next step leads to jet 1, not 4.
  EXPECT_FALSE(Showing(panel->previousButton));
  panel->NextJet();
  EXPECT_EQ(ShownJet(), 1);
  EXPECT_TRUE(Showing(panel->previousButton));
  // From position 1, three steps reach 4, the last jet, where the next arrow disappears. The four
  // steps back below return to 0.
  for (int i = 0; i < 3; ++i) panel->NextJet();
  EXPECT_EQ(panel->currentJet, 4);
  EXPECT_FALSE(Showing(panel->nextButton));
  panel->BackJet();
  EXPECT_TRUE(Showing(panel->nextButton));
  panel->BackJet();
  panel->BackJet();
  panel->BackJet();
  EXPECT_EQ(panel->currentJet, 0);
  EXPECT_FALSE(Showing(panel->previousButton));
}

// 5 is the first number past the last jet. The reader answers 0 without correcting the store, and
// needs no panel to do so.
TEST_F(JetSelectionTest, AStoredChoiceThatIsNoJetShowsJetZeroAndTheStoreKeepsIt) {
  for (int stored : {5, -1, 99}) {
    SCOPED_TRACE(stored);
    engine::World::Get().Clear();
    SettingsStore::Get().ResetForTests();
    SettingsStore::Get().SetInt(game::Keys::SelectedJet, stored);
    EXPECT_EQ(JetSelection::StoredSelection(), 0);
    EXPECT_EQ(Stored(game::Keys::SelectedJet), stored);
  }
}

// Leaving the hangar, the showroom gives back the jet that flies, whatever was browsed.
TEST_F(JetSelectionTest, ClosingThePanelShowsTheSelectedJetInTheShowroom) {
  Build();
  auto* showroom = Make("Room")->AddComponent<game::ShowroomJets>();
  // Both components hold the same preview objects, so what one shows or hides is what ShownJet
  // sees of the other.
  showroom->jets = panel->jets;
  Enter(&showroom->gameObject());
  Open();
  panel->NextJet();
  EXPECT_EQ(ShownJet(), 1);
  // Jet 1 is locked, so browsing onto it left jet 0 selected. No frame runs before the check, so
  // the change back must happen while the panel is being hidden.
  panel->gameObject().SetActive(false);
  EXPECT_EQ(ShownJet(), 0);
}

// Each scene breaks one rule only: the first has five prices but no previews, the second five
// previews but two prices.
TEST_F(JetSelectionTest, ContentCheckRefusesAHangarShortOfJetsOrPrices) {
  struct Case {
    const char* scene;
    const char* says;
  } cases[] = {
      {R"({"objects": [{"name": "P", "components": [{"type": "JetSelection", "fields": {"jetsPrice": [0, 1, 2, 3, 4]}}]}]})",
       "/P: JetSelection: jets: 0 previews, the hangar needs 5"},
      {R"({"objects": [{"name": "P", "components": [{"type": "JetSelection", "fields": {"jets": ["/P", "/P", "/P", "/P", "/P"],
          "jetsPrice": [0, 100]}}]}]})",
       "/P: JetSelection: jetsPrice: 2 prices, the hangar needs 5"},
  };
  for (const Case& c : cases) {
    try {
      engine::Content::LoadSceneText(c.scene, "check.json");
      ADD_FAILURE() << "accepted: " << c.says;
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

// The card's numbers come from the jet's combat file, components' defaults filling gaps.
TEST_F(JetSelectionTest, StatisticsReadTheJetsOwnTuning) {
  std::string problem;
  auto t = game::JetStatistics::Parse(R"({"objects": [{"name": "Jet", "components": [
      {"type": "DamageManager", "fields": {"HP": 140}},
      {"type": "FlightSystem", "fields": {"Speed": 50, "SpeedMax": 70, "SpeedRoll": 3.5}}],
      "children": [
        {"name": "Gun", "components": [{"type": "WeaponLauncher", "fields": {"Minigun": true, "FireRate": 0.05, "Ammo": 60}}]},
        {"name": "Missiles", "components": [{"type": "WeaponLauncher", "fields": {"Seeker": true, "Ammo": 2, "AmmoMax": 8,
                                                                                   "TimeToLock": 1.5}}]}]}]})",
                                      problem);
  ASSERT_TRUE(t) << problem;
  EXPECT_EQ(t->hp, 140);
  // Top speed adds both speed fields, 50 + 70, and the card shows it times 3.6 as 432 km/h.
  EXPECT_FLOAT_EQ(t->topSpeed, 120);
  EXPECT_FLOAT_EQ(t->rollRate, 3.5f);
  // The jet's text sets no pitch speed, so the value must equal that of a default-built component.
  EXPECT_FLOAT_EQ(t->pitchRate, game::FlightSystem{}.SpeedPitch);
  EXPECT_EQ(t->gunMagazine, 60);
  // Loaded and spare missiles are added: 2 + 8.
  EXPECT_EQ(t->missiles, 10);
  // The gun's 1200 rpm is 60 seconds divided by the 0.05 between shots.
  EXPECT_EQ(game::JetStatistics::Texts(*t),
            (std::vector<std::string>{"140 HP", "432 km/h", "roll 3.5  pitch 2.0", "1200 rpm  x60", "10  lock 1.5 s"}));
  // A file without a flight component yields no statistics, and the reason names the object that
  // was searched.
  EXPECT_FALSE(game::JetStatistics::Parse(R"({"objects": [{"name": "Rock"}]})", problem));
  EXPECT_EQ(problem, "no FlightSystem on Rock");
}

// Every jet of the shipped hangar has a combat file the card can read.
TEST_F(JetSelectionTest, TheShippedJetsTuningReads) {
  for (const char* jet : {"Jet0_Swift", "Jet1_Kestrel", "Jet2_Talon", "Jet3_Warden", "Jet4_Nightfang"}) {
    SCOPED_TRACE(jet);
    // A file that cannot be opened reaches Parse as empty text, so a wrong name shows up as a
    // failed parse.
    std::ifstream in(std::string(VORNAL_CONTENT_DIR) + "/scenes/gameplay/jets/" + jet + ".json");
    std::stringstream file;
    file << in.rdbuf();
    std::string problem;
    auto t = game::JetStatistics::Parse(file.str(), problem);
    ASSERT_TRUE(t) << problem;
    EXPECT_GT(t->hp, 0);
    EXPECT_GT(t->topSpeed, t->cruiseSpeed);
    // The rate of fire is worked out from this interval, so zero would give the card no usable
    // figure.
    EXPECT_GT(t->gunInterval, 0);
    EXPECT_GT(t->missiles, 0);
  }
}

}  // namespace
