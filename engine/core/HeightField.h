#pragma once
// A grid of ground heights, shared by the terrain the renderer draws and the terrain
// collider, so both see the same ground.
//
// Sample (x, z) sits at local (x * cellSize, heights[z * width + x], z * cellSize):
// the grid starts at the owning object's origin and runs along +x and +z. Each cell
// is split into two triangles by the diagonal from sample (x + 1, z) to (x, z + 1);
// SampleHeight follows that split, and a renderer should too.
#include <vector>

namespace engine {

struct HeightField {
  int width = 0;  // samples along x
  int depth = 0;  // samples along z
  float cellSize = 1.0f;
  std::vector<float> heights;  // width * depth, row after row along x

  bool valid() const;
  float At(int x, int z) const { return heights[static_cast<std::size_t>(z) * width + x]; }
  // Height of the triangulated surface at local (x, z), clamped to the grid's edge.
  float SampleHeight(float x, float z) const;
  float minHeight() const;
  float maxHeight() const;
};

}  // namespace engine
