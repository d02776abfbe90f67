/*
 * Draws a crosshair and a picture over each tagged target that qualifies. Update settles the
 * camera and the mode, and OnGUI relies on both; the modes differ in their crosshair, while the
 * markers are the same. A target must be near and ahead of the jet, then also ahead of the camera,
 * because the view need not look where the nose points. TargetTag and NavTexture are parallel
 * lists joined by index.
 */
#include "game/hud/Indicator.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Texture2D.h"
#include "game/flight/FlightSystem.h"
#include "game/hud/FlightHud.h"

namespace game {

using engine::Rect;
using engine::Texture2D;
using engine::Vector2;
using engine::Vector3;

void Indicator::Describe(engine::Describer& d) {
  d.Field("TargetTag", TargetTag);
  d.Field("NavTexture", NavTexture, "texture");
  d.Field("Crosshair", Crosshair);
  d.Field("Crosshair_in", Crosshair_in);
  d.Field("CrosshairOffset", CrosshairOffset);
  d.Field("CrosshairOffset_in", CrosshairOffset_in);
  d.Field("DistanceSee", DistanceSee);
  d.Field("Alpha", Alpha);
  d.Field("CockpitCamera", CockpitCamera);
  d.Field("PrimaryCameraIndex", PrimaryCameraIndex);
  d.Field("Show", Show);
  d.Field("flight", flight);
  d.Field("CurrentCamera", CurrentCamera);
}

void Indicator::Awake() {
  // An authored list is kept as it is; only an empty one is filled with the cameras on and under
  // the jet. PlayerManager reads the result in Start.
  if (CockpitCamera.empty())
    for (auto* cam : gameObject().GetComponentsInChildren<engine::Camera>()) CockpitCamera.emplace_back(cam);
  flight = GetComponent<game::FlightSystem>();
}

void Indicator::Update() {
  if (!CurrentCamera) CurrentCamera = engine::Camera::main();
  if (!CurrentCamera) CurrentCamera = engine::Camera::current();
  // A camera that is rendering replaces the one held, so after a view switch the markers are
  // projected through the new view.
  if (auto* rendering = engine::Camera::current(); rendering && rendering != CurrentCamera.get())
    CurrentCamera = rendering;

  // Starting from Third each frame means that disabling the cockpit camera is enough to leave
  // Cockpit. Only the entry at PrimaryCameraIndex counts; other enabled cockpit cameras keep the
  // Third crosshair.
  Mode = NavMode::Third;
  for (std::size_t i = 0; i < CockpitCamera.size(); ++i)
    if (CockpitCamera[i] && CockpitCamera[i]->enabled() && static_cast<int>(i) == PrimaryCameraIndex)
      Mode = NavMode::Cockpit;
}

void Indicator::DrawCrosshair(Texture2D* picture, Vector2 offset) {
  if (!picture) return;
  const int w = picture->width(), h = picture->height();
  // Integer halves keep the picture on whole pixels before the offset: a 65-pixel picture on a
  // 1920-pixel screen starts at 960 - 32 = 928.
  const float left = static_cast<float>(engine::Screen::width() / 2 - w / 2) + offset.x;
  const float top = static_cast<float>(engine::Screen::height() / 2 - h / 2) + offset.y;
  engine::GUI::DrawTexture(Rect{left, top, static_cast<float>(w), static_cast<float>(h)}, picture);
}

void Indicator::OnGUI() {
  if (!Show) return;
  if (!FlightHudDrawing()) return;  // it only draws, and only over the flying HUD
  engine::GUI::SetColor(engine::Color{1, 1, 1, Alpha});
  if (Mode == NavMode::Third) {
    DrawCrosshair(Texture2D::Find(Crosshair), CrosshairOffset);
    DrawNavEnemy();
  } else if (Mode == NavMode::Cockpit) {
    DrawCrosshair(Texture2D::Find(Crosshair_in), CrosshairOffset_in);
    DrawNavEnemy();
  }
}

void Indicator::DrawNavEnemy() {
  const engine::Transform& jet = transform();
  for (std::size_t i = 0; i < TargetTag.size(); ++i) {
    for (engine::GameObject* target : engine::World::Get().FindGameObjectsWithTag(TargetTag[i])) {
      const Vector3 to = target->transform().position() - jet.position();
      // A cosine of 0.7 admits targets within about 45 degrees of the nose.
      if (Vector3::Dot(to.normalized(), jet.forward()) >= 0.7f && to.magnitude() < DistanceSee)
        DrawTargetLockon(*target, static_cast<int>(i));
    }
  }
}

void Indicator::DrawTargetLockon(engine::GameObject& aimtarget, int type) {
  if (!CurrentCamera) return;
  const engine::Transform& cam = CurrentCamera->transform();
  const Vector3 position = aimtarget.transform().position();
  // A cosine of 0.5 is 60 degrees off the camera's axis. The test comes before the projection
  // because a point behind a camera can still yield screen coordinates.
  if (Vector3::Dot((position - cam.position()).normalized(), cam.forward()) <= 0.5f) return;
  // Fewer pictures than tags: the content check refuses it; here those tags go unmarked.
  if (type < 0 || type >= static_cast<int>(NavTexture.size())) return;
  Texture2D* picture = Texture2D::Find(NavTexture[type]);
  if (!picture) return;
  const Vector3 screen = CurrentCamera->WorldToScreenPoint(position);
  const float w = static_cast<float>(picture->width()), h = static_cast<float>(picture->height());
  // Screen points count y up from the bottom and GUI rectangles count down from the top: on a
  // 1080-pixel screen, 200 becomes 880.
  const float y = static_cast<float>(engine::Screen::height()) - screen.y;
  engine::GUI::DrawTexture(Rect{screen.x - w / 2, y - h / 2, w, h}, picture);
}

void Indicator::Validate(engine::GameObject& g, std::vector<std::string>& errors) {
  // Surplus pictures pass, since only indices of TargetTag are looked up.
  for (Indicator* ind : g.GetComponents<Indicator>())
    if (ind->NavTexture.size() < ind->TargetTag.size())
      errors.push_back(g.Path() + ": " + ind->TypeName() + ".NavTexture: " + std::to_string(ind->NavTexture.size()) +
                       " pictures for " + std::to_string(ind->TargetTag.size()) + " tags in TargetTag");
}

}  // namespace game
