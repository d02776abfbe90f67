#pragma once
// A view of the scene. Enabled cameras draw in order of depth (lowest first), each
// into its viewport rectangle.
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Camera : public Component {
  VORNAL_COMPONENT(Camera)
 public:
  float fieldOfView = 60.0f;    // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Rect rect{0, 0, 1, 1};        // viewport, fractions of the screen from the bottom-left
  float depth = 0.0f;           // draw order: lower first, higher on top
  bool drawSky = true;          // else only depth is cleared and earlier views show through

  void Describe(Describer& d) override;
  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

  // World point to screen pixels (origin bottom-left); z is the distance along the
  // view direction, negative behind the camera (x and y then come out mirrored).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // Screen pixels plus a distance along the view direction back to a world point.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // The viewport in pixels.
  Rect pixelRect() const;
  float aspect() const;

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;

  // The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  // The camera drawn last in the latest frame, or null before any frame.
  static Camera* current();
  // Enabled cameras in draw order.
  static std::vector<Camera*> allCameras();
  // Set by the frame's render pass.
  static void SetCurrent(Camera* c);
};

}  // namespace engine
