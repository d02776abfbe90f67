/*
 * Keeps one shared list of markers, joined in OnEnable and left in OnDisable, OnDestroy or
 * RemoveMarker.
 */
#include "game/hud/MinimapMarker.h"

#include <algorithm>

namespace game {

namespace {
std::vector<engine::Ref<MinimapMarker>>& List() {
  static std::vector<engine::Ref<MinimapMarker>> markers;
  return markers;
}
}  // namespace

// Returns the shared list itself, purged of empty handles first. Do not enable, disable or remove
// markers while looping over it, as that changes the vector underneath.
const std::vector<engine::Ref<MinimapMarker>>& MinimapMarker::Markers() {
  auto& list = List();
  std::erase_if(list, [](const engine::Ref<MinimapMarker>& m) { return !m; });
  return list;
}

void MinimapMarker::Describe(engine::Describer& d) {
  d.Field("Icon", Icon);
  d.Field("IconColor", IconColor);
  d.Field("IconSize", IconSize);
  d.Field("RotateWithObject", RotateWithObject);
  d.Op("RemoveMarker", this, &MinimapMarker::RemoveMarker);
}

void MinimapMarker::OnEnable() {
  if (removed_) return;
  auto& list = List();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
}

void MinimapMarker::OnDisable() { Unlist(); }
void MinimapMarker::OnDestroy() { Unlist(); }

void MinimapMarker::RemoveMarker() {
  // Set for good: a later OnEnable sees it and does not list the marker again.
  removed_ = true;
  Unlist();
}

void MinimapMarker::Unlist() {
  std::erase_if(List(), [this](const engine::Ref<MinimapMarker>& m) { return !m || m.get() == this; });
}

}  // namespace game
