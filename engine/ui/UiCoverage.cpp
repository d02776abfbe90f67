/*
 * Sorts regions of a picture into clear, solid white or mixed without rereading pixels. The
 * constructor reduces the picture to two tables of running sums over tiles; Over widens a box to
 * the texels a filtered sample may read, turns them into tiles and compares two Sum results. Whole
 * tiles are counted, so a doubtful box comes out Mixed, which costs speed but no pixels.
 */
#include "engine/ui/UiCoverage.h"

#include <algorithm>
#include <cmath>

namespace engine {

UiCoverage::UiCoverage(const std::vector<std::uint8_t>& pixels, int width, int height, int channels)
    : width_(width), height_(height), tilesX_((width + kTile - 1) / kTile), tilesY_((height + kTile - 1) / kTile) {
  const std::size_t side = static_cast<std::size_t>(tilesX_) + 1;
  // Row and column 0 stay zero, so tiles at the edge need no special case.
  visible_.assign(side * (static_cast<std::size_t>(tilesY_) + 1), 0);
  solid_ = visible_;
  // A buffer too short for its size is not read: its tiles count as visible and not solid, so Over
  // answers Mixed.
  const bool complete = pixels.size() >= static_cast<std::size_t>(width) * height * channels;
  for (int ty = 0; ty < tilesY_; ++ty) {
    for (int tx = 0; tx < tilesX_; ++tx) {
      bool anyVisible = !complete, allSolid = complete;
      for (int y = ty * kTile; y < std::min(height, (ty + 1) * kTile) && complete; ++y) {
        for (int x = tx * kTile; x < std::min(width, (tx + 1) * kTile); ++x) {
          const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * channels];
          const std::uint8_t alpha = p[channels - 1];
          anyVisible = anyVisible || alpha != 0;
          allSolid = allSolid && alpha == 255 && (channels == 1 || (p[0] == 255 && p[1] == 255 && p[2] == 255));
        }
      }
      const std::size_t at = (static_cast<std::size_t>(ty) + 1) * side + tx + 1;
      visible_[at] = anyVisible + visible_[at - 1] + visible_[at - side] - visible_[at - side - 1];
      solid_[at] = allSolid + solid_[at - 1] + solid_[at - side] - solid_[at - side - 1];
    }
  }
}

int UiCoverage::Sum(const std::vector<std::uint32_t>& table, int x0, int y0, int x1, int y1) const {
  const std::size_t side = static_cast<std::size_t>(tilesX_) + 1;
  auto at = [&](int x, int y) { return table[static_cast<std::size_t>(y) * side + x]; };
  // The tile bounds are inclusive. The unsigned differences may wrap on the way, but the last term
  // brings the result back in range.
  return static_cast<int>(at(x1 + 1, y1 + 1) - at(x0, y1 + 1) - at(x1 + 1, y0) + at(x0, y0));
}

UiCoverage::Kind UiCoverage::Over(double s0, double t0, double s1, double t1) const {
  // A linear sample at s reads texels floor(s - 0.5) and the one after; one more each
  // side allows for the rounding of the GL's coordinates.
  if (!std::isfinite(s0) || !std::isfinite(t0) || !std::isfinite(s1) || !std::isfinite(t1)) return Kind::Mixed;
  auto texel = [](double s, int size, int step) {
    // Clamped before the cast, since converting a huge double to int is undefined. In a picture 16
    // wide, s0 = s1 = 8 gives texels 6 and 9, hence tiles 1 to 2.
    const int tap = static_cast<int>(std::floor(std::clamp(s - 0.5, -4.0, size + 4.0))) + step;
    return std::clamp(tap, 0, size - 1);
  };
  const int x0 = texel(s0, width_, -1) / kTile, x1 = texel(s1, width_, 2) / kTile;
  const int y0 = texel(t0, height_, -1) / kTile, y1 = texel(t1, height_, 2) / kTile;
  if (Sum(visible_, x0, y0, x1, y1) == 0) return Kind::Clear;
  if (Sum(solid_, x0, y0, x1, y1) == (x1 - x0 + 1) * (y1 - y0 + 1)) return Kind::Solid;
  return Kind::Mixed;
}

}  // namespace engine
