/*
 * Turns a camera's pose and lens settings into view and projection matrices, and converts points
 * between world space and screen pixels. WorldToScreenPoint chains the two matrices, while
 * ScreenToWorldPoint works backwards from the viewport and field of view. OnEnable and OnDisable
 * maintain the shared list that allCameras copies and sorts; main searches the world by tag
 * instead.
 */
#include "engine/render/Camera.h"

#include "engine/core/World.h"
#include "engine/render/Convert.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

EnabledList<Camera>& Enabled() {
  static EnabledList<Camera> cameras;
  return cameras;
}

Ref<Camera> last;

}  // namespace

void Camera::Describe(Describer& d) {
  d.Field("fieldOfView", fieldOfView);
  d.Field("nearClipPlane", nearClipPlane);
  d.Field("farClipPlane", farClipPlane);
  d.Field("rect", rect);
  d.Field("depth", depth);
  d.Field("drawSky", drawSky);
}

void Camera::OnEnable() { Enabled().Add(this); }
void Camera::OnDisable() { Enabled().Remove(this); }
// Removing a pointer that is not in the list does nothing, so this is harmless after OnDisable and
// leaves no dangling entry.
Camera::~Camera() { Enabled().Remove(this); }

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const { return glm::inverse(PoseMatrix(transform())); }

glm::mat4 Camera::ProjectionMatrix() const {
  float nearPlane = std::max(nearClipPlane, 1e-4f);
  // Keeps the depth range from collapsing: near 0.3 with far 0.1 gives a far plane of 0.3003.
  float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)), aspect(), nearPlane, farPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  glm::vec4 view = ViewMatrix() * glm::vec4(ToGlm(world), 1.0f);
  glm::vec4 clip = ProjectionMatrix() * view;
  // A point in the camera's own plane has no projection; keep it finite.
  float w = std::abs(clip.w) < 1e-6f ? (clip.w < 0.0f ? -1e-6f : 1e-6f) : clip.w;
  Rect r = pixelRect();
  // Dividing by w puts the visible range at -1 to 1, remapped here to 0 to 1 across the viewport:
  // 0.5 in a viewport 800 pixels wide starting at x 0 lands on pixel 600.
  return {r.x + (clip.x / w * 0.5f + 0.5f) * r.width, r.y + (clip.y / w * 0.5f + 0.5f) * r.height, view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  Rect r = pixelRect();
  float nx = r.width > 0.0f ? (screen.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
  float ny = r.height > 0.0f ? (screen.y - r.y) / r.height * 2.0f - 1.0f : 0.0f;
  float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // Undoes the perspective: at distance z the view reaches z * tanHalf above its centre, so 60
  // degrees at z 10 gives 5.77 at the top edge.
  glm::vec3 view(nx * screen.z * tanHalf * aspect(), ny * screen.z * tanHalf, screen.z);
  return FromGlm(glm::vec3(PoseMatrix(transform()) * glm::vec4(view, 1.0f)));
}

// Asked for every frame: the tagged objects and their cameras are looked at in place.
Camera* Camera::main() {
  for (GameObject* g : World::Get().ActiveObjectsWithTag("MainCamera")) {
    Camera* found = nullptr;
    g->ForEachComponent<Camera>([&](Camera* c) {
      if (!found && c->isActiveAndEnabled()) found = c;
    });
    if (found) return found;
  }
  return nullptr;
}

Camera* Camera::current() { return last.get(); }
void Camera::SetCurrent(Camera* c) { last = c; }

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out = Enabled().items();
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    // Equal depths fall back to seq, so the order does not depend on when the cameras were
    // enabled.
    return a->gameObject().seq() < b->gameObject().seq();
  });
  return out;
}

}  // namespace engine
