// The flight HUD as a player sees it: the HUD showcase rendered offscreen, in the chase
// view and in the cockpit with missiles selected, checked for the colours of what must be on screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/ui/Texture2D.h"

namespace {

struct Region {
  int x, y, w, h;  // from the picture's top-left corner
};

// Adds up the absolute red, green and blue differences and ignores alpha, so tolerance bounds the
// sum, not each channel. Against kEnemy, a pixel of (0.9, 0.5, 0.3) differs by 0.1 + 0.08 + 0.12 =
// 0.3 and counts at 0.35. Nothing clips the region here, so it has to lie inside the picture.
int CountNear(engine::Texture2D& picture, Region r, engine::Color want, float tolerance) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      // GetPixel counts rows from the bottom while Region counts from the top: at height 720, y =
      // 0 reads row 719.
      engine::Color c = picture.GetPixel(x, picture.height() - 1 - y);
      if (std::abs(c.r - want.r) + std::abs(c.g - want.g) + std::abs(c.b - want.b) < tolerance) ++n;
    }
  return n;
}

// Runs the game as a child process and loads the screenshot it writes. The name and process id
// keep the directories of separate shots and parallel runs apart. A command that exits with an
// error gives null, which callers must check before use.
engine::Texture2D* Shoot(const std::string& name, int frames, const std::string& input) {
  auto dir = std::filesystem::temp_directory_path() / ("vornal-hud-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto png = dir / "hud.png";
  std::string cmd = std::string(VORNAL_BINARY) + " --offscreen --quiet --scene HudShowcase --frames " + std::to_string(frames) +
                    " --width 1280 --height 720 --data-dir " + (dir / "data").string() + " --screenshot " +
                    png.string();
  if (!input.empty()) {
    const auto script = dir / "input.json";
    FILE* f = std::fopen(script.c_str(), "w");
    std::fputs(input.c_str(), f);
    std::fclose(f);
    cmd += " --input " + script.string();
  }
  cmd += " >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return nullptr;
  // The picture must be loaded before the directory that holds the file is removed.
  engine::Texture2D* picture = engine::Texture2D::Load(png.string());
  std::filesystem::remove_all(dir);
  return picture;
}

const engine::Color kEnemy{1.0f, 0.42f, 0.18f}, kGround{1.0f, 0.82f, 0.2f}, kPlayer{0.45f, 0.9f, 1.0f};
// Blips lie under the radar's dark face.
const engine::Color kBlip{0.64f, 0.3f, 0.15f};
const engine::Color kWaypoint{1.0f, 0.9f, 0.3f}, kCockpit{0.0f, 1.0f, 0.0f};

TEST(HudPicture, ChaseViewMarksEnemiesAndShowsRadarMinimapAndWaypoint) {
  engine::Texture2D* picture = Shoot("chase", 150, "");
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width(), 1280);
  EXPECT_GT(CountNear(*picture, {300, 180, 600, 160}, kEnemy, 0.35f), 150) << "enemy markers";
  EXPECT_GT(CountNear(*picture, {700, 420, 200, 130}, kGround, 0.35f), 100) << "ground-target markers";
  // This 40-pixel box shares its centre, (1144, 240), with the radar box below; the player's box
  // on the minimap is centred in the same way.
  EXPECT_GT(CountNear(*picture, {1124, 220, 40, 40}, kPlayer, 0.35f), 30) << "the radar's centre arrow";
  EXPECT_GT(CountNear(*picture, {1024, 120, 240, 240}, kBlip, 0.25f), 20) << "radar blips";
  EXPECT_GT(CountNear(*picture, {96, 192, 40, 40}, kPlayer, 0.35f), 30) << "the player on the minimap";
  EXPECT_GT(CountNear(*picture, {16, 112, 200, 200}, kEnemy, 0.45f), 20) << "enemies on the minimap";
  EXPECT_GT(CountNear(*picture, {470, 320, 120, 100}, kWaypoint, 0.35f), 80) << "the waypoint";
  // The cockpit test counts the same box and colour and wants more than 400, so the two tests have
  // to change together.
  EXPECT_EQ(CountNear(*picture, {380, 150, 520, 420}, kCockpit, 0.3f), 0) << "no cockpit instruments";
}

TEST(HudPicture, CockpitViewShowsTheInstrumentsAndTheLockCue) {
  // Q and C are each held for one frame, which leaves about 90 frames before the screenshot for
  // the view and the lock cue to appear.
  engine::Texture2D* picture =
      Shoot("cockpit", 100, R"({"events": [{"frame": 5, "key": "Q", "frames": 1}, {"frame": 10, "key": "C", "frames": 1}]})");
  ASSERT_TRUE(picture);
  EXPECT_GT(CountNear(*picture, {380, 150, 520, 420}, kCockpit, 0.3f), 400) << "horizon, ladder and sight";
  EXPECT_GT(CountNear(*picture, {300, 180, 600, 260}, kEnemy, 0.35f), 150) << "enemy markers";
  EXPECT_GT(CountNear(*picture, {540, 420, 200, 60}, kGround, 0.35f), 60) << "the lock cue";
}

}  // namespace
