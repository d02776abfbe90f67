// Real frames on the software GL renderer, 160x90, with no display.
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/Convert.h"

#include "RenderFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace rendertest {
namespace {

using engine::Camera;

#define REQUIRE_GL()                                 \
  do {                                               \
    std::string error;                               \
    ASSERT_TRUE(Offscreen(error)) << error;          \
  } while (0)

// Mean colour of a block of pixels (rows counted from the top).
std::array<float, 3> Mean(const std::vector<std::uint8_t>& px, int x0, int y0, int x1, int y1) {
  std::array<float, 3> sum{};
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++n)
      for (int c = 0; c < 3; ++c) sum[c] += px[(static_cast<std::size_t>(y) * 160 + x) * 4 + c];
  for (float& s : sum) s /= static_cast<float>(n);
  return sum;
}

TEST_F(RenderTest, SwappingTheSkyChangesTheSkyOnScreen) {
  REQUIRE_GL();
  engine::GameObject* cam = engine::World::Get().CreateObject("Camera");
  cam->transform().SetEulerAngles({-20, 0, 0});  // a little above the horizon
  cam->AddComponent<Camera>();
  engine::RenderSettings::SetSkybox(engine::AssetRef("sky", "skies/Day.json"));
  Step();
  auto day = Mean(Pixels(), 0, 0, 160, 30);
  engine::RenderSettings::SetSkybox(engine::AssetRef("sky", "skies/Dusk.json"));
  Step();
  auto dusk = Mean(Pixels(), 0, 0, 160, 30);
  EXPECT_GT(day[2], day[0] + 40) << "a day sky is blue";
  EXPECT_LT(dusk[2], day[2] - 40) << "the dusk sky is darker";
  // Swapping back gives the first picture again.
  engine::RenderSettings::SetSkybox(engine::AssetRef("sky", "skies/Day.json"));
  Step();
  auto again = Mean(Pixels(), 0, 0, 160, 30);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(again[c], day[c], 1.0f);
}

// The sun disc has the authored size: solid inside, clear sky outside, none at size 0.
// A red sun in a blue sky, straight ahead through a narrow lens; the blue that is left
// tells how much disc covers a pixel.
TEST_F(RenderTest, SunDiscHasTheSkysSunSize) {
  REQUIRE_GL();
  engine::GameObject* sun = engine::World::Get().CreateObject("Sun");
  sun->transform().SetEulerAngles({40, 180, 0});  // shines down from 40 degrees up ahead
  sun->AddComponent<engine::Light>();
  engine::GameObject* cam = engine::World::Get().CreateObject("Camera");
  cam->transform().SetEulerAngles({-40, 0, 0});  // at the sun
  Camera* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 10.0f;
  struct Case {
    float sunSize;  // degrees across
    float offset;   // degrees from the sun's centre
    bool covered;
  } cases[] = {{0.0f, 0.0f, false}, {1.6f, 0.5f, true}, {1.6f, 1.1f, false}, {3.4f, 1.4f, true}, {3.4f, 2.0f, false}};
  // The low preset draws the disc in a pass over its own rectangle, the others per pixel.
  for (engine::Quality quality : {engine::Quality::Low, engine::Quality::High})
  for (const Case& c : cases) {
    engine::Render::SetQuality(quality);
    SCOPED_TRACE(testing::Message() << engine::QualityName(quality) << ": SunSize " << c.sunSize << ", " << c.offset << " degrees out");
    auto sky = std::make_shared<engine::SkyMaterial>();
    sky->topColor = sky->horizonColor = {0, 0, 1};
    sky->sunColor = {1, 0, 0};
    sky->sunSize = c.sunSize;
    engine::RenderSettings::SetSkybox(sky);
    Step();
    // The probe looks the offset higher than the sun, along the picture's middle column.
    engine::Vector3 ahead = engine::Quaternion::Euler(-40 - c.offset, 0, 0) * engine::Vector3::forward();
    engine::Vector3 probe = camera->WorldToScreenPoint(ahead * 100.0f);
    int x = static_cast<int>(probe.x), row = 89 - static_cast<int>(probe.y);
    ASSERT_TRUE(x >= 0 && x < 160 && row >= 0 && row < 90) << x << ", " << row;
    int blue = Pixels()[(static_cast<std::size_t>(row) * 160 + x) * 4 + 2];
    if (c.covered)
      EXPECT_LE(blue, 8);
    else
      EXPECT_GE(blue, 250);
  }
}

// A cockpit's nose: a flat face a hand's width from the eye, far from the world origin
// and seen banked, is one even colour, with no stripes or grid from lost precision.
TEST_F(RenderTest, FlatFaceNearTheEyeFarOutIsEven) {
  REQUIRE_GL();
  const engine::Vector3 centre{2400, 350, -1800};
  engine::GameObject* box = engine::World::Get().CreateObject("Nose");
  box->transform().SetPosition(centre);
  box->transform().SetLocalScale({4, 4, 4});
  box->AddComponent<engine::MeshRenderer>()->Mesh = engine::AssetRef("mesh", "Cube");
  engine::GameObject* cam = engine::World::Get().CreateObject("Camera");
  cam->transform().SetPosition(centre + engine::Vector3{0, 0, -2.2f});
  cam->transform().SetEulerAngles({10, 25, 35});
  cam->AddComponent<Camera>()->nearClipPlane = 0.05f;
  Step();
  // The light may drift slowly across the face; neighbours never jump.
  auto px = Pixels();
  int jump = 0;
  for (int y = 0; y + 1 < 90; ++y)
    for (int x = 0; x + 1 < 160; ++x)
      for (int c = 0; c < 3; ++c) {
        int here = px[(y * 160 + x) * 4 + c];
        jump = std::max({jump, std::abs(here - px[(y * 160 + x + 1) * 4 + c]), std::abs(here - px[((y + 1) * 160 + x) * 4 + c])});
      }
  EXPECT_LE(jump, 1);
}

TEST_F(RenderTest, ShowcaseIsNotBlankAndChangesWithTheCamera) {
  REQUIRE_GL();
  engine::SceneManager::LoadNow("Showcase");
  Step(10);
  auto first = Pixels();
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < first.size(); i += 4) colours.insert(first[i] | first[i + 1] << 8 | first[i + 2] << 16);
  EXPECT_GT(colours.size(), 500u) << "a real picture has many colours";

  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  cam->transform().Rotate({0, 120, 0}, engine::Space::World);
  Step();
  auto turned = Pixels();
  int changed = 0;
  for (std::size_t i = 0; i < first.size(); i += 4)
    if (std::abs(first[i] - turned[i]) + std::abs(first[i + 1] - turned[i + 1]) + std::abs(first[i + 2] - turned[i + 2]) > 24) ++changed;
  EXPECT_GT(changed, 160 * 90 / 3);
}

// Two runs of the same command write the same picture.
TEST(OffscreenRun, SameRunSamePicture) {
  auto dir = std::filesystem::temp_directory_path() / ("vornal-render-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string pictures[2];
  for (int run = 0; run < 2; ++run) {
    auto png = dir / ("run" + std::to_string(run) + ".png");
    std::string cmd = std::string(VORNAL_BINARY) + " --offscreen --quiet --scene Showcase --frames 20 --width 160 --height 90" +
                      " --data-dir " + (dir / "data").string() + " --screenshot " + png.string() + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_EQ(status, 0) << cmd;
    std::ifstream in(png, std::ios::binary);
    pictures[run].assign(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::remove_all(dir);
  EXPECT_GT(pictures[0].size(), 1000u);
  EXPECT_EQ(pictures[0], pictures[1]);
}

// Without a display the game says so in one line, names the ways out and exits with 1.
TEST(WindowedRun, NoDisplayIsOneLineAndStatusOne) {
  auto dir = std::filesystem::temp_directory_path() / ("vornal-nodisplay-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Case {
    const char* what;
    const char* environment;
  } cases[] = {
      {"no display named", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"},
      {"an X display that is not there", "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:7319"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto err = dir / "stderr.txt";
    std::string cmd = std::string(c.environment) + " " + VORNAL_BINARY + " --frames 2 --data-dir " +
                      (dir / "data").string() + " >/dev/null 2>" + err.string();
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << cmd;
    EXPECT_EQ(WEXITSTATUS(status), 1) << cmd;
    std::ifstream in(err);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? std::string() : lines[0] + " / " + lines.back());
    EXPECT_NE(lines[0].find("--offscreen"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("virtual display"), std::string::npos) << lines[0];
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rendertest

namespace rendertest {
namespace {

// Generated hills 4000 units a side around the origin.
engine::Terrain* CentredTerrain(int resolution, float height, float featureSize) {
  engine::GameObject* ground = engine::World::Get().CreateObject("Ground");
  ground->transform().SetPosition({-2000, 0, -2000});
  auto* terrain = ground->AddComponent<engine::Terrain>();
  terrain->Size = 4000;
  terrain->Resolution = resolution;
  terrain->Height = height;
  terrain->FeatureSize = featureSize;
  return terrain;
}

// A camera that sees a whole terrain, at `eye` turned by `angles`.
Camera* TerrainCamera(const engine::Vector3& eye, const engine::Vector3& angles) {
  engine::GameObject* cam = engine::World::Get().CreateObject("Camera");
  cam->transform().SetPosition(eye);
  cam->transform().SetEulerAngles(angles);
  auto* camera = cam->AddComponent<Camera>();
  camera->farClipPlane = 9000;
  return camera;
}

// What `camera` sees, over a frame of `width` x `height`.
engine::ViewSetup ViewOf(const Camera& camera, int width, int height) {
  engine::ViewSetup view;
  view.view = camera.ViewMatrix();
  view.projection = camera.ProjectionMatrix();
  view.eye = engine::ToGlm(camera.transform().position());
  view.viewport = {0, 0, width, height};
  return view;
}

// The sky is left out where the eye looks at the ground's floor: over land and sea,
// and from over the sea at land whose border stands high, the picture is the same to
// the pixel, while a floor wider than the land does show where the view runs past its
// edge (so the floors are really used).
TEST_F(RenderTest, SkyLeftOutBehindTheGroundChangesNoPixel) {
  REQUIRE_GL();
  engine::Render::SetQuality(engine::Quality::Low);
  struct Case {
    const char* name;
    bool sea;
    float edgeFalloff;
    engine::Vector3 eye, angles;
  } cases[] = {
      // The land's edge is 2000 ahead, mid-picture.
      {"over land and sea", true, 300, {0, 420, 0}, {8, 0, 0}},
      {"over land only", false, 300, {0, 420, 0}, {8, 0, 0}},
      // Its open side, from the border down to the sea floor, faces the eye.
      {"over the sea at a high border", true, 0, {-2600, 60, 0}, {6, 90, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World::Get().Clear();
    engine::Terrain* terrain = CentredTerrain(64, 250, 700);
    terrain->Water = c.sea;
    terrain->WaterLevel = 40;
    terrain->EdgeFalloff = c.edgeFalloff;
    Camera* camera = TerrainCamera(c.eye, c.angles);
    Step(2);
    engine::ViewSetup view = ViewOf(*camera, 160, 90);
    std::vector<engine::DrawItem> items;
    terrain->CollectDraws(items, view.eye, 0.6f);
    auto draw = [&](const std::optional<engine::GroundFloor>& f) {
      engine::Renderer* r = engine::Render::renderer();
      view.floors = f ? std::span(&*f, 1) : std::span<const engine::GroundFloor>();
      r->BeginFrame(160, 90);
      r->DrawView(view, engine::Lighting{}, items, {});
      r->EndFrame();
      return r->ReadPixels();
    };
    const auto whole = draw(std::nullopt);
    auto floor = terrain->FloorUnder(view.eye);
    EXPECT_EQ(draw(floor), whole);
    if (!c.sea) {
      ASSERT_TRUE(floor);
      engine::GroundFloor wide = *floor;
      wide.max += glm::vec2(20000.0f);
      EXPECT_NE(draw(wide), whole);
    }
  }
}

}  // namespace
}  // namespace rendertest

namespace rendertest {
namespace {

// Looking down over rough hills where chunks of two levels of detail meet, no gap opens
// between them: with the sky off the frame stays black wherever one would show.
TEST_F(RenderTest, ChunksOfTwoLevelsMeetWithoutAGap) {
  REQUIRE_GL();
  engine::Render::SetQuality(engine::Quality::Low);
  for (float detail : {0.6f, 0.3f}) {
    SCOPED_TRACE(detail);
    engine::World::Get().Clear();
    engine::Terrain* terrain = CentredTerrain(128, 300, 500);
    terrain->Water = false;
    Camera* camera = TerrainCamera({-1900, 700, 0}, {50, 90, 0});
    Step(2);
    engine::ViewSetup view = ViewOf(*camera, 320, 180);
    view.drawSky = false;
    std::vector<engine::DrawItem> items;
    terrain->CollectDraws(items, view.eye, detail);
    engine::Renderer* r = engine::Render::renderer();
    r->BeginFrame(320, 180);
    r->DrawView(view, engine::Lighting{}, items, {});
    r->EndFrame();
    const auto px = r->ReadPixels();
    int gaps = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) gaps += px[i] == 0 && px[i + 1] == 0 && px[i + 2] == 0;
    EXPECT_EQ(gaps, 0);
  }
}

}  // namespace
}  // namespace rendertest
