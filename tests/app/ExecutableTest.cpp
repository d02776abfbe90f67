/*
 * Runs the built game with command-line flags and judges it by its exit status, its printed text
 * and the files it leaves. The fixture gives each test its own directory, and DataDir turns part
 * of it into a flag, so several runs within one test share their settings. Most tests follow that
 * pattern: one run changes something, then --print-prefs reads the settings back as JSON or --dump
 * tells which scene and objects the run ended with. Tests of damaged settings or content write the
 * bad files themselves before the run.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>

#include "RunVornal.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Quality.h"

using apptest::RunVornal;
namespace fs = std::filesystem;

namespace {
// The directory name joins the process id and the test's name, so tests running side by side don't
// see each other's files.
class ExecutableTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vornal-app-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids get reused, so a directory left by a run that never reached TearDown is cleared
    // first.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Names a subdirectory that SetUp doesn't create, so a test can begin with no data directory at
  // all, and dumps and input scripts stay outside the one the game writes to.
  std::string DataDir() const { return "--data-dir " + (dir_ / "data").string(); }
  fs::path dir_;
};
}  // namespace

// Misuse of the command line ends with status 2, which sets it apart from the 1 that content and
// settings errors give in the tests below.
TEST_F(ExecutableTest, BadFlagsNameThemselvesAndExitWithTwo) {
  struct Case {
    const char* args;
    const char* says;
  } cases[] = {
      {"--bogus", "unknown option \"--bogus\""},
      {"--frames", "--frames: expected N"},
      {"--frames -3", "--frames: expected a whole number"},
      {"--seed x", "--seed: expected a non-negative whole number"},
      {"--level 25", "--level: expected a whole number from 1 to 24"},
      {"--notch teardrop", "--notch: expected one of none, notch, punch-hole, rounded, got \"teardrop\""},
      {"--headless=yes", "--headless: takes no value"},
      {"--content-dir /no/such/dir", "--content-dir: no directory /no/such/dir"},
      {"--quality ultra", "--quality: expected low, medium, high or auto, got \"ultra\""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.args);
    auto r = RunVornal(c.args);
    EXPECT_EQ(r.status, 2);
    // Looks for the message anywhere in the output, so other text around it is allowed.
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
}

TEST_F(ExecutableTest, HelpListsEveryFlagAndVersionPrints) {
  auto help = RunVornal("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* flag : {"--headless", "--frames", "--scene", "--data-dir", "--seed", "--dump", "--print-prefs"})
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
  // The engine logs to stderr only; the data directory holds the settings.
  auto at = help.out.find("--data-dir");
  // Cuts from the flag to the next line break, so that words in the help of other flags don't
  // count in the two checks below.
  std::string dataDirLine = help.out.substr(at, help.out.find('\n', at) - at);
  EXPECT_NE(dataDirLine.find("settings"), std::string::npos) << dataDirLine;
  EXPECT_EQ(dataDirLine.find("log"), std::string::npos) << dataDirLine;
  auto version = RunVornal("--version");
  EXPECT_EQ(version.status, 0);
  // Searching backwards from position 0 can only match at the very start, so the output has to
  // begin with this word.
  EXPECT_EQ(version.out.rfind("vornal ", 0), 0u);
}

// Only the first run is given the level and the jet, so the values printed by the second must have
// come through the data directory.
TEST_F(ExecutableTest, SettingsSurviveBetweenRuns) {
  auto first = RunVornal("--headless --frames 2 --quiet --level 7 --jet 3 " + DataDir());
  ASSERT_EQ(first.status, 0) << first.out;
  auto printed = RunVornal("--print-prefs " + DataDir());
  ASSERT_EQ(printed.status, 0) << printed.out;
  auto prefs = nlohmann::json::parse(printed.out);
  EXPECT_EQ(prefs["level"]["value"], 7);
  EXPECT_EQ(prefs["level"]["type"], "int");
  EXPECT_EQ(prefs["currentPlayer"]["value"], 3);
  EXPECT_EQ(prefs["levelUnlock"]["value"], 1);  // a Preferences write creates all eight keys
}

// Passes the same two flags that SettingsSurviveBetweenRuns expects to be stored; here the
// settings must still be an empty object afterwards.
TEST_F(ExecutableTest, ContentCheckStoresNothing) {
  auto check = RunVornal("--check-content --level 7 --jet 3 " + DataDir());
  ASSERT_EQ(check.status, 0) << check.out;
  auto printed = RunVornal("--print-prefs " + DataDir());
  ASSERT_EQ(printed.status, 0) << printed.out;
  EXPECT_EQ(nlohmann::json::parse(printed.out), nlohmann::json::object());
}

// The bad file has to survive under a new name while the same run carries on with new settings,
// which must then hold the level it was given.
TEST_F(ExecutableTest, DamagedSettingsAreMovedAsideAndTheGameStartsFresh) {
  fs::create_directories(dir_ / "data");
  std::ofstream(dir_ / "data" / "settings.sqlite3") << "this is not a database";
  auto run = RunVornal("--headless --frames 1 --level 2 " + DataDir());
  EXPECT_EQ(run.status, 0) << run.out;
  bool movedAside = false;
  // Compares only the start of the name; whatever follows the prefix is left open.
  for (auto& e : fs::directory_iterator(dir_ / "data"))
    movedAside |= e.path().filename().string().rfind("settings.sqlite3.corrupt-", 0) == 0;
  EXPECT_TRUE(movedAside);
  auto prefs = nlohmann::json::parse(RunVornal("--print-prefs " + DataDir()).out);
  EXPECT_EQ(prefs["level"]["value"], 2);
}

// --print-prefs only looks: it makes no directory or file and moves nothing aside.
TEST_F(ExecutableTest, PrintPrefsLeavesTheDataDirectoryAsItIs) {
  auto listing = [&] {
    std::vector<std::string> names;
    if (fs::exists(dir_ / "data"))
      for (auto& e : fs::directory_iterator(dir_ / "data")) names.push_back(e.path().filename().string());
    // A directory iterator promises no order, so without sorting two listings of the same files
    // could differ.
    std::sort(names.begin(), names.end());
    return names;
  };
  // A file that isn't there reads as an empty string, so the comparison before and after also
  // works for the cases without one.
  auto contents = [&] {
    std::ifstream in(dir_ / "data" / "settings.sqlite3", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // Each case builds its starting state in prepare. Missing or empty settings count as success and
  // print an empty object; only the damaged file gives status 1.
  struct Case {
    const char* what;
    std::function<void()> prepare;
    int status;
    const char* says;
  } cases[] = {
      {"no data directory", [] {}, 0, "{}"},
      {"an empty data directory", [&] { fs::create_directories(dir_ / "data"); }, 0, "{}"},
      {"stored settings", [&] { RunVornal("--headless --frames 1 --quiet --level 5 " + DataDir()); }, 0, "\"level\""},
      {"a damaged file",
       [&] {
         fs::create_directories(dir_ / "data");
         std::ofstream(dir_ / "data" / "settings.sqlite3") << std::string(4096, 'G');
       },
       1, "vornal: --print-prefs: "},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes what the case before left behind, so each prepare starts from no data directory.
    fs::remove_all(dir_ / "data");
    c.prepare();
    // Both snapshots belong between prepare, which changes the directory itself, and the run being
    // tested.
    auto before = listing();
    std::string bytes = contents();
    auto run = RunVornal("--print-prefs " + DataDir());
    EXPECT_EQ(run.status, c.status) << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    EXPECT_EQ(listing(), before);
    EXPECT_EQ(contents(), bytes);
  }
  // Depends on the damaged file being the last case, as its directory is still in place when the
  // loop ends. A case added after it would break this check.
  EXPECT_NE(RunVornal("--print-prefs " + DataDir()).out.find("settings.sqlite3 is damaged"), std::string::npos);
}

// The figures come once a second and at the end; a stored preset that makes no sense
// is named and left to the GL driver.
TEST_F(ExecutableTest, StatsPrintTheFrameSplitAndABadStoredPresetIsNamed) {
  auto stats = RunVornal("--headless --quiet --frames 30 --stats " + DataDir());
  ASSERT_EQ(stats.status, 0) << stats.out;
  for (const char* part : {"stats: ", " fps, ", " draw calls, ", " triangles, ", "logic ", "physics ", "render ", "present "})
    EXPECT_NE(stats.out.find(part), std::string::npos) << part << " in " << stats.out;

  fs::path dir = dir_ / "data";
  {
    // Written through the store because the --quality flag turns down unknown names with status 2,
    // so a bad preset couldn't get in that way.
    engine::SettingsStore& store = engine::SettingsStore::Get();
    store.Open(dir);
    store.SetString(engine::kQualityKey, "shiny");
    // Saved and closed before the run, so the value is stored and this process has let go of the
    // settings when the game opens them.
    store.Save();
    store.Close();
  }
  auto run = RunVornal("--headless --frames 2 " + DataDir());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("GraphicsQuality: expected low, medium, high or auto, got \"shiny\""), std::string::npos) << run.out;
}

TEST_F(ExecutableTest, DumpShowsTheLiveScene) {
  fs::path dump = dir_ / "dump.json";
  auto run = RunVornal("--headless --quiet --frames 120 --seed 1 " + DataDir() + " --dump " + dump.string());
  ASSERT_EQ(run.status, 0) << run.out;
  auto doc = nlohmann::json::parse(std::ifstream(dump));
  EXPECT_EQ(doc["scene"], "Boot");
  EXPECT_EQ(doc["frame"], 120);
  // 120 frames should come to 2.0 seconds of game time, 1/60 s each; the tolerance takes up the
  // rounding.
  EXPECT_NEAR(doc["time"].get<double>(), 2.0, 1e-3);
  ASSERT_TRUE(doc["objects"].is_array());
  // Objects kept across scene loads are listed under one group of that name.
  std::vector<nlohmann::json> objects;
  for (auto& o : doc["objects"]) {
    // The group is told from an ordinary object by its missing tag. Its children are checked in
    // its place, since the group itself would fail the key check below.
    if (o["name"] == "DontDestroyOnLoad" && !o.contains("tag")) {
      EXPECT_FALSE(o["children"].empty());
      for (auto& kept : o["children"]) objects.push_back(kept);
    } else {
      objects.push_back(o);
    }
  }
  for (auto& o : objects)
    for (const char* key : {"name", "tag", "active", "position", "rotation", "components", "children"})
      EXPECT_TRUE(o.contains(key)) << key;
}

// Covers a scene file with an unknown component type and a scene name with no file. Both flags are
// well formed, so the status is 1 and not 2.
TEST_F(ExecutableTest, ContentErrorsNameTheFileAndExitWithOne) {
  fs::create_directories(dir_ / "content" / "scenes");
  std::ofstream(dir_ / "content" / "scenes" / "Broken.json") << R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})";
  auto run = RunVornal("--headless --frames 1 --scene Broken --content-dir " + (dir_ / "content").string() + " " + DataDir());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("Broken.json: /A: unknown component NoSuchThing"), std::string::npos) << run.out;
  auto missing = RunVornal("--headless --frames 1 --scene NoSuchScene " + DataDir());
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("vornal: --scene NoSuchScene: no such scene (content/scenes/NoSuchScene.json)"), std::string::npos)
      << missing.out;
}

// A content folder the game cannot start from fails the check.
TEST_F(ExecutableTest, ContentCheckNeedsTheStartScene) {
  // The directory exists but is empty: the flag itself is accepted, and the failure comes from the
  // start scene that can't be read.
  fs::create_directories(dir_ / "content");
  auto check = RunVornal("--check-content --content-dir " + (dir_ / "content").string() + " " + DataDir());
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("content/scenes/Boot.json: cannot be read"), std::string::npos) << check.out;
}

// Every asset the game would fail or fall silent on fails the check.
TEST_F(ExecutableTest, ContentCheckReadsEveryAssetThrough) {
  struct Case {
    const char* file;
    std::size_t keep;  // bytes of the real file kept; the rest is replaced by junk
    const char* says;
  } cases[] = {
      {"sounds/jet_engine_loop.wav", 0, "cannot decode the sound content/sounds/jet_engine_loop.wav"},
      {"textures/ui/rounded.png", 100, "textures/ui/rounded.png: not a picture that can be read"},
      {"fonts/DejaVuSans.ttf", 0, "content/fonts/DejaVuSans.ttf: not a TrueType or OpenType font"},
      {"fonts/DejaVuSans-Bold.ttf", 4, "content/fonts/DejaVuSans-Bold.ttf: not a TrueType or OpenType font"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.file);
    fs::path content = dir_ / "content";
    // A fresh copy for each case, so only one file is damaged at a time.
    fs::remove_all(content);
    fs::copy(fs::path(VORNAL_TEST_DIR) / ".." / ".." / "content", content, fs::copy_options::recursive);
    // The 100 bytes kept of the picture include its PNG signature, and the 4 kept of the bold font
    // are its version tag, so looking at the opening bytes alone wouldn't find the damage.
    std::string kept(c.keep, '\0');
    std::ifstream(content / c.file, std::ios::binary).read(kept.data(), c.keep);
    // Must follow the read above, because opening with trunc empties the file. With keep above 0
    // the file simply ends after the kept bytes; the junk text is written only when keep is 0.
    std::ofstream(content / c.file, std::ios::binary | std::ios::trunc) << (c.keep ? kept : std::string("junk\n"));
    auto check = RunVornal("--check-content --content-dir " + content.string() + " " + DataDir());
    EXPECT_EQ(check.status, 1) << check.out;
    EXPECT_NE(check.out.find(c.says), std::string::npos) << check.out;
  }
}

// The scene is given with its .json ending, and the dump must still report the bare name.
TEST_F(ExecutableTest, SceneMayBeNamedByItsFile) {
  fs::path dump = dir_ / "dump.json";
  auto run = RunVornal("--headless --quiet --frames 1 --scene Boot.json " + DataDir() + " --dump " + dump.string());
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(dump))["scene"], "Boot");
}

// A run that ends before its first frame has no picture: it says so and fails, even quiet.
TEST_F(ExecutableTest, ScreenshotWithNoFrameIsAFailure) {
  fs::path png = dir_ / "shot.png";
  auto run = RunVornal("--offscreen --quiet --frames 0 " + DataDir() + " --screenshot " + png.string());
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("vornal: --screenshot: " + png.string() + ": no frame has been drawn"), std::string::npos) << run.out;
  // The failed run mustn't leave a file behind that could pass for a picture.
  EXPECT_FALSE(fs::exists(png));
}

// A picture that cannot be written in full (a full disk) is a failure, not "written".
TEST_F(ExecutableTest, ScreenshotToAFullDiskIsAFailure) {
  // On Linux this device can be opened but fails writes as if the disk were full, so the error
  // comes from writing and not from opening.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  auto run = RunVornal("--offscreen --frames 2 " + DataDir() + " --screenshot /dev/full");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("vornal: --screenshot: /dev/full: cannot be written"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("screenshot written"), std::string::npos) << run.out;
}

namespace {
// The scene a headless run ends in, with scripted input when given.
std::string SceneAfter(const fs::path& dir, const std::string& dataDir, long frames, const std::string& script = "") {
  // Calls within one test overwrite the same dump but share their settings through dataDir, so the
  // order of the calls matters.
  fs::path dump = dir / "dump.json";
  std::string input;
  if (!script.empty()) {
    std::ofstream(dir / "input.json") << script;
    input = " --input " + (dir / "input.json").string();
  }
  auto run = RunVornal("--headless --quiet --frames " + std::to_string(frames) + " " + dataDir + input + " --dump " + dump.string());
  EXPECT_EQ(run.status, 0) << run.out;
  return nlohmann::json::parse(std::ifstream(dump))["scene"];
}
}  // namespace

// Logo for 6 s, the notice until accepted (Enter takes its accept button), then the bar and
// the menu; a later start skips the notice.
TEST_F(ExecutableTest, AFreshInstallGoesFromTheLogoThroughThePrivacyNoticeToTheMenu) {
  // At 60 frames a second, 300 frames are 5 seconds, still inside the logo's time; 900 are 15
  // seconds, well past it, with nothing accepted yet.
  EXPECT_EQ(SceneAfter(dir_, DataDir(), 300), "Boot");
  EXPECT_EQ(SceneAfter(dir_, DataDir(), 900), "Loadding");
  // Waiting at the notice mustn't count as accepting it, so the key has to be absent still.
  EXPECT_FALSE(nlohmann::json::parse(RunVornal("--print-prefs " + DataDir()).out).contains("privacyPanel"));
  // Frame 400 is about 6.7 seconds in, after the logo, when the notice can take the key.
  EXPECT_EQ(SceneAfter(dir_, DataDir(), 700, R"({"events": [{"frame": 400, "key": "Return", "frames": 2}]})"), "VornalMainMenu");
  auto prefs = nlohmann::json::parse(RunVornal("--print-prefs " + DataDir()).out);
  EXPECT_EQ(prefs["privacyPanel"]["value"], 1);
  EXPECT_EQ(prefs["slider"]["value"], 1.0);
  // No script this time: the stored acceptance alone has to bring the run to the menu.
  EXPECT_EQ(SceneAfter(dir_, DataDir(), 560), "VornalMainMenu");
}

// Sound off and pitch inverted in the settings panel, by mouse, are still so in the next run.
TEST_F(ExecutableTest, SettingsChosenInThePanelSurviveARestart) {
  // The clicks are fixed positions counted from the top left at fixed frames, so a change to the
  // menu's layout or to the length of the start-up needs new numbers here.
  const char* clicks = R"({"origin": "top-left", "events": [
    {"frame": 400, "key": "Return", "frames": 2},
    {"frame": 620, "click": [1052, 194]},
    {"frame": 640, "click": [552, 260]},
    {"frame": 660, "click": [855, 426]},
    {"frame": 680, "click": [640, 622]}]})";
  EXPECT_EQ(SceneAfter(dir_, DataDir(), 720, clicks), "VornalMainMenu");
  auto prefs = nlohmann::json::parse(RunVornal("--print-prefs " + DataDir()).out);
  EXPECT_EQ(prefs["VolumnValue"]["value"], 0.0);
  EXPECT_EQ(prefs["InvertPitch"]["value"], 1);
  // Runs again without input, to show that starting the game doesn't write defaults over the
  // stored choices.
  EXPECT_EQ(SceneAfter(dir_, DataDir(), 600), "VornalMainMenu");
  prefs = nlohmann::json::parse(RunVornal("--print-prefs " + DataDir()).out);
  EXPECT_EQ(prefs["VolumnValue"]["value"], 0.0);
  EXPECT_EQ(prefs["InvertPitch"]["value"], 1);
}
