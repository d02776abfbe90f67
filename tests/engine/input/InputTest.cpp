/*
 * Checks how Input turns keys, gamepad, touches, tilt, on-screen controls and scripts into the
 * values a game reads. A test feeds raw state through InputFeed or Input's setters, calls Frame to
 * sample it, and then reads the result. Input and Time keep static state, so the fixture resets
 * them before a test and Input again after it. The script tests replay timed JSON events over
 * numbered frames, and check that a bad file is refused with one line that says where the trouble
 * is.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Input::Reset();
    // The height matters to scripts that count y from the top: 50 from the top of 600 is read back
    // as 550.
    Input::SetScreenSize(800, 600);
  }
  void TearDown() override { Input::Reset(); }
  // The clock moves first, so whatever depends on time, such as script events given in seconds, is
  // sampled at the new frame's time.
  static void Frame() {
    Time::BeginFrame(1.0f / 60.0f);
    Input::BeginFrame();
  }
};

// Keys held together and the axes they should give; right and up are positive.
struct AxisCase {
  std::vector<KeyCode> keys;
  float x, y;
};

TEST_F(InputTest, KeyboardAndScriptedStickGiveTheSameAxes) {
  // Opposite keys cancel out, and two keys for the same direction still give 1, not 2.
  const AxisCase cases[] = {
      {{}, 0, 0},
      {{KeyCode::D}, 1, 0},
      {{KeyCode::LeftArrow}, -1, 0},
      {{KeyCode::W}, 0, 1},
      {{KeyCode::DownArrow}, 0, -1},
      {{KeyCode::A, KeyCode::D}, 0, 0},
      {{KeyCode::W, KeyCode::UpArrow, KeyCode::D}, 1, 1},
  };
  for (const AxisCase& c : cases) {
    Input::Reset();
    for (KeyCode k : c.keys) InputFeed::Key(static_cast<int>(k), true);
    Frame();
    float keyX = Input::GetAxis("Mouse X"), keyY = Input::GetAxis("Mouse Y");
    EXPECT_FLOAT_EQ(keyX, c.x);
    EXPECT_FLOAT_EQ(keyY, c.y);

    // This lets go of the keys, so the script is the only source for the second reading.
    Input::Reset();
    Input::ScriptAxis("Mouse X", c.x);
    Input::ScriptAxis("Mouse Y", c.y);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), keyX);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), keyY);
  }
}

TEST_F(InputTest, SourcesAddUpAndStayInRange) {
  InputFeed::Key(static_cast<int>(KeyCode::D), true);
  Input::SetVirtualAxis("Mouse X", 0.8f);
  InputFeed::Gamepad({0.5f, -1.0f}, false);
  Frame();
  // D gives 1, the virtual axis 0.8 and the stick 0.5; the sum of 2.3 is cut to 1.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
  // An unknown name reads as zero and is not an error.
  EXPECT_FLOAT_EQ(Input::GetAxis("No such axis"), 0.0f);
}

TEST_F(InputTest, GamepadStickHasADeadZone) {
  InputFeed::Gamepad({0.1f, -0.05f}, false);
  Frame();
  // Compared exactly: inside the dead zone the value is zero, not just small.
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
}

TEST_F(InputTest, KeyDownOnlyOnTheFirstFrameAndShortTapsCount) {
  InputFeed::Key(static_cast<int>(KeyCode::Alpha7), true);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha7));
  // The short name and the enumerator's name both find the same key.
  EXPECT_TRUE(Input::GetKeyDown("7"));
  EXPECT_TRUE(Input::GetKey("Alpha7"));
  // Nothing new is fed: the key stays held, but its down edge lasts for one frame only.
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Alpha7));
  EXPECT_TRUE(Input::GetKey(KeyCode::Alpha7));
  InputFeed::Key(static_cast<int>(KeyCode::Alpha7), false);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Alpha7));
  EXPECT_FALSE(Input::GetKey(KeyCode::Alpha7));

  // Down and up between two frames.
  InputFeed::Key(static_cast<int>(KeyCode::C), true);
  InputFeed::Key(static_cast<int>(KeyCode::C), false);
  // Sampling only the final state would lose this tap, so the press is reported although the key
  // is already up.
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::C));
  EXPECT_FALSE(Input::GetKey(KeyCode::C));
}

TEST_F(InputTest, LosingFocusLetsGoOfHeldKeysAndButtons) {
  RegisterInput();
  InputFeed::Key(static_cast<int>(KeyCode::W), true);
  InputFeed::MouseButton(0, true);
  Frame();
  ASSERT_TRUE(Input::GetKey(KeyCode::W));
  // No key-up or button-up event is fed. Losing focus has to release them itself, and it shows as
  // a normal up edge, so code that waits for GetKeyUp still gets its answer.
  Engine::NotifyFocus(false);
  Frame();
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, Fire1FromSpaceGamepadOrVirtualButton) {
  InputFeed::Key(static_cast<int>(KeyCode::Space), true);
  Frame();
  EXPECT_TRUE(Input::GetButton("Fire1"));
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  // The on-screen fire button sets its state after input is sampled, as the widgets do.
  InputFeed::Key(static_cast<int>(KeyCode::Space), false);
  Frame();
  // A virtual button counts at once, without another Frame. Space was let go in this same frame,
  // so Fire1 passes from one source to the other with no gap and no second down edge.
  Input::SetVirtualButton("Fire1", true);
  EXPECT_TRUE(Input::GetButton("Fire1"));
  EXPECT_FALSE(Input::GetButtonDown("Fire1"));  // held throughout
  Frame();
  // The button was still held when this frame was sampled, so switching it off now gives the up
  // edge within the same frame.
  Input::SetVirtualButton("Fire1", false);
  EXPECT_FALSE(Input::GetButton("Fire1"));
  EXPECT_TRUE(Input::GetButtonUp("Fire1"));
  // The stick is centred; the flag alone presses Fire1.
  InputFeed::Gamepad({}, true);
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
}

// The gamepad's shoulder buttons feed "Fire2" and nothing else.
TEST_F(InputTest, Fire2FromTheGamepadShoulders) {
  InputFeed::Gamepad({}, false, true);
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Fire2"));
  EXPECT_FALSE(Input::GetButton("Fire1"));
  Frame();
  EXPECT_TRUE(Input::GetButton("Fire2"));
  EXPECT_FALSE(Input::GetButtonDown("Fire2"));
  // A gamepad that goes away releases what it held, with an up edge.
  InputFeed::NoGamepad();
  Frame();
  EXPECT_TRUE(Input::GetButtonUp("Fire2"));
}

TEST_F(InputTest, KeyboardTiltLeansAndReturnsToRest) {
  Frame();
  Vector3 rest = Input::acceleration();
  // Flat and at rest, gravity points straight into the screen, with length 1.
  EXPECT_EQ(rest, Vector3(0, 0, -1));

  InputFeed::Key(static_cast<int>(KeyCode::L), true);
  InputFeed::Key(static_cast<int>(KeyCode::I), true);
  // Sixty frames are one second, time enough for the lean to build up.
  for (int i = 0; i < 60; ++i) Frame();
  Vector3 a = Input::acceleration();
  EXPECT_GT(a.x, 0.5f);  // right edge down
  EXPECT_GT(a.y, 0.3f);  // top edge down
  // Leaning turns the gravity vector and must not stretch it.
  EXPECT_NEAR(a.magnitude(), 1.0f, 1e-5f);

  InputFeed::Key(static_cast<int>(KeyCode::L), false);
  InputFeed::Key(static_cast<int>(KeyCode::I), false);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_NEAR(Input::acceleration().x, 0.0f, 1e-6f);
  EXPECT_NEAR(Input::acceleration().z, -1.0f, 1e-6f);
}

// The game says which attitude it reads as level: the stand-in rests there and leans
// from it, a gamepad held level reads as it, and a recentred device does too.
TEST_F(InputTest, TiltRestsWhereTheGameReadsLevel) {
  // The square root makes this a unit vector: 0.3 squared is 0.09, and 0.09 + 0.91 = 1.
  const Vector3 level(0, -0.3f, -std::sqrt(0.91f));
  Input::SetTiltRest(level);
  for (int i = 0; i < 5; ++i) Frame();
  Vector3 rest = Input::acceleration();
  EXPECT_NEAR(rest.y, level.y, 1e-5f);
  EXPECT_NEAR(rest.z, level.z, 1e-5f);
  InputFeed::Key(static_cast<int>(KeyCode::I), true);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_GT(Input::acceleration().y, 0.3f) << "leaning still reaches past flat";
  InputFeed::Key(static_cast<int>(KeyCode::I), false);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_NEAR(Input::acceleration().y, level.y, 1e-5f);

  // The flag marks a gamepad's reading. Flat for a gamepad is mapped onto the game's level, while
  // a phone's reading below passes unchanged until it is recentred.
  InputFeed::SensorAcceleration(Vector3(0, 0, -1), true);
  Frame();
  EXPECT_NEAR(Input::acceleration().y, level.y, 1e-5f) << "a gamepad held level";

  // A phone held tipped towards the player, recentred there.
  InputFeed::SensorAcceleration(Vector3(0.1f, -0.6f, -0.79f));
  Frame();
  EXPECT_NEAR(Input::acceleration().y, -0.6f, 1e-5f) << "a phone's reading as it comes";
  // Takes the present reading as the new level; the result is empty when there is no reading to
  // take.
  std::optional<Vector3> taken = Input::RecentreTilt();
  ASSERT_TRUE(taken);
  Frame();
  Vector3 a = Input::acceleration();
  EXPECT_NEAR(a.x, level.x, 1e-4f);
  // Recentring turns the reading onto level but keeps its length of about 0.997, so y becomes
  // about -0.299 and not exactly -0.3.
  EXPECT_NEAR(a.y, level.y * Vector3(0.1f, -0.6f, -0.79f).magnitude(), 1e-4f);
  InputFeed::SensorAcceleration(std::nullopt);
  Input::SetTiltReference(std::nullopt);
  EXPECT_FALSE(Input::RecentreTilt()) << "nothing to take without a device";
}

TEST_F(InputTest, SensorAndScriptTakeOverTheTilt) {
  InputFeed::SensorAcceleration(Vector3(0.1f, -0.3f, -0.95f));
  Frame();
  EXPECT_EQ(Input::acceleration(), Vector3(0.1f, -0.3f, -0.95f));
  // The script wins while the sensor's reading is still in place; with both gone, the tilt falls
  // back to flat.
  Input::ScriptAcceleration({0.5f, 0, -0.8f});
  Frame();
  EXPECT_EQ(Input::acceleration(), Vector3(0.5f, 0, -0.8f));
  Input::ClearScriptAcceleration();
  InputFeed::SensorAcceleration(std::nullopt);
  Frame();
  EXPECT_EQ(Input::acceleration(), Vector3(0, 0, -1));
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
  InputFeed::TouchDown(7, {100, 200});
  Frame();
  // Touches are looked up by index, so finger 7 is touch 0. The first finger also drives the mouse
  // position and button 0.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  InputFeed::TouchMove(7, {110, 190});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // From (100, 200) to (110, 190); y grows upwards, so the finger moved down.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -10));
  InputFeed::TouchUp(7, {110, 190});
  Frame();
  // A lifted finger stays listed for one more frame so that its Ended phase can be seen.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, ScriptFileReplaysClicksDragsAndHeldValues) {
  Input::LoadScriptText(R"({"origin": "top-left", "events": [
      {"frame": 1, "click": [100, 50]},
      {"frame": 4, "button": "Fire1", "frames": 2},
      {"frame": 4, "key": "Space", "frames": 1},
      {"time": 0.1, "axis": "Mouse Y", "value": -0.5},
      {"frame": 10, "drag": [[0, 0], [40, 0]], "frames": 4}
  ]})",
                        "demo.json");
  // The first Frame after loading is script frame 0, so seen[n] holds the mouse as it was in frame
  // n.
  std::vector<Pointer> seen;
  for (int f = 0; f < 16; ++f) {
    Frame();
    const Pointer& mouse = Input::pointers().front();
    seen.push_back(mouse);
    if (f == 4) {
      EXPECT_TRUE(Input::GetButtonDown("Fire1"));
      EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    }
    // Two frames from frame 4 means held in 4 and 5 and let go in 6. The axis event at 0.1 s has
    // not begun yet, as frame 5 is at about 0.083 s.
    if (f == 5) {
      EXPECT_TRUE(Input::GetButton("Fire1"));
      EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
    }
    if (f == 6) {
      EXPECT_FALSE(Input::GetButton("Fire1"));
      EXPECT_EQ(Input::GetAxis("Mouse Y"), -0.5f);  // 0.1 s is frame 6 at 60 fps
    }
  }
  EXPECT_TRUE(seen[1].pressed);
  EXPECT_EQ(seen[1].position, Vector2(100, 550));  // y from the top of a 600 pixel screen
  // A click is pressed in its own frame, released in the next and over after that.
  EXPECT_TRUE(seen[2].released);
  EXPECT_FALSE(seen[3].held);
  EXPECT_TRUE(seen[10].pressed);
  // Two of the drag's four frames have passed: 40 * 2 / 4 = 20. It reaches its end in frame 14 and
  // lets go in 15.
  EXPECT_EQ(seen[12].position.x, 20.0f);
  EXPECT_TRUE(seen[14].held);
  EXPECT_TRUE(seen[15].released);
  EXPECT_TRUE(Input::ScriptFinished());
}

TEST_F(InputTest, ScriptDragOverBillionsOfFramesMovesAFrameAtATime) {
  // 4000000000 pixels over 2000000000 frames is 2 a frame. The distance does not fit a signed
  // 32-bit integer, and one stored step per frame would need a huge amount of memory.
  Input::LoadScriptText(R"({"events": [{"frame": 1, "drag": [[0, 0], [4000000000, 0]], "frames": 2000000000}]})",
                        "demo.json");
  for (int f = 0; f < 4; ++f) Frame();
  EXPECT_TRUE(Input::pointers().front().held);
  EXPECT_NEAR(Input::pointers().front().position.x, 4.0f, 0.01f);  // two pixels a frame, two frames in
  EXPECT_FALSE(Input::ScriptFinished());
}

// Each text is written to demo.json and loaded as --input loads it; no text: demo.json is a directory.
TEST_F(InputTest, BadScriptsSayWhatIsWrongInOneLine) {
  // Each pair holds a script and the start of its expected message. Events count from 0 and the
  // first bad one is named, even when a later one is bad too. The huge numbers are the largest
  // signed and unsigned 64-bit values: they must be refused before they are narrowed or added to a
  // frame number, where they would overflow.
  const std::pair<const char*, const char*> cases[] = {
      {"not json", "demo.json: not valid JSON (parse error at line 1, column 2: syntax error"},
      {"{\"events\": [\n  {\"frame\": 0,}\n]}", "demo.json: not valid JSON (parse error at line 2, column 15:"},
      {nullptr, "demo.json: cannot be read (it is a directory)"},
      {R"({"events": 3})", "demo.json: needs an object with an \"events\" list"},
      {R"({"events": [{"click": [1, 2]}]})", "demo.json: event 0: needs a 'frame'"},
      {R"({"events": [{"frame": 0, "key": "Hyper"}]})", "demo.json: event 0: unknown key 'Hyper'"},
      {R"({"events": [{"frame": 0, "axis": "Mouse X", "value": 1}, {"frame": 1, "axis": "Nope", "value": 1}]})",
       "demo.json: event 1: unknown axis 'Nope' (known: 'Mouse X', 'Mouse Y')"},
      {R"({"events": [{"frame": 0, "button": "Fire9"}]})", "demo.json: event 0: unknown button 'Fire9' (known: 'Fire1', 'Fire2')"},
      {R"({"events": [{"frame": 0}, {"frame": 1, "click": [1]}]})", "demo.json: event 0: names none of"},
      {R"({"events": [{"frame": 1, "click": [1]}]})", "demo.json: event 0: 'click' needs [x, y]"},
      {R"({"events": [{"frame": 2, "touch": 0, "position": [5, 5], "down": "no"}]})",
       "demo.json: event 0: 'down' must be true or false"},
      {R"({"events": [{"frame": 1, "key": "C", "frames": 9223372036854775807}]})",
       "demo.json: event 0: 'frames' must be a whole number from 1 to"},
      {R"({"events": [{"frame": 1, "button": "Fire1", "frames": 0}]})", "demo.json: event 0: 'frames' must be a whole number from 1 to"},
      {R"({"events": [{"frame": 1, "axis": "Mouse X", "value": 1, "frames": 18446744073709551615}]})",
       "demo.json: event 0: 'frames' must be a whole number from 1 to"},
      {R"({"events": [{"frame": -1, "key": "C"}]})", "demo.json: event 0: 'frame' must be a whole number from 0 to"},
      {R"({"events": [{"frame": 9223372036854775807, "key": "C"}]})", "demo.json: event 0: 'frame' must be a whole number from 0 to"},
      {R"({"events": [{"frame": 1.5, "key": "C"}]})", "demo.json: event 0: 'frame' must be a whole number from 0 to"},
      {R"({"events": [{"time": -0.5, "key": "C"}]})", "demo.json: event 0: 'time' must be a number of seconds from 0"},
      {R"({"events": [{"frame": 0, "key": "C"}, {"time": 1e400, "key": "C"}]})", "demo.json: event 1: 'time' is out of range"},
      {R"({"events": [{"frame": 1, "key": "C", "frmes": 2}]})", "demo.json: event 0: unknown field 'frmes' for 'key'"},
      {R"({"events": [{"frame": 1, "click": [1, 2], "held": true}]})", "demo.json: event 0: unknown field 'held' for 'click'"},
      {R"({"events": [{"frame": 1, "tme": 2}]})", "demo.json: event 0: unknown field 'tme'"},
      {R"({"events": [{"frame": 1, "time": 2, "key": "C"}]})", "demo.json: event 0: has both 'frame' and 'time'"},
      {R"({"events": [{"frame": 1, "key": "C", "click": [1, 2]}]})", "demo.json: event 0: names both 'key' and 'click'"},
      {R"({"events": [{"frame": 1, "touch": -1, "position": [5, 5]}]})",
       "demo.json: event 0: 'touch' must be a finger number from 0"},
  };
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "input-script-test";
  for (auto& [text, message] : cases) {
    std::filesystem::remove_all(dir);
    // demo.json starts out as an empty directory. A case with text replaces it with a file, and
    // the null case leaves it there to be opened.
    std::filesystem::create_directories(dir / "demo.json");
    if (text) {
      std::filesystem::remove(dir / "demo.json");
      // The temporary stream closes at the end of this statement, so the text is on disk before
      // LoadScript reads it.
      std::ofstream(dir / "demo.json") << text;
    }
    try {
      Input::LoadScript((dir / "demo.json").string());
      // Reached only when the load did not throw.
      ADD_FAILURE() << "accepted " << (text ? text : "a directory");
    } catch (const std::runtime_error& e) {
      std::string what = e.what();
      // Finding the text at position 0 means the message starts with it. The messages in the table
      // begin with the file name, so joining them to dir gives the full path that the error must
      // show.
      EXPECT_EQ(what.rfind((dir / message).string(), 0), 0u) << what;
      EXPECT_EQ(what.find('\n'), std::string::npos) << what;
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
