#pragma once
// Fades a whole panel and switches its widgets' response on or off together.
#include "engine/core/Object.h"

namespace engine {

class CanvasGroup : public Component {
  VORNAL_COMPONENT(CanvasGroup)
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;  // false: the pointer passes through the whole panel

  void Describe(Describer& d) override;

  // Products over the object and its ancestors.
  static float AlphaOf(const GameObject& g);
  static bool InteractableOf(const GameObject& g);
  static bool BlocksRaycastsOf(const GameObject& g);
};

}  // namespace engine
