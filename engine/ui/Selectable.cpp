#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::DescribeSelectable(Describer& d) {
  d.Field("interactable", interactable);
  d.Field("targetGraphic", targetGraphic);
  d.Field("normalColor", normalColor);
  d.Field("highlightedColor", highlightedColor);
  d.Field("pressedColor", pressedColor);
  d.Field("disabledColor", disabledColor);
}

// Asked of every widget every frame: the object's activity and its groups are read in one
// walk up the hierarchy, as isActiveAndEnabled and CanvasGroup::InteractableOf would give them.
bool Selectable::IsInteractable() const {
  if (!interactable || !enabled()) return false;
  bool groupsAllow = true;
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    if (!o->activeSelf()) return false;
    if (groupsAllow)
      o->ForEachComponent<CanvasGroup>([&](CanvasGroup* c) { groupsAllow = groupsAllow && !(c->enabled() && !c->interactable); });
  }
  return groupsAllow;
}

void Selectable::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }
void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Selectable::OnDisable() {
  pressed_ = false;
  hovered_ = false;
}

void Selectable::UpdateTint() {
  Graphic* g = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
  if (!g) return;
  if (!IsInteractable())
    g->SetTint(disabledColor);
  else if (pressed_)
    g->SetTint(pressedColor);
  else if (hovered_)
    g->SetTint(highlightedColor);
  else
    g->SetTint(normalColor);
}

}  // namespace engine
