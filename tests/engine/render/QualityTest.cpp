#include "engine/render/Quality.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"

#include "RenderFixture.h"

namespace rendertest {
namespace {

using engine::Quality;

TEST(Quality, SoftwareRenderersStartOnLowAndGpusOnHigh) {
  struct Case {
    const char* glRenderer;
    Quality preset;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", Quality::Low},
      {"softpipe", Quality::Low},
      {"Software Rasterizer", Quality::Low},
      {"Google SwiftShader", Quality::Low},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", Quality::High},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", Quality::High},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", Quality::High},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::AutomaticQuality(c.glRenderer), c.preset) << c.glRenderer;
}

TEST(Quality, NamesReadBackAndAutoOrNonsenseGiveNone) {
  for (Quality q : {Quality::Low, Quality::Medium, Quality::High}) EXPECT_EQ(engine::ParseQuality(engine::QualityName(q)), q);
  for (const char* text : {"auto", "", "High", "ultra"}) EXPECT_FALSE(engine::ParseQuality(text)) << text;
  // Only high pays for smooth edges; low lights at the corners and gives way to coarser ground sooner.
  EXPECT_GT(engine::SettingsOf(Quality::High).samples, 1);
  EXPECT_EQ(engine::SettingsOf(Quality::Low).samples, 1);
  EXPECT_TRUE(engine::SettingsOf(Quality::Low).vertexLighting);
  EXPECT_LT(engine::SettingsOf(Quality::Low).terrainDetail, engine::SettingsOf(Quality::High).terrainDetail);
}

// Mean colour of a block of pixels (rows from the top) of a 160x90 frame.
glm::vec3 Mean(const std::vector<std::uint8_t>& px, int x0, int y0, int x1, int y1) {
  glm::vec3 sum(0.0f);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      for (int c = 0; c < 3; ++c) sum[c] += px[(static_cast<std::size_t>(y) * 160 + x) * 4 + c];
  return sum / static_cast<float>((x1 - x0) * (y1 - y0));
}

// Ground, a jet-sized box and sky, drawn on each preset: every region of the picture
// keeps its colour, so low is still the same scene.
TEST_F(RenderTest, EveryPresetDrawsTheSameScene) {
  std::string error;
  ASSERT_TRUE(Offscreen(error)) << error;
  engine::GameObject* sun = engine::World::Get().CreateObject("Sun");
  sun->transform().SetEulerAngles({40, 30, 0});
  sun->AddComponent<engine::Light>();
  engine::GameObject* ground = engine::World::Get().CreateObject("Ground");
  ground->transform().SetPosition({-1000, 0, -1000});
  auto* terrain = ground->AddComponent<engine::Terrain>();
  terrain->Size = 2000;
  terrain->Resolution = 64;
  terrain->Height = 200;
  terrain->FeatureSize = 600;
  terrain->WaterLevel = 30;
  engine::GameObject* box = engine::World::Get().CreateObject("Box");
  box->transform().SetPosition({0, 260, 40});
  box->transform().SetLocalScale({12, 4, 12});
  box->AddComponent<engine::MeshRenderer>()->Mesh = engine::AssetRef("mesh", "Cube");
  engine::GameObject* cam = engine::World::Get().CreateObject("Camera");
  cam->transform().SetPosition({0, 270, 0});
  cam->transform().SetEulerAngles({12, 0, 0});
  cam->AddComponent<engine::Camera>()->farClipPlane = 5000;

  std::vector<std::vector<std::uint8_t>> pictures;
  for (Quality q : {Quality::High, Quality::Medium, Quality::Low}) {
    engine::Render::SetQuality(q);
    EXPECT_EQ(engine::Render::quality(), q);
    Step();
    pictures.push_back(Pixels());
  }
  for (std::size_t i = 1; i < pictures.size(); ++i)
    for (int by = 0; by < 90; by += 30)
      for (int bx = 0; bx < 160; bx += 40) {
        SCOPED_TRACE(testing::Message() << "preset " << i << ", block " << bx << ", " << by);
        glm::vec3 high = Mean(pictures[0], bx, by, bx + 40, by + 30), other = Mean(pictures[i], bx, by, bx + 40, by + 30);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(other[c], high[c], 10.0f);
      }
}

// Chunks drawn at different detail meet without gaps: seen from above over rough hills
// with the detail falling away at three rates, no pixel of the (magenta) sky below the horizon
// shows through the ground.
TEST_F(RenderTest, TerrainChunksOfDifferentDetailLeaveNoGaps) {
  std::string error;
  ASSERT_TRUE(Offscreen(error)) << error;
  auto sky = std::make_shared<engine::SkyMaterial>();
  sky->bottomColor = sky->horizonColor = sky->topColor = {1, 0, 1};
  sky->fogColor = {0.5f, 0.5f, 0.5f};
  sky->ambient = 0.0f;  // no magenta light on the ground
  engine::RenderSettings::SetSkybox(sky);
  engine::RenderSettings::SetFogDensity(0.0f);
  engine::GameObject* ground = engine::World::Get().CreateObject("Ground");
  auto* terrain = ground->AddComponent<engine::Terrain>();
  terrain->Size = 4000;
  terrain->Resolution = 256;
  terrain->Height = 400;
  terrain->FeatureSize = 150;
  terrain->Water = false;
  engine::GameObject* cam = engine::World::Get().CreateObject("Camera");
  cam->transform().SetPosition({2000, 1200, 2000});
  cam->transform().SetEulerAngles({80, 20, 0});
  cam->AddComponent<engine::Camera>()->farClipPlane = 6000;
  for (float detail : {1.0f, 0.5f, 0.35f}) {
    SCOPED_TRACE(detail);
    engine::Render::renderer()->SetQuality({1, false, detail});
    Step();
    auto px = Pixels();
    int holes = 0;
    for (std::size_t i = 0; i < px.size(); i += 4)
      if (px[i] > 200 && px[i + 1] < 60 && px[i + 2] > 200) ++holes;
    EXPECT_EQ(holes, 0);
  }
}

}  // namespace
}  // namespace rendertest
