/*
 * Ties the window and the renderer to the engine's frame loop through one system object, which the
 * functions of Render share. In a frame that system passes on window events, gathers light,
 * meshes, particles and terrain, draws a view for each camera and presents the result. A headless
 * run has the system but neither window nor renderer, so the steps that need them return early.
 * The registration at the end also hooks the content checks for scene fields, meshes and skies.
 */
#include "engine/render/Render.h"

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Convert.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ObjFile.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Terrain.h"
#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace engine {
namespace {

class RenderSystem : public System {
 public:
  // Declared before the renderer, so the renderer is destroyed first when Init fails halfway and
  // drops the system.
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  Quality quality = Quality::High;
  bool shadersBuilt = false;

  void PollInput() override {
    if (!window) return;
    window->PollEvents([](const SDL_Event& e) { Engine::DispatchEvent(e); });
    if (window->QuitRequested()) Engine::RequestQuit();
    // Read after the events, so a resize among them reaches Screen in the same frame.
    Screen::SetSize(window->Width(), window->Height());
  }

  void Render() override {
    std::vector<Camera*> cameras = Camera::allCameras();
    // The same camera turns in headless runs, so game code sees the same "current".
    Camera::SetCurrent(cameras.empty() ? nullptr : cameras.back());
    if (!renderer) return;
    DrawFrame(cameras);
  }

  void EndFrame() override {
    // Init creates the renderer only after the window has opened, so this check covers the window
    // too.
    if (!renderer) return;
    renderer->EndFrame();
    window->Present();
    // The first frame built only the programs it drew with; the rest now, not mid-game.
    if (!shadersBuilt) renderer->BuildShaders();
    shadersBuilt = true;
  }

  void SceneUnloaded() override {
    // Both settings are static and outlive a scene. Without this the next scene would inherit the
    // old sky and fog, and the current camera could still point into the scene that is gone.
    RenderSettings::Reset();
    Camera::SetCurrent(nullptr);
  }

 private:
  void DrawFrame(const std::vector<Camera*>& cameras) {
    renderer->BeginFrame(window->Width(), window->Height());
    Lighting lighting;
    if (Light* sun = Light::sun()) {
      // Negated because the light shines along its forward: a sun facing (0, -1, 0) gives (0, 1,
      // 0), the way towards it. With no sun the defaults of Lighting stand.
      lighting.sunDirection = -ToGlm(sun->transform().forward());
      lighting.sunColor = glm::vec3(sun->Color.r, sun->Color.g, sun->Color.b);
      lighting.sunIntensity = sun->Intensity;
    }
    lighting.ambientIntensity = RenderSettings::ambientIntensity();
    lighting.fogDensity = RenderSettings::fogDensity();
    lighting.sky = RenderSettings::skybox();

    items_.clear();
    for (MeshRenderer* r : MeshRenderer::enabledRenderers())
      if (Mesh* mesh = r->mesh()) items_.push_back({mesh, WorldMatrix(r->transform()), r->material()});
    // The meshes are the same for every camera and come first in the list. This count is where the
    // list is cut back before the next camera's terrain is added.
    const std::size_t meshes = items_.size();
    const float detail = renderer->quality().terrainDetail;

    const auto& systems = ParticleSystem::enabledSystems();
    // Entry i belongs to systems[i], which SortParticles relies on. The inner lists are cleared,
    // not replaced, so they keep their memory from frame to frame.
    particles_.resize(systems.size());
    for (std::size_t i = 0; i < systems.size(); ++i) {
      particles_[i].clear();
      // Collected once a frame, outside the camera loop; each camera then sorts these same lists
      // again for its own eye.
      systems[i]->Collect(particles_[i]);
    }

    for (Camera* camera : cameras) {
      // The loop ends on the last camera, the same one Render made current, so drawing leaves
      // "current" as a headless run has it.
      Camera::SetCurrent(camera);
      Rect r = camera->pixelRect();
      ViewSetup view;
      view.view = camera->ViewMatrix();
      view.projection = camera->ProjectionMatrix();
      view.eye = ToGlm(camera->transform().position());
      view.viewport = glm::ivec4(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height));
      view.drawSky = camera->drawSky;
      floors_.clear();
      for (Terrain* t : Terrain::enabledTerrains())
        if (auto floor = t->FloorUnder(view.eye)) floors_.push_back(*floor);
      view.floors = floors_;
      // The ground's detail follows each camera's eye.
      items_.resize(meshes);
      for (Terrain* t : Terrain::enabledTerrains()) t->CollectDraws(items_, view.eye, detail);
      SortParticles(systems, view.eye);
      renderer->DrawView(view, lighting, items_, batches_);
    }
    // Outside the loop, so the 2D layers get their frame even when the scene has no camera.
    renderer->BindFrameFor2D();
  }

  // Smoke is drawn far to near, system by system and inside each system.
  void SortParticles(const std::vector<ParticleSystem*>& systems, const glm::vec3& eye) {
    batches_.clear();
    order_.clear();
    for (std::size_t i = 0; i < systems.size(); ++i) {
      // An empty system has no middle particle to measure and nothing to draw.
      if (particles_[i].empty()) continue;
      auto& list = particles_[i];
      // Additive particles only add light, so their order does not change the picture and the sort
      // is skipped.
      if (!systems[i]->additive()) {
        std::stable_sort(list.begin(), list.end(), [&](const ParticleInstance& a, const ParticleInstance& b) {
          // Squared distances give the same order as real ones and save the square root.
          return glm::dot(a.position - eye, a.position - eye) > glm::dot(b.position - eye, b.position - eye);
        });
      }
      // One particle stands for the whole system. In a sorted list it is the middle one by
      // distance: with squared distances 100, 49, 9 and 4, index 2 gives 9. In an additive list it
      // is just the middle one as collected.
      glm::vec3 c = list[list.size() / 2].position;
      order_.push_back({glm::dot(c - eye, c - eye), i});
    }
    // Stable, so systems at equal distance keep the order they were enabled in and do not swap
    // between frames.
    std::stable_sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [d, i] : order_) batches_.push_back({particles_[i], systems[i]->additive()});
  }

  std::vector<DrawItem> items_;
  std::vector<GroundFloor> floors_;
  std::vector<std::vector<ParticleInstance>> particles_;
  std::vector<ParticleBatch> batches_;
  std::vector<std::pair<float, std::size_t>> order_;  // systems by distance, far first
};

// Set only once Init has succeeded, so the functions below see either a complete system or none.
std::unique_ptr<RenderSystem> active;

// Returns an empty string for an allowed value, compared with case. Otherwise the message lists
// the choices, as in: expected one of "Flat", "Smooth", got "flat".
std::string CheckChoice(const std::string& where, const std::string& value, std::initializer_list<const char*> allowed) {
  for (const char* a : allowed)
    if (value == a) return {};
  std::string list;
  for (const char* a : allowed) list += (list.empty() ? "\"" : ", \"") + std::string(a) + "\"";
  return where + ": expected one of " + list + ", got \"" + value + "\"";
}

// Text fields that name a choice must name one that exists; terrain numbers must make a ground.
void CheckFields(GameObject& g, std::vector<std::string>& errors) {
  std::string path = g.Path();
  auto add = [&](const std::string& e) {
    if (!e.empty()) errors.push_back(e);
  };
  for (MeshRenderer* r : g.GetComponents<MeshRenderer>()) add(CheckChoice(path + ": MeshRenderer.Shading", r->Shading, {"Flat", "Smooth"}));
  for (ParticleSystem* p : g.GetComponents<ParticleSystem>()) {
    add(CheckChoice(path + ": ParticleSystem.Shape", p->Shape, {"Sphere", "Cone", "Point"}));
    add(CheckChoice(path + ": ParticleSystem.SimulationSpace", p->SimulationSpace, {"Local", "World"}));
    add(CheckChoice(path + ": ParticleSystem.Blend", p->Blend, {"Alpha", "Additive"}));
  }
  // A grid of no cells, or hills of no width, would give heights of infinity.
  for (Terrain* t : g.GetComponents<Terrain>()) {
    // Written as "not more than 0" so that NaN is refused too; a test for "0 or less" would let it
    // pass.
    if (!(t->Size > 0.0f)) add(path + ": Terrain.Size: must be more than 0");
    if (t->Resolution < 1) add(path + ": Terrain.Resolution: must be at least 1");
    if (!(t->FeatureSize > 0.0f)) add(path + ": Terrain.FeatureSize: must be more than 0");
  }
}

}  // namespace

// Builds the system in a local variable and hands it over at the end, so a failed return destroys
// whatever was built. A further call while one is active succeeds without looking at its options.
bool Render::Init(const RenderOptions& options, std::string& error) {
  if (active) return true;
  if (options.headless && !options.screenshot.empty()) {
    error = "--screenshot: headless runs draw nothing; use --offscreen";
    return false;
  }
  auto system = std::make_unique<RenderSystem>();
  // In a headless run this is the size that stays, as there is no window to ask.
  Screen::SetSize(options.width, options.height);
  if (!options.headless) {
    WindowOptions w;
    w.width = options.width;
    w.height = options.height;
    w.fullscreen = options.fullscreen;
    w.offscreen = options.offscreen;
    w.fps = options.fps;
    system->window = Window::Open(w, error);
    if (!system->window) return false;
    system->window->onFocusChanged = [](bool focused) { Engine::NotifyFocus(focused); };
    system->renderer = std::make_unique<Renderer>();
    // Offscreen frames go to a buffer with or without a screenshot; a visible window needs the
    // extra buffer only when a screenshot is wanted.
    const FrameOutput output = options.offscreen            ? FrameOutput::Buffer
                               : options.screenshot.empty() ? FrameOutput::Window
                                                            : FrameOutput::BufferAndWindow;
    if (!system->renderer->Init(error, options.samples, output)) return false;
    if (options.quality) {
      system->quality = *options.quality;
      system->renderer->SetQuality(SettingsOf(system->quality));
    } else {
      system->quality = AutomaticQuality(system->window->GlRenderer());
      system->renderer->SetQuality(SettingsOf(system->quality));
    }
    Log::Infof("picture quality {}{}", QualityName(system->quality), options.quality ? "" : " (chosen for this GL driver)");
    // The window may have come out at another size than asked for, in fullscreen for example, so
    // its own size replaces the requested one.
    Screen::SetSize(system->window->Width(), system->window->Height());
  }
  active = std::move(system);
  // The engine gets a plain pointer while `active` stays the owner, which is why Shutdown has to
  // remove the system before destroying it.
  Engine::AddSystem(active.get());
  return true;
}

void Render::Shutdown() {
  if (!active) return;
  Engine::RemoveSystem(active.get());
  // The renderer goes before the window it draws into.
  active->renderer.reset();
  active->window.reset();
  active.reset();
}

bool Render::Initialised() { return active != nullptr; }
Window* Render::window() { return active ? active->window.get() : nullptr; }
Renderer* Render::renderer() { return active ? active->renderer.get() : nullptr; }
Quality Render::quality() { return active ? active->quality : Quality::High; }

// An empty preset asks the GL driver's name again. Without a renderer the call changes nothing.
void Render::SetQuality(std::optional<Quality> preset) {
  if (!active || !active->renderer) return;
  active->quality = preset ? *preset : AutomaticQuality(active->window->GlRenderer());
  active->renderer->SetQuality(SettingsOf(active->quality));
}

RenderStats Render::Stats() { return active && active->renderer ? active->renderer->LastStats() : RenderStats{}; }

bool Render::SaveScreenshot(const std::string& file, std::string& error) {
  if (!active || !active->renderer) {
    error = file + ": nothing is drawn in this run (headless)";
    return false;
  }
  return active->renderer->SaveScreenshot(file, error);
}

void Render::RegisterComponents() {
  RegisterComponent<Camera>();
  RegisterComponent<MeshRenderer>();
  RegisterComponent<Light>();
  RegisterComponent<RenderSettings>();
  RegisterComponent<ParticleSystem>();
  RegisterComponent<Terrain>();
  // A check returns an empty string when the asset is fine and the reason when it is not.
  Content::RegisterAssetKind("mesh", [](const std::string& path) -> std::string {
    std::string error;
    // A headless run draws no mesh, so it only needs it there; the content check reads it.
    if (Engine::Headless() && !Content::Checking()) return MeshFound(path, error) ? std::string() : error;
    return LoadMesh(path, error) ? std::string() : error;
  });
  Content::RegisterAssetKind("sky", [](const std::string& path) -> std::string {
    std::string error;
    return SkyMaterial::Load(path, error) ? std::string() : error;
  });
  // Keeps a second call from adding the validator again, which would report each wrong field
  // twice.
  static bool validatorAdded = false;
  if (!validatorAdded) Content::AddValidator(CheckFields);
  validatorAdded = true;
}

}  // namespace engine
