#pragma once
// Ground from a height grid that starts at its object's origin and runs along +x and
// +z: generated hills or a grey PNG height map, coloured by height and slope, with an
// optional sea. A TerrainCollider on the same object gets the very same grid, so what
// is seen is what is hit.
#include "engine/core/HeightField.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Mesh;

class Terrain : public Component {
  VORNAL_COMPONENT(Terrain)
 public:
  float Size = 4000.0f;          // units a side
  int Resolution = 128;          // cells a side
  float Height = 300.0f;         // of the highest hills
  float FeatureSize = 1000.0f;   // width of the large hills
  int Seed = 1;
  AssetRef Heightmap{"texture"}; // grey PNG, white = Height; replaces the generated hills
  Vector2 FlatCenter{0, 0};      // a level area, e.g. an airfield (x, z from the origin)
  float FlatRadius = 0.0f;
  float FlatHeight = 10.0f;
  float FlatBlend = 0.0f;        // how far the ground takes to rise back to the hills; 0: 0.6 x FlatRadius
  float EdgeFalloff = 0.0f;      // the last units before the edge sink under the sea
  bool Water = true;
  float WaterLevel = 0.0f;
  engine::Color WaterColor{0.25f, 0.5f, 0.66f, 0.85f};
  engine::Color SandColor{0.85f, 0.78f, 0.6f, 1};
  engine::Color GrassColor{0.43f, 0.6f, 0.29f, 1};
  engine::Color ForestColor{0.25f, 0.41f, 0.2f, 1};
  engine::Color RockColor{0.54f, 0.5f, 0.47f, 1};
  engine::Color SnowColor{0.95f, 0.96f, 0.97f, 1};
  float SnowLine = 0.78f;        // share of Height above which snow lies
  float RockSlope = 0.72f;       // faces less upright than this (normal's y) are rock

  void Describe(Describer& d) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  ~Terrain() override;

  // The grid, made on first use: its sample counts and cell size, heights in units
  // above the object's y (layout in engine/core/HeightField.h).
  std::shared_ptr<const HeightField> heightField() const;
  // World y of the ground below a world point (the water surface is not counted).
  float SampleHeight(const Vector3& worldPosition) const;
  // Forgets heights and meshes after fields changed.
  void Rebuild();

  // Every chunk at full detail.
  void CollectDraws(std::vector<DrawItem>& out);
  // Chunks coarser with distance from `eye`; `detail` scales the distances at which
  // they step down (1 the default, less gives way sooner).
  void CollectDraws(std::vector<DrawItem>& out, const glm::vec3& eye, float detail);

  // The level its ground and sea floor never dip below, for an eye above the land, or
  // beside it when its border sinks to that level; nothing otherwise, or when the
  // meshes are not made yet.
  std::optional<GroundFloor> FloorUnder(const glm::vec3& eye) const;

  // Those enabled on active objects, in the order they were enabled.
  static const std::vector<Terrain*>& enabledTerrains();

 private:
  void Generate() const;
  void BuildMeshes();
  void ShareWithCollider();

  // A square of the grid at each level of detail: every cell, every 2nd, every 4th.
  struct Chunk {
    std::shared_ptr<Mesh> mesh;  // every level and skirt in one buffer, drawn by ranges
    std::vector<IndexRange> levels;
    std::vector<std::array<IndexRange, 4>> skirts;  // each level's on its -z, +z, -x, +x sides
    glm::vec2 min, max;  // its extent on x and z, from the object's origin
  };
  void DrawChunks(std::vector<DrawItem>& out, const glm::vec3* eye, float detail);

  mutable std::shared_ptr<HeightField> field_;
  std::vector<Chunk> chunks_;  // row by row along +z, each row along +x
  int chunkColumns_ = 0;
  std::vector<int> chosenLevels_;  // each chunk's level in the view being collected
  std::shared_ptr<Mesh> water_, seabed_;
  GroundFloor floor_;  // from the object's origin
  float borderTop_ = 0.0f;  // the highest the land's outer border stands
  unsigned meshContext_ = 0;  // the GL context the meshes were built in
};

}  // namespace engine
