/*
 * Answers height queries on the grid by finding the cell under a point and interpolating within
 * one of its two triangles.
 */
#include "engine/core/HeightField.h"

#include <algorithm>

namespace engine {

bool HeightField::valid() const {
  return width >= 2 && depth >= 2 && cellSize > 0.0f &&
         heights.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(depth);
}

float HeightField::SampleHeight(float x, float z) const {
  if (!valid()) return 0.0f;
  float gx = std::clamp(x / cellSize, 0.0f, static_cast<float>(width - 1));
  float gz = std::clamp(z / cellSize, 0.0f, static_cast<float>(depth - 1));
  // Keeps the far edge in the last cell: with width 5, gx = 4 gives ix = 3 and fx = 1, so ix + 1
  // stays in the row.
  int ix = std::min(static_cast<int>(gx), width - 2);
  int iz = std::min(static_cast<int>(gz), depth - 2);
  float fx = gx - ix, fz = gz - iz;
  float h00 = At(ix, iz), h10 = At(ix + 1, iz), h01 = At(ix, iz + 1), h11 = At(ix + 1, iz + 1);
  // With h00 = 0, h10 = 2 and h01 = 4, fx = 0.25 and fz = 0.5 give 2.5.
  if (fx + fz <= 1.0f) return h00 + (h10 - h00) * fx + (h01 - h00) * fz;
  return h11 + (h01 - h11) * (1.0f - fx) + (h10 - h11) * (1.0f - fz);
}

float HeightField::minHeight() const {
  return heights.empty() ? 0.0f : *std::min_element(heights.begin(), heights.end());
}

float HeightField::maxHeight() const {
  return heights.empty() ? 0.0f : *std::max_element(heights.begin(), heights.end());
}

}  // namespace engine
