// A picture or mesh named by a scene is checked as the scene loads: read whole where it
// will be drawn and by the content check; a headless run, which draws neither, only
// looks at what it can without decoding (a picture's headers, that the mesh is there).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/Render.h"
#include "engine/ui/UiSystem.h"

namespace fs = std::filesystem;

namespace {

std::uint32_t BigEndian(const std::string& s, std::size_t at) {
  auto b = [&](std::size_t i) { return std::uint32_t{static_cast<unsigned char>(s[at + i])}; };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// The game's PNG with its pixel data cut to the first two bytes of the zlib stream: every
// chunk still lies inside the file and the header is sound, but the pixels cannot be decoded.
std::string PngCutInsideItsPixels(const fs::path& from) {
  std::ifstream in(from, std::ios::binary);
  std::string png{std::istreambuf_iterator<char>(in), {}}, out = png.substr(0, 8);
  bool cut = false;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    std::uint32_t length = BigEndian(png, at);
    std::string type = png.substr(at + 4, 4);
    if (type != "IDAT")
      out += png.substr(at, 12 + length);
    else if (!cut) {
      out += std::string("\0\0\0\2IDAT", 8) + png.substr(at + 8, 2) + std::string(4, '\0');
      cut = true;
    }
    at += 12 + length;
  }
  return out;
}

class AssetCheck : public testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterUi();
    engine::Render::RegisterComponents();
    saved_ = engine::Content::Root();
    std::string pattern = (fs::temp_directory_path() / "vornal-assets-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    for (const char* folder : {"textures", "meshes", "scenes"}) fs::create_directories(root_ / folder);
    std::ofstream(root_ / "textures" / "cut.png", std::ios::binary) << PngCutInsideItsPixels(saved_ / "textures/ui/rounded.png");
    std::ofstream(root_ / "meshes" / "bad.obj") << "v 0 0\n";
    engine::Content::SetRoot(root_);
  }
  void TearDown() override {
    engine::Content::SetRoot(saved_);
    engine::Engine::SetHeadless(true);
    engine::World::Get().Clear();
    fs::remove_all(root_);
  }
  fs::path saved_, root_;
};

TEST_F(AssetCheck, AnAssetThatCannotBeReadFailsWhereItWouldBeDrawnAndInTheContentCheck) {
  struct Asset {
    const char* scene;
    const char* says;
  } assets[] = {
      {R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "Picture",
        "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"sprite": "textures/cut.png"}}]}]}]})",
       "textures/cut.png: not a picture that can be read"},
      {R"({"objects": [{"name": "Rock", "components": [{"type": "MeshRenderer", "fields": {"Mesh": "meshes/bad.obj"}}]}]})",
       "bad.obj:1: expected three numbers"},
  };
  for (const Asset& asset : assets) {
    SCOPED_TRACE(asset.says);
    std::ofstream(root_ / "scenes" / "Asset.json", std::ios::trunc) << asset.scene;
    struct Case {
      const char* what;
      bool headless;
      bool loads;
    } cases[] = {{"headless", true, true}, {"drawn", false, false}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      engine::Engine::SetHeadless(c.headless);
      std::string error;
      try {
        engine::Content::LoadSceneText(asset.scene, "Asset.json");
      } catch (const engine::ContentError& e) {
        error = e.what();
      }
      EXPECT_EQ(error.empty(), c.loads) << error;
      if (!c.loads) {
        EXPECT_NE(error.find(asset.says), std::string::npos) << error;
      }
      engine::World::Get().Clear();
    }
    engine::Engine::SetHeadless(true);
    auto errors = engine::Content::CheckAll();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(asset.says), std::string::npos) << errors[0];
  }
}

}  // namespace
