#include "engine/render/Renderer.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshData.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderSources.h"

#include <epoxy/gl.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <array>
#include <initializer_list>
#include <cmath>

namespace engine {
namespace {

Renderer* current = nullptr;
constexpr std::size_t kDrawsWorthSplitting = 32;

glm::vec3 ToLinear(const glm::vec3& c) { return glm::pow(glm::max(c, glm::vec3(0.0f)), glm::vec3(2.2f)); }
glm::vec3 ToDisplay(const glm::vec3& c) { return glm::pow(glm::clamp(c, 0.0f, 1.0f), glm::vec3(1.0f / 2.2f)); }

// The six planes of the view volume, pointing inwards (x, y, z, d).
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& viewProj) {
  glm::mat4 m = glm::transpose(viewProj);
  std::array<glm::vec4, 6> p = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (glm::vec4& plane : p) plane /= glm::length(glm::vec3(plane));
  return p;
}

bool SphereVisible(const std::array<glm::vec4, 6>& planes, const glm::vec3& c, float r) {
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
  return true;
}

// Whether any of the sun's disc (of the given angular radius) can be on the view.
bool SunInView(const ViewSetup& view, const Lighting& lighting, float radius) {
  glm::vec3 toSun = glm::normalize(lighting.sunDirection);
  glm::vec4 clip = view.projection * glm::mat4(glm::mat3(view.view)) * glm::vec4(toSun, 0.0f);
  if (clip.w <= 0.0f) return false;
  // The disc's radius on screen, with room to spare, in the same units as x / w.
  float margin = 1.1f + std::tan(radius) * std::max(std::abs(view.projection[0][0]), std::abs(view.projection[1][1]));
  return std::abs(clip.x / clip.w) < margin && std::abs(clip.y / clip.w) < margin;
}

// The pixels the sun's disc (of the given angular radius) can cover, clipped to the view:
// the box round points on the disc's edge, with room to spare.
glm::ivec4 SunRect(const ViewSetup& view, const Lighting& lighting, float radius) {
  const glm::ivec4& vp = view.viewport;
  glm::vec3 toSun = glm::normalize(lighting.sunDirection);
  glm::vec3 side = glm::normalize(glm::cross(toSun, std::abs(toSun.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
  glm::vec3 up = glm::cross(side, toSun);
  glm::mat4 rotation = view.projection * glm::mat4(glm::mat3(view.view));
  glm::vec2 lo(1e9f), hi(-1e9f);
  const float spread = std::tan(radius * 1.25f);
  for (int i = 0; i < 16; ++i) {
    float a = static_cast<float>(i) * glm::two_pi<float>() / 16.0f;
    glm::vec4 clip = rotation * glm::vec4(toSun + (side * std::cos(a) + up * std::sin(a)) * spread, 0.0f);
    if (clip.w <= 1e-4f) return vp;  // the disc reaches round the eye: the whole view
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    lo = glm::min(lo, ndc);
    hi = glm::max(hi, ndc);
  }
  auto pixel = [&](glm::vec2 ndc) {
    return glm::vec2(vp.x, vp.y) + (glm::clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * glm::vec2(vp.z, vp.w);
  };
  glm::ivec2 a = glm::ivec2(glm::floor(pixel(lo))) - 2, b = glm::ivec2(glm::ceil(pixel(hi))) + 2;
  a = glm::max(a, glm::ivec2(vp.x, vp.y));
  b = glm::min(b, glm::ivec2(vp.x + vp.z, vp.y + vp.w));
  return {a.x, a.y, std::max(b.x - a.x, 0), std::max(b.y - a.y, 0)};
}

void DeleteBuffers(unsigned& frameBuffer, std::initializer_list<unsigned*> renderBuffers) {
  glDeleteFramebuffers(1, &frameBuffer);
  frameBuffer = 0;
  for (unsigned* r : renderBuffers) {
    glDeleteRenderbuffers(1, r);
    *r = 0;
  }
}

float MaxScale(const glm::mat4& m) {
  return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                             glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
  if (current == this) current = nullptr;
  DeleteBuffers(drawFbo_, {&drawColor_, &drawDepth_});
  DeleteBuffers(resolveFbo_, {&resolveColor_});
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &particleVao_);
  glDeleteBuffers(1, &particleVbo_);
  glDeleteBuffers(1, &particleIbo_);
}

Renderer* Renderer::Current() { return current; }

bool Renderer::Init(std::string& error, int samples, FrameOutput output) {
  output_ = output;
  pixelLitShader_ = std::make_unique<Shader>();
  vertexLitShader_ = std::make_unique<Shader>();
  pixelSkyShader_ = std::make_unique<Shader>();
  vertexSkyShader_ = std::make_unique<Shader>();
  vertexSunShader_ = std::make_unique<Shader>();
  particleShader_ = std::make_unique<Shader>();
  // Built when first drawn with, or by BuildShaders: the first frame waits for none it does not draw.
  const char* vertexLit = "#define VERTEX_LIGHTING\n";
  pixelLitShader_->BuildOnFirstUse(ShaderSource, "mesh.vert", "mesh.frag");
  vertexLitShader_->BuildOnFirstUse(ShaderSource, "mesh.vert", "mesh.frag", vertexLit);
  pixelSkyShader_->BuildOnFirstUse(ShaderSource, "sky.vert", "sky.frag");
  vertexSkyShader_->BuildOnFirstUse(ShaderSource, "sky.vert", "sky.frag", vertexLit);
  vertexSunShader_->BuildOnFirstUse(ShaderSource, "sky.vert", "sky.frag", "#define VERTEX_LIGHTING\n#define SUN_DISC\n");
  particleShader_->BuildOnFirstUse(ShaderSource, "particle.vert", "particle.frag");
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  maxSamples_ = std::max(1, static_cast<int>(maxSamples));
  quality_.samples = samples;
  SetQuality(quality_);

  glGenVertexArrays(1, &emptyVao_);
  // A particle is a quad of four corners that each carry the whole particle; the corner
  // is told by the vertex's number. Plain indexed quads rather than instances: software
  // GL shades instances a few vertices at a time, which costs far more than the copies.
  glGenVertexArrays(1, &particleVao_);
  particleIndexCapacity_ = 0;
  glBindVertexArray(particleVao_);
  glGenBuffers(1, &particleIbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo_);
  glGenBuffers(1, &particleVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  const auto stride = static_cast<GLsizei>(sizeof(ParticleInstance));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleInstance, position)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ParticleInstance, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleInstance, spin)));
  glBindVertexArray(0);

  defaultSky_ = std::make_shared<SkyMaterial>();
  current = this;
  return true;
}

void Renderer::BuildShaders() {
  for (Shader* s : {meshShader_, skyShader_, particleShader_.get()}) s->Ready();
  if (quality_.vertexLighting) vertexSunShader_->Ready();
}

void Renderer::SetQuality(const QualitySettings& quality) {
  quality_ = quality;
  meshShader_ = quality.vertexLighting ? vertexLitShader_.get() : pixelLitShader_.get();
  skyShader_ = quality.vertexLighting ? vertexSkyShader_.get() : pixelSkyShader_.get();
  int samples = std::clamp(quality.samples, 1, maxSamples_);
  if (samples == samples_) return;
  samples_ = samples;
  width_ = height_ = 0;  // the frame's buffers are made again at the next frame
}

void Renderer::Resize(int width, int height) {
  const bool ownDraw = DrawsInOwnBuffer();
  if (width == width_ && height == height_ && (drawFbo_ || !ownDraw)) return;
  width_ = width;
  height_ = height;
  // Buffers a new preset no longer draws in go, rather than sit in memory unused.
  if (samples_ == 1 || !KeepsFrame()) DeleteBuffers(resolveFbo_, {&resolveColor_});
  if (!ownDraw) {
    DeleteBuffers(drawFbo_, {&drawColor_, &drawDepth_});
    return;  // the window's own buffer follows the window
  }
  if (!drawFbo_) {
    glGenFramebuffers(1, &drawFbo_);
    glGenRenderbuffers(1, &drawColor_);
    glGenRenderbuffers(1, &drawDepth_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, drawColor_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_ > 1 ? samples_ : 0, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, drawDepth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_ > 1 ? samples_ : 0, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, drawDepth_);
  // A multisampled frame that is not kept resolves straight into the window's buffer.
  if (samples_ > 1 && KeepsFrame()) {
    if (!resolveFbo_) {
      glGenFramebuffers(1, &resolveFbo_);
      glGenRenderbuffers(1, &resolveColor_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
  }
}

void Renderer::BeginFrame(int width, int height) {
  Resize(std::max(width, 1), std::max(height, 1));
  stats_ = {};
  resolved_ = false;
  glBindFramebuffer(GL_FRAMEBUFFER, DrawsInOwnBuffer() ? drawFbo_ : 0);
  glViewport(0, 0, width_, height_);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::SetLighting(Shader& s, const ViewSetup& view, const Lighting& l, const SkyMaterial& sky) {
  s.Set("uEye", view.eye);
  s.Set("uSunDir", glm::normalize(l.sunDirection));
  s.Set("uSunColor", ToLinear(l.sunColor) * l.sunIntensity);
  glm::vec3 skyLight = ToLinear(glm::mix(sky.horizonColor, sky.topColor, 0.6f)) * sky.ambient * l.ambientIntensity;
  s.Set("uAmbientSky", skyLight * 0.9f);
  s.Set("uAmbientGround", ToLinear(sky.bottomColor) * sky.ambient * l.ambientIntensity * 0.45f);
  s.Set("uFogColor", ToLinear(sky.fogColor));
  s.Set("uSunGlowColor", ToLinear(sky.sunColor) * 0.45f);
  s.Set("uFogDensity", l.fogDensity);
}

void Renderer::DrawView(const ViewSetup& view, const Lighting& lighting, std::span<const DrawItem> items,
                        std::span<const ParticleBatch> particles) {
  const SkyMaterial& sky = lighting.sky ? *lighting.sky : *defaultSky_;
  glm::mat4 viewProj = view.projection * view.view;
  glViewport(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
  glScissor(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  if (view.drawSky && !view.floors.empty()) {
    // The haze's colour where the sky is left out and a pixel-wide crack in the ground
    // would show through.
    glClearColor(sky.fogColor.r, sky.fogColor.g, sky.fogColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  auto planes = FrustumPlanes(viewProj);
  opaque_.clear();
  transparent_.clear();
  for (const DrawItem& item : items) {
    if (!item.mesh) continue;
    glm::vec3 c = glm::vec3(item.model * glm::vec4(item.mesh->BoundsCenter(), 1.0f));
    if (!SphereVisible(planes, c, item.mesh->BoundsRadius() * MaxScale(item.model))) continue;
    (item.material.Transparent() ? transparent_ : opaque_).push_back({&item, glm::length(c - view.eye)});
  }
  // Near first, so hidden fragments fail the depth test early; see-through far first.
  std::stable_sort(opaque_.begin(), opaque_.end(), [](const Visible& a, const Visible& b) { return a.distance < b.distance; });
  std::stable_sort(transparent_.begin(), transparent_.end(), [](const Visible& a, const Visible& b) { return a.distance > b.distance; });

  // A view without meshes (the start-up logo's) leaves their program unbuilt.
  if (!opaque_.empty() || !transparent_.empty()) {
    meshShader_->Use();
    SetLighting(*meshShader_, view, lighting, sky);
    meshShader_->Set("uViewProj", viewProj);
  }
  auto draw = [&](const Visible& v) {
    const DrawItem& item = *v.item;
    meshShader_->Set("uModel", item.model);
    meshShader_->Set("uNormalMatrix", glm::inverseTranspose(glm::mat3(item.model)));
    meshShader_->Set("uColor", glm::vec4(ToLinear(glm::vec3(item.material.color)), item.material.color.a));
    meshShader_->Set("uEmission", ToLinear(item.material.emission));
    meshShader_->Set("uFlat", item.material.shading == Shading::Flat ? 1 : 0);
    // A mirroring transform turns the winding round.
    glFrontFace(glm::determinant(glm::mat3(item.model)) < 0.0f ? GL_CCW : GL_CW);
    item.mesh->Draw(item.range.first, item.range.count);
    stats_.triangles += item.range.count ? static_cast<int>(item.range.count / 3) : item.mesh->TriangleCount();
    ++stats_.drawCalls;
  };
  // Half-way through a busy view the GL is told to start: a software renderer then
  // fills the nearer half on its other threads while the rest is still being sent.
  const std::size_t half = opaque_.size() >= kDrawsWorthSplitting ? opaque_.size() / 2 : opaque_.size();
  for (std::size_t i = 0; i < opaque_.size(); ++i) {
    if (i == half) glFlush();
    draw(opaque_[i]);
  }
  glFrontFace(GL_CW);

  if (view.drawSky) DrawSky(view, lighting, sky);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (!transparent_.empty()) meshShader_->Use();
  for (const Visible& v : transparent_) draw(v);
  glFrontFace(GL_CW);

  particleShader_->Use();
  SetLighting(*particleShader_, view, lighting, sky);
  DrawParticles(view, particles);

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void Renderer::DrawSky(const ViewSetup& view, const Lighting& lighting, const SkyMaterial& sky) {
  // Drawn after the opaque meshes at the far plane: only uncovered pixels pay for it.
  // The disc's edge is found in angles: a thin fixed rim around the authored size,
  // so a small sun is still solid inside and a size of 0 draws none.
  const float radius = glm::radians(std::max(sky.sunSize, 0.0f) * 0.5f);
  const float rim = glm::radians(0.1f);
  const bool sunOn = sky.sunSize > 0.0f && SunInView(view, lighting, radius + rim);
  auto setUp = [&](Shader& s) {
    s.Use();
    SetLighting(s, view, lighting, sky);
    s.Set("uInvViewProj", glm::inverse(view.projection * glm::mat4(glm::mat3(view.view))));
    s.Set("uTopColor", ToLinear(sky.topColor));
    s.Set("uHorizonColor", ToLinear(sky.horizonColor));
    s.Set("uBottomColor", ToLinear(sky.bottomColor));
    s.Set("uSunDiscColor", ToLinear(sky.sunColor) * 1.6f);
    s.Set("uSunDiscDisplay", ToDisplay(ToLinear(sky.sunColor) * 1.6f));
    s.Set("uSunCosInner", std::cos(std::max(radius - rim, 0.0f)));
    s.Set("uSunCosOuter", std::cos(radius + rim));
    s.Set("uSunOn", sunOn ? 1.0f : 0.0f);
    s.Set("uGradient", sky.gradient);
  };
  setUp(*skyShader_);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  if (quality_.vertexLighting) {
    // Cells of about 40 pixels, and never few: the gradient and glow are smooth enough to be coloured
    // at the corners; only the sun's disc is found per pixel, in a pass over its own rectangle.
    const int columns = std::clamp(view.viewport.z / 40, 16, 64), rows = std::clamp(view.viewport.w / 40, 12, 64);
    FindSkyCells(view, columns, rows);
    auto drawGrid = [&](Shader& s) {
      s.Set("uSkyColumns", columns);
      s.Set("uSkyRows", rows);
      glMultiDrawArrays(GL_TRIANGLES, skyFirsts_.data(), skyCounts_.data(), static_cast<GLsizei>(skyFirsts_.size()));
      ++stats_.drawCalls;
    };
    drawGrid(*skyShader_);
    if (sunOn) {
      glm::ivec4 rect = SunRect(view, lighting, radius + rim);
      glScissor(rect.x, rect.y, rect.z, rect.w);
      setUp(*vertexSunShader_);
      drawGrid(*vertexSunShader_);
      glScissor(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
    }
  } else {
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
  }
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
}

// The sky grid's cells, as runs of vertices, less those whose every corner looks at
// one ground floor within the view's reach: the view of a cell on a flat floor is a
// convex patch of it, so when its corners look at the floor, all of it does.
void Renderer::FindSkyCells(const ViewSetup& view, int columns, int rows) {
  floorsSeen_.assign(static_cast<std::size_t>((columns + 1) * (rows + 1)), 0);
  if (!view.floors.empty()) {
    const glm::mat4 toWorld = glm::inverse(view.projection * glm::mat4(glm::mat3(view.view)));
    const std::size_t floors = std::min<std::size_t>(view.floors.size(), 8);  // a bit each
    for (int j = 0; j <= rows; ++j)
      for (int i = 0; i <= columns; ++i) {
        glm::vec2 p = glm::vec2(i, j) / glm::vec2(columns, rows) * 2.0f - 1.0f;
        glm::vec4 nearPoint = toWorld * glm::vec4(p, -1.0f, 1.0f), farPoint = toWorld * glm::vec4(p, 1.0f, 1.0f);
        glm::vec3 nearOffset = glm::vec3(nearPoint) / nearPoint.w, farOffset = glm::vec3(farPoint) / farPoint.w;
        float reach = glm::length(farOffset);
        glm::vec3 dir = farOffset / reach;
        if (dir.y > -1e-4f) continue;
        for (std::size_t k = 0; k < floors; ++k) {
          const GroundFloor& f = view.floors[k];
          float distance = (view.eye.y - f.y) / -dir.y;
          glm::vec3 at = view.eye + dir * distance;
          // Kept clear of the clipping planes and the floor's edge, with room to spare.
          if (distance < glm::length(nearOffset) * 2.0f || distance > reach * 0.98f) continue;
          if (at.x < f.min.x + 1.0f || at.z < f.min.y + 1.0f || at.x > f.max.x - 1.0f || at.z > f.max.y - 1.0f) continue;
          floorsSeen_[static_cast<std::size_t>(j * (columns + 1) + i)] |= static_cast<std::uint8_t>(1u << k);
        }
      }
  }
  auto hidden = [&](int cell) {
    int i = cell % columns, j = cell / columns;
    auto corner = [&](int di, int dj) { return floorsSeen_[static_cast<std::size_t>((j + dj) * (columns + 1) + i + di)]; };
    return (corner(0, 0) & corner(1, 0) & corner(0, 1) & corner(1, 1)) != 0;
  };
  skyFirsts_.clear();
  skyCounts_.clear();
  for (int cell = 0, cells = columns * rows; cell < cells;) {
    if (hidden(cell)) {
      ++cell;
      continue;
    }
    int end = cell + 1;
    while (end < cells && !hidden(end)) ++end;
    skyFirsts_.push_back(cell * 6);
    skyCounts_.push_back((end - cell) * 6);
    cell = end;
  }
}

void Renderer::DrawParticles(const ViewSetup& view, std::span<const ParticleBatch> batches) {
  glm::mat4 camera = glm::inverse(view.view);
  particleShader_->Set("uViewProj", view.projection * view.view);
  particleShader_->Set("uCamRight", glm::vec3(camera[0]));
  particleShader_->Set("uCamUp", glm::vec3(camera[1]));
  glDisable(GL_CULL_FACE);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  UploadParticles(batches);
  // Smoke first (it hides what is behind it), then the light that adds on top.
  for (bool additive : {false, true}) {
    particleShader_->Set("uAdditive", additive ? 1 : 0);
    if (additive)
      glBlendFunc(GL_ONE, GL_ONE);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    std::size_t first = 0;
    for (const ParticleBatch& b : batches) {
      const std::size_t count = b.particles.size();
      if (b.additive == additive && count > 0) {
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(6 * count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(6 * first * sizeof(GLuint)));
        stats_.triangles += 2 * static_cast<int>(count);
        stats_.particles += static_cast<int>(count);
        ++stats_.drawCalls;
      }
      first += count;
    }
  }
  glEnable(GL_CULL_FACE);
}

// Every batch's corners in one buffer, batch after batch, with the indices to cover them.
void Renderer::UploadParticles(std::span<const ParticleBatch> batches) {
  particleCorners_.clear();
  for (const ParticleBatch& b : batches)
    for (const ParticleInstance& p : b.particles) particleCorners_.insert(particleCorners_.end(), 4, p);
  const std::size_t particles = particleCorners_.size() / 4;
  if (particles == 0) return;
  if (particles > particleIndexCapacity_) {
    particleIndexCapacity_ = std::max<std::size_t>(particles, 2 * particleIndexCapacity_);
    std::vector<GLuint> indices;
    indices.reserve(6 * particleIndexCapacity_);
    // The strip's two triangles, in the strip's own order.
    for (GLuint q = 0; q < particleIndexCapacity_; ++q)
      for (GLuint corner : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(4 * q + corner);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCorners_.size() * sizeof(ParticleInstance)),
               particleCorners_.data(), GL_STREAM_DRAW);
}

void Renderer::BindFrameFor2D() {
  // The views drawn so far go to a software renderer's threads while the 2D layers are made.
  glFlush();
  if (samples_ > 1 && !resolved_) Resolve();
  glBindFramebuffer(GL_FRAMEBUFFER, FinishedFrameBuffer());
  glViewport(0, 0, width_, height_);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// The single-sampled frame the 2D layers draw on and pictures are read from.
unsigned Renderer::FinishedFrameBuffer() const {
  if (!KeepsFrame()) return 0;
  return samples_ > 1 ? resolveFbo_ : drawFbo_;
}

void Renderer::Resolve() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, FinishedFrameBuffer());
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  resolved_ = true;
}

void Renderer::EndFrame() {
  if (samples_ > 1 && !resolved_) Resolve();
  if (output_ == FrameOutput::BufferAndWindow) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, FinishedFrameBuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  last_ = stats_;
}

void Renderer::Finish() const { glFinish(); }

std::vector<std::uint8_t> Renderer::ReadPixels() const {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width_) * height_ * 4);
  if (rgba.empty()) return rgba;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, FinishedFrameBuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows start at the bottom; pictures start at the top.
  std::size_t row = static_cast<std::size_t>(width_) * 4;
  for (int y = 0; y < height_ / 2; ++y)
    std::swap_ranges(rgba.begin() + y * row, rgba.begin() + (y + 1) * row, rgba.begin() + (height_ - 1 - y) * row);
  return rgba;
}

bool Renderer::SaveScreenshot(const std::string& file, std::string& error) const {
  std::vector<std::uint8_t> rgba = ReadPixels();
  if (rgba.empty()) {
    error = file + ": no frame has been drawn";
    return false;
  }
  // Opaque picture: keep the colours, drop the alpha the blending left behind.
  std::vector<std::uint8_t> rgb(rgba.size() / 4 * 3);
  for (std::size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) std::copy_n(&rgba[i], 3, &rgb[j]);
  // Encoded in memory and written here, since stbi_write_png does not notice a failed
  // write (a full disk would still count as a picture written).
  std::vector<std::uint8_t> png;
  auto append = [](void* to, void* data, int size) {
    auto* bytes = static_cast<std::uint8_t*>(data);
    static_cast<std::vector<std::uint8_t>*>(to)->insert(static_cast<std::vector<std::uint8_t>*>(to)->end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &png, width_, height_, 3, rgb.data(), width_ * 3)) {
    error = file + ": cannot be encoded";
    return false;
  }
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    error = file + ": cannot be written (" + std::strerror(errno) + ")";
    return false;
  }
  bool ok = std::fwrite(png.data(), 1, png.size(), out) == png.size() && std::fflush(out) == 0;
  int writeErrno = errno;
  if (std::fclose(out) != 0 && ok) ok = false, writeErrno = errno;
  if (!ok) {
    error = file + ": cannot be written (" + std::strerror(writeErrno) + ")";
    return false;
  }
  return true;
}

}  // namespace engine
