#pragma once
// The GL renderer: draws views of meshes, sky and particles into the frame, which
// the 2D layers then draw over before it goes to the window (or to a PNG).
#include "engine/render/Material.h"
#include "engine/render/Quality.h"
#include "engine/render/SkyMaterial.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Mesh;
class Shader;

// A level the ground drawn in a view never dips below, over a rectangle of x and z,
// given only for an eye that cannot see under the ground's edge: whatever the eye sees
// of it lies behind the ground, so the sky need not be drawn there.
struct GroundFloor {
  float y = 0.0f;
  glm::vec2 min{0.0f}, max{0.0f};  // world x and z
};

struct ViewSetup {
  glm::mat4 view{1.0f};        // world to view: +x right, +y up, +z ahead
  glm::mat4 projection{1.0f};
  glm::vec3 eye{0.0f};
  glm::ivec4 viewport{0};      // x, y from the bottom-left, width, height in pixels
  bool drawSky = true;         // else only the depth is cleared and what is under shows
  std::span<const GroundFloor> floors;
};

struct Lighting {
  glm::vec3 sunDirection{0.3f, 0.8f, 0.5f};  // towards the sun
  glm::vec3 sunColor{1.0f, 0.96f, 0.88f};
  float sunIntensity = 1.0f;
  float ambientIntensity = 1.0f;
  float fogDensity = 0.0004f;                // per unit of distance
  std::shared_ptr<const SkyMaterial> sky;    // the default sky when empty
};

// One draw; a range of a mesh's triangles, given in indices, or all of them.
struct IndexRange {
  std::uint32_t first = 0, count = 0;  // a count of 0: the whole mesh
};

struct DrawItem {
  Mesh* mesh = nullptr;
  glm::mat4 model{1.0f};
  Material material;
  IndexRange range;
};

struct ParticleInstance {
  glm::vec3 position;
  float size;
  std::uint32_t color;  // packed display colour with alpha
  float spin;           // radians
};

struct ParticleBatch {
  std::span<const ParticleInstance> particles;
  bool additive = false;  // light that adds up (fire, flashes); else alpha-blended smoke
};

struct RenderStats {
  int triangles = 0;
  int drawCalls = 0;
  int particles = 0;
};

// Where finished frames go. A frame kept in the renderer's own buffer can be read back
// (screenshots, tests); drawing straight into the window's buffer saves a full-screen
// copy a frame, which a software GL pays for dearly.
enum class FrameOutput {
  Buffer,           // kept in the renderer's buffer only (offscreen)
  Window,           // drawn into the window's buffer
  BufferAndWindow,  // kept, and copied to the window (a windowed run that saves a picture)
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Needs a current GL 3.3 context. `samples` > 1 smooths edges (multisampling).
  bool Init(std::string& error, int samples = 1, FrameOutput output = FrameOutput::BufferAndWindow);
  // Multisampling and the lighting path of a preset; takes effect from the next frame.
  // Builds the programs the picture preset draws with that are not built yet.
  void BuildShaders();
  void SetQuality(const QualitySettings& quality);
  const QualitySettings& quality() const { return quality_; }
  // The renderer of the run, or null when nothing is drawn (headless).
  static Renderer* Current();

  void BeginFrame(int width, int height);
  void DrawView(const ViewSetup& view, const Lighting& lighting, std::span<const DrawItem> items,
                std::span<const ParticleBatch> particles);
  // For the 2D layers after the 3D views: the frame's buffer is bound, the viewport
  // covers it, depth test and culling are off, alpha blending is on. A multisampled
  // frame is resolved first, so flat 2D drawing pays for one sample a pixel, not four.
  void BindFrameFor2D();
  // Finishes the frame and copies it to the window's framebuffer.
  void EndFrame();

  // Waits until the GL has drawn everything asked of it (timing, benchmarks).
  void Finish() const;
  int FrameWidth() const { return width_; }
  int FrameHeight() const { return height_; }
  // The finished frame as RGBA rows, top row first.
  std::vector<std::uint8_t> ReadPixels() const;
  bool SaveScreenshot(const std::string& file, std::string& error) const;
  // What the last finished frame drew (and the frame in progress so far).
  const RenderStats& LastStats() const { return last_; }

 private:
  void Resize(int width, int height);
  void Resolve();
  bool KeepsFrame() const { return output_ != FrameOutput::Window; }
  bool DrawsInOwnBuffer() const { return KeepsFrame() || samples_ > 1; }
  unsigned FinishedFrameBuffer() const;
  void DrawSky(const ViewSetup& view, const Lighting& lighting, const SkyMaterial& sky);
  void FindSkyCells(const ViewSetup& view, int columns, int rows);
  void DrawParticles(const ViewSetup& view, std::span<const ParticleBatch> batches);
  void UploadParticles(std::span<const ParticleBatch> batches);
  void SetLighting(Shader& shader, const ViewSetup& view, const Lighting& lighting, const SkyMaterial& sky);

  struct Visible {  // a mesh in view and how far it is from the eye
    const DrawItem* item;
    float distance;
  };

  std::unique_ptr<Shader> pixelLitShader_, vertexLitShader_, pixelSkyShader_, vertexSkyShader_, vertexSunShader_,
      particleShader_;
  Shader* meshShader_ = nullptr;  // the ones of the pairs above the preset uses
  Shader* skyShader_ = nullptr;
  QualitySettings quality_;
  int maxSamples_ = 1;
  unsigned drawFbo_ = 0, drawColor_ = 0, drawDepth_ = 0;  // where views are drawn
  unsigned resolveFbo_ = 0, resolveColor_ = 0;            // single-sampled copy when multisampling and kept
  unsigned emptyVao_ = 0, particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0;
  std::size_t particleIndexCapacity_ = 0;           // particles the index buffer covers
  std::vector<ParticleInstance> particleCorners_;   // each particle four times, one a corner
  int samples_ = 1;
  FrameOutput output_ = FrameOutput::BufferAndWindow;
  bool resolved_ = false;  // this frame's samples are already in the single-sampled frame
  int width_ = 0, height_ = 0;
  RenderStats stats_, last_;
  std::shared_ptr<const SkyMaterial> defaultSky_;
  std::vector<Visible> opaque_, transparent_;  // reused from view to view
  std::vector<int> skyFirsts_, skyCounts_;     // runs of the sky's cells not behind the ground
  std::vector<std::uint8_t> floorsSeen_;      // by the sky grid's corners, a bit a floor
};

}  // namespace engine
