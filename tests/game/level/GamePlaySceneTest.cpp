// The combat scene as the game runs it: the built executable, headless, from the
// level's spawn point under scripted input, read back through --dump.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Math.h"
#include "engine/prefs/SettingsStore.h"
#include "tests/app/RunVornal.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using engine::Quaternion;
using engine::Vector3;

class GamePlaySceneTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vornal-gameplay-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the combat scene; returns the dump (empty on failure, with the output shown).
  json Fly(const std::string& options, const std::string& script, int frames) {
    fs::path input = dir_ / "input.json", dump = dir_ / "dump.json";
    std::ofstream(input) << script;
    auto r = apptest::RunVornal("--headless --scene VornalGamePlay --data-dir " + (dir_ / "data").string() + " " +
                                options + " --input " + input.string() + " --frames " + std::to_string(frames) +
                                " --dump " + dump.string());
    output_ = r.out;
    if (r.status != 0) {
      ADD_FAILURE() << "vornal exited with " << r.status << ":\n" << r.out;
      return {};
    }
    std::ifstream in(dump);
    return json::parse(in);
  }

  static const json* Find(const json& objects, const std::function<bool(const json&)>& match) {
    for (const json& o : objects) {
      if (match(o)) return &o;
      if (o.contains("children"))
        if (const json* found = Find(o["children"], match)) return found;
    }
    return nullptr;
  }
  static const json* Named(const json& dump, const std::string& name) {
    return Find(dump["objects"], [&](const json& o) { return o["name"] == name; });
  }
  static const json* ActivePlayer(const json& dump) {
    return Find(dump["objects"], [](const json& o) { return o["tag"] == "Player" && o["active"] == true; });
  }
  static const json& Component(const json& object, const std::string& type) {
    for (const json& c : object["components"])
      if (c["type"] == type) return c;
    static const json none;
    return none;
  }
  static Vector3 Vec(const json& a) { return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()}; }
  static Quaternion Rot(const json& a) { return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), a[3].get<float>()}; }

  fs::path dir_;
  std::string output_;
};

constexpr const char* kNoInput = R"({"events": []})";

TEST_F(GamePlaySceneTest, JetFliesStraightFromItsSpawnAtCruiseSpeed) {
  // 120 frames at 1/60 s: two seconds of flight.
  json dump = Fly("--level 9 --jet 2", kNoInput, 120);
  ASSERT_FALSE(dump.is_null());
  const json* jet = ActivePlayer(dump);
  ASSERT_NE(jet, nullptr) << "one jet is active for the player";
  EXPECT_EQ((*jet)["name"], "Jet2_Talon");
  const json* spawn = Named(dump, "Spawn09");
  ASSERT_NE(spawn, nullptr);

  Vector3 start = Vec((*spawn)["position"]);
  Quaternion heading = Rot((*spawn)["rotation"]);
  Vector3 nose = heading * Vector3::forward();
  Vector3 travelled = Vec((*jet)["position"]) - start;
  const json& flight = Component(*jet, "FlightSystem")["fields"];
  float speed = flight["Speed"].get<float>() + flight["MoveSpeed"].get<float>();

  // No input: the jets fly with simple control, whose locks hold pitch and roll at one degree.
  EXPECT_LT(Quaternion::Angle(Rot((*jet)["rotation"]), heading), 1.5f) << "the heading holds";
  EXPECT_LT(Vector3::Angle(nose, travelled), 1.5f) << "along the spawn's heading";
  // From Speed + 10 towards 2 x Speed: between the two for the whole flight.
  float s = flight["Speed"].get<float>();
  EXPECT_GT(travelled.magnitude(), (s + 10) * 1.9f);
  EXPECT_LT(travelled.magnitude(), 2 * s * 2.0f);
  EXPECT_GT(speed, s + 10);
  EXPECT_LT(speed, 2 * s);

  // Band 9-16: the desert and its sky, the reload group; level 9's own content.
  EXPECT_EQ((*Named(dump, "Environment2"))["active"], true);
  EXPECT_EQ((*Named(dump, "Environment1"))["active"], false);
  EXPECT_EQ((*Named(dump, "Environment3"))["active"], false);
  EXPECT_EQ((*Named(dump, "Reload"))["active"], true);
  EXPECT_EQ((*Named(dump, "Level09"))["active"], true);
  EXPECT_EQ((*Named(dump, "Level10"))["active"], false);
  const json* rig = Named(dump, "FlightCamera");
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(Component(*rig, "FlightView")["fields"]["Target"], "/PlayerJets/Jet2_Talon");
}

TEST_F(GamePlaySceneTest, HeldStickTurnsTheJetAndTheViewKeySwitchesToTheCockpit) {
  // The menu stores a sensitivity of 1 on every visit; without it the stick is inert.
  auto& store = engine::SettingsStore::Get();
  store.ResetForTests();
  ASSERT_TRUE(store.Open(dir_ / "data"));
  store.SetFloat("slider", 1.0f);
  store.Close();
  store.ResetForTests();
  // Stick right from frame 10 for a second, then C at frame 100.
  const char* script = R"({"events": [
    {"frame": 10, "axis": "Mouse X", "value": 1.0, "frames": 60},
    {"frame": 100, "key": "C", "frames": 1}]})";
  json dump = Fly("--level 1 --jet 0", script, 180);
  ASSERT_FALSE(dump.is_null());
  const json* jet = ActivePlayer(dump);
  ASSERT_NE(jet, nullptr);
  EXPECT_EQ((*jet)["name"], "Jet0_Swift");
  Quaternion start = Rot((*Named(dump, "Spawn01"))["rotation"]);
  Vector3 nose = Rot((*jet)["rotation"]) * Vector3::forward();
  Vector3 startNose = start * Vector3::forward();
  // A positive Mouse X rolls and turns the jet to its right (+x for a jet facing +z).
  EXPECT_GT(Vector3::Angle(nose, startNose), 10.0f);
  EXPECT_GT(Vector3::Dot(Vector3::Cross(startNose, nose), Vector3::up()), 0.0f) << "turned right";
  // Steering leaves the speed alone: three seconds between Speed + 10 and 2 x Speed.
  const json& flight = Component(*jet, "FlightSystem")["fields"];
  float s = flight["Speed"].get<float>(), speed = s + flight["MoveSpeed"].get<float>();
  EXPECT_GT(speed, s + 10);
  EXPECT_LT(speed, 2 * s);
  Vector3 travelled = Vec((*jet)["position"]) - Vec((*Named(dump, "Spawn01"))["position"]);
  EXPECT_GT(travelled.magnitude(), (s + 10) * 3 * 0.8f) << "a curve, but from the spawn on";
  EXPECT_LT(travelled.magnitude(), 2 * s * 3);
  EXPECT_GT(Vector3::Dot(travelled, Vector3::Cross(Vector3::up(), startNose)), 0.0f) << "off to the right";

  const json* cockpit = Find((*jet)["children"], [](const json& o) { return o["name"] == "CockpitCamera"; });
  ASSERT_NE(cockpit, nullptr);
  EXPECT_EQ(Component(*cockpit, "Camera")["enabled"], true);
  EXPECT_EQ(Component(*cockpit, "AudioListener")["enabled"], true);
  const json* rig = Named(dump, "FlightCamera");
  EXPECT_EQ(Component(*rig, "Camera")["enabled"], false);
}

TEST_F(GamePlaySceneTest, StoredJetWithNoEntryFliesJetZero) {
  // A hand-edited store: a jet number with no jet.
  auto& store = engine::SettingsStore::Get();
  store.ResetForTests();
  ASSERT_TRUE(store.Open(dir_ / "data"));
  store.SetInt("currentPlayer", 9);
  store.SetInt("level", 4);
  store.Close();
  store.ResetForTests();
  json dump = Fly("", kNoInput, 30);
  ASSERT_FALSE(dump.is_null());
  const json* jet = ActivePlayer(dump);
  ASSERT_NE(jet, nullptr);
  EXPECT_EQ((*jet)["name"], "Jet0_Swift");
  EXPECT_NE(output_.find("stored jet 9 has no entry in PlayerJets; flying jet 0"), std::string::npos) << output_;
  ASSERT_TRUE(store.Open(dir_ / "data"));
  EXPECT_EQ(store.GetInt("currentPlayer"), 9) << "the store keeps what it held";
  store.ResetForTests();
}

// A damaged store: the player still gets a jet and a level instead of an empty sky.
TEST_F(GamePlaySceneTest, StoredLevelOutsideTheTableFliesLevelOneAndKeepsTheStore) {
  auto& store = engine::SettingsStore::Get();
  store.ResetForTests();
  ASSERT_TRUE(store.Open(dir_ / "data"));
  store.SetInt("level", 30);
  store.Close();
  store.ResetForTests();
  json dump = Fly("", kNoInput, 30);
  ASSERT_FALSE(dump.is_null());
  EXPECT_NE(output_.find("stored level 30 is not a level (1-24); flying level 1"), std::string::npos) << output_;
  EXPECT_EQ((*Named(dump, "Environment3"))["active"], true);
  EXPECT_EQ((*Named(dump, "Level01"))["active"], true);
  EXPECT_NE(ActivePlayer(dump), nullptr);
  ASSERT_TRUE(store.Open(dir_ / "data"));
  EXPECT_EQ(store.GetInt("level"), 30) << "the store keeps what it held";
  store.ResetForTests();
}

}  // namespace
