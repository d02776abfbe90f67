#include "engine/ui/CanvasGroup.h"

namespace engine {

void CanvasGroup::Describe(Describer& d) {
  d.Field("alpha", alpha);
  d.Field("interactable", interactable);
  d.Field("blocksRaycasts", blocksRaycasts);
}

float CanvasGroup::AlphaOf(const GameObject& g) {
  float a = 1;
  for (const GameObject* o = &g; o; o = o->parent())
    for (CanvasGroup* c : o->GetComponents<CanvasGroup>())
      if (c->enabled()) a *= Mathf::Clamp01(c->alpha);
  return a;
}

bool CanvasGroup::InteractableOf(const GameObject& g) {
  for (const GameObject* o = &g; o; o = o->parent())
    for (CanvasGroup* c : o->GetComponents<CanvasGroup>())
      if (c->enabled() && !c->interactable) return false;
  return true;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject& g) {
  for (const GameObject* o = &g; o; o = o->parent())
    for (CanvasGroup* c : o->GetComponents<CanvasGroup>())
      if (c->enabled() && !c->blocksRaycasts) return false;
  return true;
}

}  // namespace engine
