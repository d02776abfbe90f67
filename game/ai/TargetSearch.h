#pragma once
// The tag search shared by pilots and gunners: every live object of each tag in turn,
// with a nearest-distance bound that starts afresh for every tag.
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace game::ai {

inline constexpr float kFarAway = 2147483648.0f;  // 2^31, the bound each tag's search starts from

// Empty, destroyed, or going at the end of this frame.
inline bool Gone(const engine::Ref<engine::GameObject>& o) { return !o || o->destroyPending(); }

// visit(object, nearest) for each tagged object; a tag with no objects is skipped.
template <class Visit>
void VisitTagged(const std::vector<std::string>& tags, Visit&& visit) {
  for (const std::string& tag : tags) {
    std::vector<engine::GameObject*> found = engine::FindGameObjectsWithTag(tag);
    float nearest = kFarAway;
    for (engine::GameObject* o : found)
      if (!o->destroyPending()) visit(*o, nearest);
  }
}

}  // namespace game::ai
