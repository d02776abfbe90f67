#include "engine/render/Terrain.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Convert.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Mesh.h"
#include "engine/render/PictureFile.h"
#include "engine/render/Window.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <limits>
#include <array>
#include <cmath>
#include <thread>

namespace engine {
namespace {

EnabledList<Terrain>& Enabled() {
  static EnabledList<Terrain> terrains;
  return terrains;
}

std::uint32_t Hash(int x, int z, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

float Lattice(int x, int z, int seed) { return static_cast<float>(Hash(x, z, seed) & 0xffffff) / 16777215.0f; }

// The lattice values at the corners of one cell of the noise grid. Neighbouring samples of
// an octave mostly fall in the same cell, so a sweep over the ground keeps the last one.
struct LatticeCell {
  int ix = 0, iz = 0, seed = 0;
  bool known = false;
  float a = 0, b = 0, c = 0, d = 0;
};

// The integer at or below `v`, as std::floor then a cast give it, in a few instructions.
int FloorToInt(float v) {
  int i = static_cast<int>(v);
  return i - (v < static_cast<float>(i));
}

float ValueNoise(float x, float z, int seed, LatticeCell& cell) {
  int ix = FloorToInt(x), iz = FloorToInt(z);
  float fx = x - static_cast<float>(ix), fz = z - static_cast<float>(iz);
  fx = fx * fx * (3.0f - 2.0f * fx);
  fz = fz * fz * (3.0f - 2.0f * fz);
  if (!cell.known || cell.ix != ix || cell.iz != iz || cell.seed != seed) {
    cell = {ix, iz, seed, true, Lattice(ix, iz, seed), Lattice(ix + 1, iz, seed), Lattice(ix, iz + 1, seed),
            Lattice(ix + 1, iz + 1, seed)};
  }
  return glm::mix(glm::mix(cell.a, cell.b, fx), glm::mix(cell.c, cell.d, fx), fz);
}

// Octaves of value noise, each turned against the last so the grid does not show; `cells`
// holds one kept cell for each octave.
template <int Count, class Shape>
float Octaves(float x, float z, int seed, float gain, Shape shape, std::array<LatticeCell, Count>& cells) {
  float sum = 0.0f, amp = 1.0f, norm = 0.0f;
  for (int o = 0; o < Count; ++o) {
    sum += shape(ValueNoise(x, z, seed + o * 101, cells[o])) * amp;
    norm += amp;
    amp *= gain;
    float rx = x * 0.8f - z * 0.6f, rz = x * 0.6f + z * 0.8f;
    x = rx * 2.03f + 17.0f;
    z = rz * 2.03f + 5.0f;
  }
  return sum / norm;
}

template <int Count, class Shape>
float Octaves(float x, float z, int seed, float gain, Shape shape) {
  std::array<LatticeCell, Count> cells;
  return Octaves<Count>(x, z, seed, gain, shape, cells);
}

struct HillCells {
  std::array<LatticeCell, 4> rolling;
  std::array<LatticeCell, 5> ridges;
};

// Rolling ground with ranges of ridged mountains, 0..1.
float Hills(float x, float z, int seed, HillCells& cells) {
  float rolling = Octaves<4>(x, z, seed, 0.5f, [](float n) { return n; }, cells.rolling);
  float ridges = Octaves<5>(x * 0.55f + 3.1f, z * 0.55f, seed + 500, 0.5f, [](float n) {
    float r = 1.0f - std::abs(n * 2.0f - 1.0f);
    return r * r;
  }, cells.ridges);
  float h = 0.35f * rolling + 0.65f * ridges;
  return std::pow(std::clamp((h - 0.18f) / 0.7f, 0.0f, 1.0f), 1.7f);
}

constexpr int kChunkCells = 16;
constexpr int kDetailLevels = 3;           // every cell, every 2nd, every 4th
constexpr float kDetailDistance = 1600.0f; // beyond it a chunk halves its detail, and again at twice it
constexpr float kSeaDepth = 40.0f;  // where the land's edge sinks to
constexpr int kRowsForTwoThreads = 64;  // below it a second thread costs more than it saves

}  // namespace

void Terrain::Describe(Describer& d) {
  d.Field("Size", Size);
  d.Field("Resolution", Resolution);
  d.Field("Height", Height);
  d.Field("FeatureSize", FeatureSize);
  d.Field("Seed", Seed);
  d.Field("Heightmap", Heightmap);
  d.Field("FlatCenter", FlatCenter);
  d.Field("FlatRadius", FlatRadius);
  d.Field("FlatHeight", FlatHeight);
  d.Field("FlatBlend", FlatBlend);
  d.Field("EdgeFalloff", EdgeFalloff);
  d.Field("Water", Water);
  d.Field("WaterLevel", WaterLevel);
  d.Field("WaterColor", WaterColor);
  d.Field("SandColor", SandColor);
  d.Field("GrassColor", GrassColor);
  d.Field("ForestColor", ForestColor);
  d.Field("RockColor", RockColor);
  d.Field("SnowColor", SnowColor);
  d.Field("SnowLine", SnowLine);
  d.Field("RockSlope", RockSlope);
}

void Terrain::Awake() { ShareWithCollider(); }

void Terrain::ShareWithCollider() {
  for (TerrainCollider* c : gameObject().GetComponents<TerrainCollider>()) c->SetHeightField(heightField());
}

void Terrain::OnEnable() { Enabled().Add(this); }
void Terrain::OnDisable() { Enabled().Remove(this); }
Terrain::~Terrain() { Enabled().Remove(this); }

const std::vector<Terrain*>& Terrain::enabledTerrains() { return Enabled().items(); }

void Terrain::Rebuild() {
  field_.reset();
  chunks_.clear();
  water_.reset();
  seabed_.reset();
  ShareWithCollider();
}

std::shared_ptr<const HeightField> Terrain::heightField() const {
  if (!field_) Generate();
  return field_;
}

void Terrain::Generate() const {
  const int n = std::clamp(Resolution, 1, 4096) + 1;
  field_ = std::make_shared<HeightField>();
  field_->width = field_->depth = n;
  field_->cellSize = Size / static_cast<float>(n - 1);
  field_->heights.assign(static_cast<std::size_t>(n) * n, 0.0f);
  const float cell = field_->cellSize;

  std::vector<unsigned char> image;
  int iw = 0, ih = 0;
  if (!Heightmap.empty()) {
    int channels = 1;
    std::string error;
    unsigned char* pixels = PictureFile::Load(Content::Resolve(Heightmap.path).string(), iw, ih, channels, error);
    if (pixels) {
      image.assign(pixels, pixels + static_cast<std::size_t>(iw) * ih);
      PictureFile::Free(pixels);
    } else {
      Log::WarnOnce("heightmap " + Heightmap.path, gameObject().Path() + ": Terrain: cannot read the height map content/" +
                                                       Heightmap.path + "; generated hills instead");
    }
  }
  auto fromImage = [&](float u, float v) {
    // Bilinear over the picture; its top row is the far (+z) edge.
    float x = u * static_cast<float>(iw - 1), y = (1.0f - v) * static_cast<float>(ih - 1);
    int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    int x1 = std::min(x0 + 1, iw - 1), y1 = std::min(y0 + 1, ih - 1);
    auto px = [&](int a, int b) { return static_cast<float>(image[static_cast<std::size_t>(b) * iw + a]) / 255.0f; };
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    return glm::mix(glm::mix(px(x0, y0), px(x1, y0), fx), glm::mix(px(x0, y1), px(x1, y1), fx), fy);
  };

  // Generated hills are scaled so that the highest reaches Height.
  std::vector<float> raw(field_->heights.size());
  // Rows are independent: a large field shares them with a second thread, which gives the
  // same numbers and takes a level's start-up a few milliseconds sooner on two cores.
  auto rows = [&](int from, int to) {
    float highest = 0.0f;
    HillCells cells;
    for (int z = from; z < to; ++z)
      for (int x = 0; x < n; ++x) {
        float h = image.empty() ? Hills(x * cell / FeatureSize, z * cell / FeatureSize, Seed, cells)
                                : fromImage(static_cast<float>(x) / (n - 1), static_cast<float>(z) / (n - 1));
        raw[static_cast<std::size_t>(z) * n + x] = h;
        highest = std::max(highest, h);
      }
    return highest;
  };
  float highest = 0.0f;
  if (image.empty() && n >= kRowsForTwoThreads && std::thread::hardware_concurrency() > 1) {
    float farHighest = 0.0f;
    std::thread far([&] { farHighest = rows(n / 2, n); });
    highest = rows(0, n / 2);
    far.join();
    highest = std::max(highest, farHighest);
  } else {
    highest = rows(0, n);
  }
  float scale = image.empty() && highest > 0.0f ? Height / highest : Height;
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      float wx = static_cast<float>(x) * cell, wz = static_cast<float>(z) * cell;
      float h = raw[static_cast<std::size_t>(z) * n + x] * scale;
      if (FlatRadius > 0.0f) {
        float d = glm::length(glm::vec2(wx, wz) - glm::vec2(FlatCenter.x, FlatCenter.y));
        float blend = FlatBlend > 0.0f ? FlatBlend : FlatRadius * 0.6f;
        float t = std::clamp((d - FlatRadius) / blend, 0.0f, 1.0f);
        h = glm::mix(FlatHeight, h, t * t * (3.0f - 2.0f * t));
      }
      if (EdgeFalloff > 0.0f) {
        float edge = std::min(std::min(wx, Size - wx), std::min(wz, Size - wz));
        float t = std::clamp(edge / EdgeFalloff, 0.0f, 1.0f);
        h = glm::mix(WaterLevel - kSeaDepth, h, t * t * (3.0f - 2.0f * t));
      }
      field_->heights[static_cast<std::size_t>(z) * n + x] = h;
    }
}

float Terrain::SampleHeight(const Vector3& worldPosition) const {
  Vector3 o = transform().position();
  return o.y + heightField()->SampleHeight(worldPosition.x - o.x, worldPosition.z - o.z);
}

void Terrain::BuildMeshes() {
  const HeightField& field = *heightField();
  const int n = field.width;
  const float cell = field.cellSize;
  auto point = [&](int x, int z) { return glm::vec3(x * cell, field.At(x, z), z * cell); };
  auto colorOf = [&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int face, int cz) {
    glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    if (normal.y < 0.0f) normal = -normal;
    float h = (a.y + b.y + c.y) / 3.0f;
    float above = h - WaterLevel;
    float t = Height > 0.0f ? h / Height : 0.0f;
    glm::vec4 color;
    glm::vec4 seabed = glm::vec4(glm::vec3(ToGlm(WaterColor)) * 0.45f, 1.0f);
    if (above < 0.0f) {
      color = glm::mix(ToGlm(SandColor), seabed, std::clamp(-above / 12.0f, 0.0f, 1.0f));
    } else if (above < 3.0f) {
      color = ToGlm(SandColor);
    } else {
      // Woods and dry meadows come and go in broad patches; rock takes the heights.
      glm::vec3 mid = (a + b + c) / 3.0f;
      auto plain = [](float v) { return v; };
      float woods = Octaves<3>(mid.x / 420.0f, mid.z / 420.0f, Seed + 7, 0.5f, plain);
      float dry = Octaves<3>(mid.x / 700.0f + 9.7f, mid.z / 700.0f, Seed + 11, 0.5f, plain);
      color = glm::mix(ToGlm(GrassColor), ToGlm(ForestColor), std::clamp((woods - 0.5f) * 6.0f, 0.0f, 1.0f));
      color = glm::mix(color, ToGlm(SandColor) * 0.85f + ToGlm(GrassColor) * 0.25f, std::clamp((dry - 0.58f) * 5.0f, 0.0f, 0.55f));
      color = glm::mix(color, ToGlm(RockColor), std::clamp((t - 0.45f) / (SnowLine - 0.45f), 0.0f, 1.0f));
      if (normal.y < RockSlope) color = glm::mix(ToGlm(RockColor), color, std::clamp((normal.y - RockSlope + 0.08f) / 0.08f, 0.0f, 1.0f));
      if (t > SnowLine && normal.y > 0.6f) color = ToGlm(SnowColor);
    }
    // A little per-face variation gives the faceted look its life.
    float jitter = 0.94f + 0.12f * Lattice(face, cz, Seed + 13);
    return glm::vec4(glm::vec3(color) * jitter, 1.0f);
  };
  // Sample points of a chunk's side at one level: every `step` cells, and its far edge.
  auto samples = [](int from, int to, int step) {
    std::vector<int> out;
    for (int i = from; i < to; i += step) out.push_back(i);
    out.push_back(to);
    return out;
  };
  chunks_.clear();
  meshContext_ = Window::ContextGeneration();
  chunkColumns_ = (n - 1 + kChunkCells - 1) / kChunkCells;
  for (int cz = 0; cz < n - 1; cz += kChunkCells)
    for (int cx = 0; cx < n - 1; cx += kChunkCells) {
      const int ex = std::min(cx + kChunkCells, n - 1), ez = std::min(cz + kChunkCells, n - 1);
      // How far the coarsest level's sides stray from the true ground: the skirts hang
      // that far, so no gap opens where chunks of two levels meet.
      float skirt = 1.0f;
      auto stray = [&](const std::vector<int>& coarse, auto height) {
        for (std::size_t i = 0; i + 1 < coarse.size(); ++i)
          for (int k = coarse[i]; k <= coarse[i + 1]; ++k) {
            float t = static_cast<float>(k - coarse[i]) / static_cast<float>(coarse[i + 1] - coarse[i]);
            skirt = std::max(skirt, 1.0f + std::abs(height(k) - glm::mix(height(coarse[i]), height(coarse[i + 1]), t)));
          }
      };
      const int coarsest = 1 << (kDetailLevels - 1);
      auto xs4 = samples(cx, ex, coarsest), zs4 = samples(cz, ez, coarsest);
      for (int z : {cz, ez}) stray(xs4, [&](int x) { return field.At(x, z); });
      for (int x : {cx, ex}) stray(zs4, [&](int z) { return field.At(x, z); });

      Chunk chunk;
      MeshData whole;  // every level and skirt, one after another
      chunk.min = glm::vec2(cx * cell, cz * cell);
      chunk.max = glm::vec2(ex * cell, ez * cell);
      for (int level = 0; level < kDetailLevels; ++level) {
        const int step = 1 << level;
        auto xs = samples(cx, ex, step), zs = samples(cz, ez, step);
        MeshData m;
        for (std::size_t j = 0; j + 1 < zs.size(); ++j)
          for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            int x0 = xs[i], x1 = xs[i + 1], z0 = zs[j], z1 = zs[j + 1];
            glm::vec3 p00 = point(x0, z0), p10 = point(x1, z0), p01 = point(x0, z1), p11 = point(x1, z1);
            // Split along the diagonal from (x + 1, z) to (x, z + 1), as the collider is.
            m.AddTriangle(p00, p01, p10, colorOf(p00, p01, p10, x0 * 2, z0));
            m.AddTriangle(p10, p01, p11, colorOf(p10, p01, p11, x0 * 2 + 1, z0));
          }
        // Skirts: strips hanging down from the four sides, facing out, each drawn on its own:
        // a gap where two levels meet is seen from the chunk beyond it, so a side is drawn
        // only where the chunk beyond has another level, or where the land ends.
        const glm::vec3 centre = glm::vec3(chunk.min.x + chunk.max.x, 0.0f, chunk.min.y + chunk.max.y) * 0.5f;
        std::array<MeshData, 4> sides;  // -z, +z, -x, +x
        auto hang = [&](MeshData& side, glm::vec3 a, glm::vec3 b, const glm::vec4& color) {
          glm::vec3 down(0.0f, -skirt, 0.0f);
          glm::vec3 out = (a + b) * 0.5f - centre;
          if (glm::dot(glm::cross(b - a, down), glm::vec3(out.x, 0.0f, out.z)) > 0.0f)
            side.AddQuad(a, b, b + down, a + down, color);
          else
            side.AddQuad(a, a + down, b + down, b, color);
        };
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
          for (int z : {cz, ez}) {
            glm::vec3 a = point(xs[i], z), b = point(xs[i + 1], z);
            hang(sides[z == cz ? 0 : 1], a, b, colorOf(a, b, point(xs[i], z == cz ? zs[1] : zs[zs.size() - 2]), xs[i] * 2, z));
          }
        }
        for (std::size_t j = 0; j + 1 < zs.size(); ++j) {
          for (int x : {cx, ex}) {
            glm::vec3 a = point(x, zs[j]), b = point(x, zs[j + 1]);
            hang(sides[x == cx ? 2 : 3], a, b, colorOf(a, b, point(x == cx ? xs[1] : xs[xs.size() - 2], zs[j]), x * 2, zs[j]));
          }
        }
        // Copied as they are (no transform), so the pieces stay the same to the bit.
        auto add = [&](const MeshData& piece) {
          const auto first = static_cast<std::uint32_t>(whole.indices.size());
          const auto base = static_cast<std::uint32_t>(whole.vertices.size());
          whole.vertices.insert(whole.vertices.end(), piece.vertices.begin(), piece.vertices.end());
          for (std::uint32_t i : piece.indices) whole.indices.push_back(base + i);
          return IndexRange{first, static_cast<std::uint32_t>(piece.indices.size())};
        };
        chunk.levels.push_back(add(m));
        auto& skirts = chunk.skirts.emplace_back();
        for (std::size_t side = 0; side < 4; ++side) skirts[side] = add(sides[side]);
      }
      chunk.mesh = std::make_shared<Mesh>(std::move(whole), Mesh::Remake());
      if (Window::Current()) chunk.mesh->Upload();
      chunks_.push_back(std::move(chunk));
    }
  floor_ = {field.minHeight(), glm::vec2(0.0f), glm::vec2((n - 1) * cell)};
  borderTop_ = -std::numeric_limits<float>::infinity();
  for (int i = 0; i < n; ++i)
    borderTop_ = std::max({borderTop_, field.At(i, 0), field.At(i, n - 1), field.At(0, i), field.At(n - 1, i)});
  if (Water) {
    // The sea over the cells that dip below it, and out past the land to where the haze
    // hides its edge; under it, past the land, a floor as deep as the land's sunken edge,
    // so the sea looks the same over the land's edge and beyond. Nothing is drawn where
    // the ground stands above the water and would hide it anyway.
    const float y = WaterLevel, far = Size * 6.0f, mid = Size * 0.5f;
    auto rect = [](MeshData& m, float x0, float z0, float x1, float z1, float height, const glm::vec4& color) {
      glm::vec3 a(x0, height, z0), b(x0, height, z1), c(x1, height, z1), d(x1, height, z0);
      m.AddTriangle(a, b, c, color);
      m.AddTriangle(a, c, d, color);
    };
    // Cells that grow away from the land, small enough near it for haze worked out at
    // their corners (the low preset).
    std::vector<float> lines = {0.0f, Size};
    for (float step = 400.0f, at = 0.0f; at > mid - far; step *= 1.3f) {
      at = std::max(at - step, mid - far);
      lines.insert(lines.begin(), at);
      lines.push_back(Size - at);
    }
    auto ring = [&](MeshData& m, float height, const glm::vec4& color) {
      for (std::size_t j = 0; j + 1 < lines.size(); ++j)
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
          if (lines[i] < 0.0f || lines[i] >= Size || lines[j] < 0.0f || lines[j] >= Size)
            rect(m, lines[i], lines[j], lines[i + 1], lines[j + 1], height, color);
    };
    MeshData water;
    ring(water, y, glm::vec4(1.0f));
    auto wet = [&](int x, int z) {
      return std::min({field.At(x, z), field.At(x + 1, z), field.At(x, z + 1), field.At(x + 1, z + 1)}) < y;
    };
    for (int z = 0; z < n - 1; ++z)
      for (int x = 0; x < n - 1;) {
        if (!wet(x, z)) {
          ++x;
          continue;
        }
        int run = x;
        while (run < n - 1 && wet(run, z)) ++run;
        rect(water, x * cell, z * cell, run * cell, (z + 1) * cell, y, glm::vec4(1.0f));
        x = run;
      }
    water_ = std::make_shared<Mesh>(std::move(water), Mesh::Remake());
    floor_ = {std::min(field.minHeight(), y - kSeaDepth - 1.0f), glm::vec2(lines.front()), glm::vec2(lines.back())};
    MeshData seabed;
    ring(seabed, y - kSeaDepth - 1.0f, glm::vec4(glm::vec3(ToGlm(WaterColor)) * 0.45f, 1.0f));
    seabed_ = std::make_shared<Mesh>(std::move(seabed), Mesh::Remake());
  }
}

std::optional<GroundFloor> Terrain::FloorUnder(const glm::vec3& eye) const {
  if (chunks_.empty() || meshContext_ != Window::ContextGeneration()) return std::nullopt;
  const glm::vec3 origin = ToGlm(transform().position());
  const glm::vec2 e = glm::vec2(eye.x, eye.z) - glm::vec2(origin.x, origin.z);
  const float land = static_cast<float>(field_->width - 1) * field_->cellSize;
  const bool overLand = e.x >= 0.0f && e.y >= 0.0f && e.x <= land && e.y <= land;
  const float ground = overLand ? field_->SampleHeight(e.x, e.y) : floor_.y;
  // Inside a hill the eye sees the ground's back faces, which are not drawn.
  if (eye.y - origin.y < ground + 0.5f) return std::nullopt;
  // From beside the land its open sides show, unless its border sinks to the floor
  // (the skirts close the last unit).
  if (!overLand && borderTop_ > floor_.y + 1.0f) return std::nullopt;
  const glm::vec2 o(origin.x, origin.z);
  return GroundFloor{origin.y + floor_.y, o + floor_.min, o + floor_.max};
}

void Terrain::CollectDraws(std::vector<DrawItem>& out) { DrawChunks(out, nullptr, 1.0f); }

void Terrain::CollectDraws(std::vector<DrawItem>& out, const glm::vec3& eye, float detail) { DrawChunks(out, &eye, detail); }

void Terrain::DrawChunks(std::vector<DrawItem>& out, const glm::vec3* eye, float detail) {
  // The meshes keep no CPU copy once drawn: a new GL context gets them built anew.
  if (chunks_.empty() || meshContext_ != Window::ContextGeneration()) BuildMeshes();
  glm::vec3 origin = ToGlm(transform().position());
  glm::mat4 at = glm::translate(glm::mat4(1.0f), origin);
  chosenLevels_.assign(chunks_.size(), 0);
  for (std::size_t c = 0; c < chunks_.size(); ++c) {
    const Chunk& chunk = chunks_[c];
    int level = 0;
    if (eye) {
      // Ground distance to the chunk's nearest point, and height above it.
      glm::vec2 e(eye->x - origin.x, eye->z - origin.z);
      float d = glm::length(glm::max(glm::max(chunk.min - e, e - chunk.max), glm::vec2(0.0f)));
      d = std::max(d, std::abs(eye->y - origin.y) * 0.5f);
      while (level + 1 < static_cast<int>(chunk.levels.size()) && d > kDetailDistance * detail * static_cast<float>(1 << level))
        ++level;
    }
    chosenLevels_[c] = level;
    out.push_back({chunk.mesh.get(), at, Material{}, chunk.levels[static_cast<std::size_t>(level)]});
  }
  const int columns = chunkColumns_, rows = static_cast<int>(chunks_.size()) / chunkColumns_;
  // The level of the chunk at a column and row; -1 past the land's edge.
  auto levelAt = [&](int column, int row) {
    if (column < 0 || row < 0 || column >= columns || row >= rows) return -1;
    return chosenLevels_[static_cast<std::size_t>(row * columns + column)];
  };
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const int level = levelAt(column, row);
      const std::array<int, 4> beyond = {levelAt(column, row - 1), levelAt(column, row + 1), levelAt(column - 1, row),
                                         levelAt(column + 1, row)};
      const Chunk& chunk = chunks_[static_cast<std::size_t>(row * columns + column)];
      for (std::size_t side = 0; side < 4; ++side)
        if (beyond[side] != level) out.push_back({chunk.mesh.get(), at, Material{}, chunk.skirts[static_cast<std::size_t>(level)][side]});
    }
  if (water_) {
    Material m;
    m.color = ToGlm(WaterColor);
    out.push_back({water_.get(), at, m});
    out.push_back({seabed_.get(), at, Material{}});
  }
}

}  // namespace engine
