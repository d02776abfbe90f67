/*
 * Keeps two flags, focus and background, and tells listening components when either one changes. A
 * setter drops a repeated value, stores the new one and only then calls Tell, so a listener that
 * asks HasFocus or InBackground gets the new state.
 */
#include "engine/services/AppNotices.h"

#include <vector>

#include "engine/core/World.h"

namespace engine::AppNotices {
namespace {

bool focus = true;
bool background = false;

// Gathered first: a listener may switch objects on or off while it is told.
template <class F>
void Tell(F&& tell) {
  std::vector<Ref<Component>> listeners;
  World::Get().VisitActive([&](GameObject& g) {
    for (auto& c : g.components())
      if (c->enabled() && dynamic_cast<AppStateListener*>(c.get())) listeners.emplace_back(c.get());
    return true;
  });
  // Each reference is looked up again, since an earlier listener may have destroyed or disabled
  // this component.
  for (auto& ref : listeners)
    if (Component* c = ref.get(); c && c->isActiveAndEnabled()) tell(*dynamic_cast<AppStateListener*>(c));
}

}  // namespace

bool HasFocus() { return focus; }
bool InBackground() { return background; }

void SetFocus(bool hasFocus) {
  if (hasFocus == focus) return;
  focus = hasFocus;
  Tell([&](AppStateListener& l) { l.OnApplicationFocus(hasFocus); });
}

void SetBackground(bool inBackground) {
  if (inBackground == background) return;
  background = inBackground;
  Tell([&](AppStateListener& l) { l.OnApplicationPause(inBackground); });
}

void Reset() {
  focus = true;
  background = false;
}

}  // namespace engine::AppNotices
