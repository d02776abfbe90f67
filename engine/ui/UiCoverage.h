#pragma once
// Where a picture is clear (alpha 0) and where solid white, in tiles of a few texels.
// With the blend the widget layer uses a clear fragment leaves the frame as it was, and a
// solid white one is the vertex colour: the batcher leaves clear parts of a quad undrawn
// and draws solid parts without sampling, and every pixel comes out the same.
#include <cstdint>
#include <vector>

namespace engine {

class UiCoverage {
 public:
  enum class Kind { Clear, Solid, Mixed };

  // Pixels as a Texture2D holds them: rows bottom first, 4 channels (RGBA) or 1 (alpha).
  UiCoverage(const std::vector<std::uint8_t>& pixels, int width, int height, int channels);

  // What a linearly filtered sample anywhere in the texel-space box [s0, s1] x [t0, t1]
  // (u times the width, v times the height) can read, the picture clamped at its edges.
  Kind Over(double s0, double t0, double s1, double t1) const;

 private:
  static constexpr int kTile = 4;
  int Sum(const std::vector<std::uint32_t>& table, int x0, int y0, int x1, int y1) const;

  int width_, height_, tilesX_, tilesY_;
  // Running sums over tiles ((tilesX + 1) x (tilesY + 1)) of the tiles holding any
  // visible texel, and of those whose every texel is solid white.
  std::vector<std::uint32_t> visible_, solid_;
};

}  // namespace engine
