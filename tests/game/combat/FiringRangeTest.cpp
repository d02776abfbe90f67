// Hits, kills, crashes and the boundary walls as the game plays them: the built
// executable flies the firing range headless under scripted input, read back through --dump.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/core/Math.h"
#include "engine/render/Render.h"
#include "engine/render/Terrain.h"
#include "tests/app/RunVornal.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using engine::Quaternion;
using engine::Vector3;

// One finished run: the parsed dump, which holds the object tree as it stood at the end, and the
// program's output. Lookups go by object name through children at any depth; find() gives the
// first match, trying an object before its children and a whole subtree before the next sibling,
// while count() adds up every match. What find() returns points into dump, so it must not outlive
// the Flight.
struct Flight {
  json dump;
  std::string log;
  int count(const std::string& name) const { return Count(dump["objects"], name); }
  const json* find(const std::string& name) const { return Find(dump["objects"], name); }
  const json& fields(const std::string& name, const std::string& type) const {
    // Stands in for an object or component that is not in the dump; static, so that the returned
    // reference stays valid.
    static const json none = json::object();
    if (const json* o = find(name))
      for (const json& c : (*o)["components"])
        if (c["type"] == type) return c["fields"];
    return none;
  }
  int occurrences(const std::string& line) const {
    int n = 0;
    // The search resumes one character past each match, not after its end, so overlapping matches
    // would count as well.
    for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
    return n;
  }
  static int Count(const json& objects, const std::string& name) {
    int n = 0;
    for (const json& o : objects) n += (o["name"] == name) + (o.contains("children") ? Count(o["children"], name) : 0);
    return n;
  }
  static const json* Find(const json& objects, const std::string& name) {
    for (const json& o : objects) {
      if (o["name"] == name) return &o;
      if (o.contains("children"))
        if (const json* f = Find(o["children"], name)) return f;
    }
    return nullptr;
  }
};

// Runs the built program once for each Fly() call. Each test has a temporary folder of its own for
// the script, the dump and the program's data, removed again when the test ends.
class FiringRangeTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs going on side by side out of each other's
    // files. Clearing the folder first drops leftovers of an earlier process that had the same id.
    dir_ = fs::temp_directory_path() / ("vornal-range-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the script, runs the program headless for the given number of frames and reads the dump
  // back, so a test sees the end state and the log, not the frames between. A non-zero exit is
  // reported as a failure along with the output, and no dump is parsed. Further calls in one test
  // overwrite the script and the dump but share the data folder, so whatever the program saves
  // there is present for the next run.
  Flight Fly(int level, const std::string& script, int frames, const std::string& scene = "FiringRange",
             const std::string& more = "") {
    fs::path input = dir_ / "input.json", dump = dir_ / "dump.json";
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the program starts.
    std::ofstream(input) << script;
    auto r = apptest::RunVornal("--headless --scene " + scene + " " + more + " --level " + std::to_string(level) + " --data-dir " +
                                (dir_ / "data").string() + " --input " + input.string() + " --frames " +
                                std::to_string(frames) + " --dump " + dump.string());
    if (r.status != 0) {
      ADD_FAILURE() << "vornal exited with " << r.status << ":\n" << r.out;
      return {};
    }
    std::ifstream in(dump);
    return {json::parse(in), r.out};
  }
  static int EnemiesLeft(const Flight& run) { return run.fields("Rules", "EnemyLeft")["myenemiesleft"].get<int>(); }
  static int Kills(const Flight& run) { return run.fields("GameManager", "Statistics")["KillEnemyCount"].get<int>(); }

  fs::path dir_;
};

TEST_F(FiringRangeTest, GunHitsKillTheSittingJetLeavingWreckExplosionAndDebris) {
  // Fire is held from frame 30 for 150 frames, which is up to the end of the run.
  Flight run = Fly(1, R"({"events": [{"frame": 30, "button": "Fire1", "frames": 150}]})", 180);
  EXPECT_EQ(run.count("SittingDuck"), 0);
  EXPECT_EQ(EnemiesLeft(run), 5);
  EXPECT_EQ(Kills(run), 1);
  EXPECT_EQ(run.count("JetWreck"), 1);
  EXPECT_GE(run.count("DebrisChunk") + run.count("DebrisPanel"), 4);
  EXPECT_EQ(run.fields("RangeJet", "DamageManager")["HP"], 100) << "its own bullets never touch it";
}

TEST_F(FiringRangeTest, AMissileLocksHomesAndKillsOutOfGunRange) {
  // Q selects the missiles; the lock is taken on the far jet before the shot.
  Flight run = Fly(2, R"({"events": [{"frame": 2, "key": "Q", "frames": 1},
                                   {"frame": 330, "button": "Fire1", "frames": 10}]})", 660);
  // The button comes 328 frames after Q, which leaves time for the lock, and some 320 frames
  // follow its release for the missile's flight.
  EXPECT_EQ(run.count("FarTarget"), 0);
  EXPECT_EQ(run.count("SittingDuck"), 1) << "the missile went past it to its lock";
  EXPECT_EQ(Kills(run), 1);
  EXPECT_EQ(run.count("Explosion"), 1);
  EXPECT_EQ(run.count("JetWreck"), 1);
}

TEST_F(FiringRangeTest, OneBulletDestroysAGroundTarget) {
  Flight run = Fly(3, R"({"events": [{"frame": 1, "button": "Fire1", "frames": 20}]})", 90);
  EXPECT_EQ(run.count("Tank1"), 0);
  // Fire is held for 20 frames, so a single line in the log means that the first touch was enough.
  EXPECT_EQ(run.occurrences("Agya"), 1) << "one bullet touched it";
  EXPECT_EQ(EnemiesLeft(run), 5);
  EXPECT_EQ(Kills(run), 1);
  EXPECT_EQ(run.count("Truck1"), 1);
}

TEST_F(FiringRangeTest, TheNorthWallSendsTheJetBackInFacingTheMiddle) {
  Flight run = Fly(4, R"({"events": []})", 300);
  const json* jet = run.find("RangeJet");
  ASSERT_NE(jet, nullptr);
  Vector3 at{(*jet)["position"][0], (*jet)["position"][1], (*jet)["position"][2]};
  EXPECT_LT(std::hypot(at.x, at.z), 1500.0f) << "well inside the arena";
  Quaternion q{(*jet)["rotation"][0], (*jet)["rotation"][1], (*jet)["rotation"][2], (*jet)["rotation"][3]};
  Vector3 nose = q * Vector3::forward();
  Vector3 toMiddle = Vector3(-at.x, 0, -at.z).normalized();
  // Height is left out and both vectors have length one, so the product is the cosine of the angle
  // between the heading and the middle; 0.95 allows about 18 degrees.
  EXPECT_GT(Vector3::Dot(Vector3(nose.x, 0, nose.z).normalized(), toMiddle), 0.95f) << "and keeps heading inwards";
  EXPECT_EQ(run.fields("RangeJet", "DamageManager")["HP"], 100) << "walls are not scenery";
}

TEST_F(FiringRangeTest, FlyingIntoAHillsideCostsTheJetItsHundredHitPoints) {
  Flight run = Fly(5, R"({"events": []})", 100);
  EXPECT_EQ(run.count("RangeJet"), 0);
  EXPECT_EQ(run.count("JetWreck"), 1);
  EXPECT_EQ(run.fields("GameManager", "GameManager")["isOver"], true) << "the player's death lost the level";
  EXPECT_EQ(run.fields("Rules", "EnemyLeft")["isComp"], true);
  EXPECT_EQ(EnemiesLeft(run), 6);
}

TEST_F(FiringRangeTest, TheWreckOfTheHillsideCrashStaysOnTheGround) {
  // The same crash as in the test above, run for 300 frames instead of 100 so that the wreck has
  // time to come down.
  Flight run = Fly(5, R"({"events": []})", 300);
  const json* wreck = run.find("JetWreck");
  ASSERT_NE(wreck, nullptr);
  Vector3 at{(*wreck)["position"][0], (*wreck)["position"][1], (*wreck)["position"][2]};
  // The ground under it, from the environment the level shows.
  for (const json& o : run.dump["objects"]) {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for the prefix. Inactive environments are passed over, since their ground is not the
    // one the wreck fell on.
    if (!o.contains("children") || o["active"] != true || o["name"].get<std::string>().rfind("Environment", 0) != 0)
      continue;
    for (const json& child : o["children"]) {
      if (child["name"] != "Terrain") continue;
      // A scene of one object, with the dumped position and Terrain component, is enough to
      // rebuild the ground in this process and ask it for a height.
      json ground = {{"name", "Ground"}, {"position", child["position"]}, {"components", json::array()}};
      for (const json& c : child["components"])
        if (c["type"] == "Terrain") ground["components"].push_back(c);
      // The component types have to be registered before scene text that names them is loaded.
      engine::Render::RegisterComponents();
      auto built = engine::Content::LoadSceneText(json{{"objects", {ground}}}.dump(), "scenes/Ground.json");
      ASSERT_EQ(built.size(), 1u);
      float height = built[0]->GetComponent<engine::Terrain>()->SampleHeight(at);
      // The ground goes with the test, not with the process's static lists at exit.
      engine::World::Get().UnloadScene();
      EXPECT_GT(at.y, height) << "the wreck at " << at.x << ", " << at.y << ", " << at.z;
      // The two bounds together reject both a wreck sunk into the hill and one still hanging in
      // the air.
      EXPECT_LT(at.y, height + 12.0f) << "and has come down onto it";
      return;
    }
  }
  // Reached when no active environment had a Terrain child; without it the test would pass having
  // compared nothing.
  ADD_FAILURE() << "no terrain shown";
}

TEST_F(FiringRangeTest, NoJetOfTheCombatSceneHitsItselfWithItsGunOrMissiles) {
  // Gun for a second, then Q and a missile: each from the launchers' own points on the jet.
  const char* script = R"({"events": [{"frame": 10, "button": "Fire1", "frames": 60},
                                       {"frame": 80, "key": "Q", "frames": 1},
                                       {"frame": 90, "button": "Fire1", "frames": 20}]})";
  // The order matters: the index is also the number given to --jet, so 2 flies Jet2_Talon and its
  // hit points are looked up under that name.
  const char* jets[] = {"Jet0_Swift", "Jet1_Kestrel", "Jet2_Talon", "Jet3_Warden", "Jet4_Nightfang"};
  for (int i = 0; i < 5; ++i) {
    // The missile button is released by frame 110, so 40 frames remain in which a missile leaving
    // its launcher could still touch the jet.
    Flight run = Fly(1, script, 150, "VornalGamePlay", "--jet " + std::to_string(i));
    const json& hp = run.fields(jets[i], "DamageManager")["HP"];
    ASSERT_FALSE(hp.is_null()) << jets[i] << " is gone";
    EXPECT_EQ(hp, 100) << jets[i];
    EXPECT_EQ(run.count("JetWreck"), 0) << jets[i];
  }
}

}  // namespace
