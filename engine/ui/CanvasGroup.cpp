/*
 * Combines the enabled groups on an object and its ancestors, walking up the parents on every call
 * with nothing cached.
 */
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
    o->ForEachComponent<CanvasGroup>([&](CanvasGroup* c) {
      // Clamped before multiplying, so nested alphas of 0.5 and 2 give 0.5, not 1.
      if (c->enabled()) a *= Mathf::Clamp01(c->alpha);
    });
  return a;
}

bool CanvasGroup::InteractableOf(const GameObject& g) {
  bool on = true;
  // Stops climbing once a group says no, since no ancestor can switch it back on.
  for (const GameObject* o = &g; o && on; o = o->parent())
    o->ForEachComponent<CanvasGroup>([&](CanvasGroup* c) { on = on && !(c->enabled() && !c->interactable); });
  return on;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject& g) {
  bool blocks = true;
  for (const GameObject* o = &g; o && blocks; o = o->parent())
    o->ForEachComponent<CanvasGroup>([&](CanvasGroup* c) { blocks = blocks && !(c->enabled() && !c->blocksRaycasts); });
  return blocks;
}

}  // namespace engine
