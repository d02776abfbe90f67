/*
 * Turns a drag into a stored place: it moves this object to the pointer and records the button's
 * position, which ApplyStored later reads back.
 */
#include "game/controls/ControlDrag.h"

#include "engine/input/Input.h"
#include "engine/prefs/SettingsStore.h"
#include "game/core/Keys.h"

namespace game {

void ControlDrag::OnDrag(const engine::PointerEventData&) {
  PlaceInsideSafeArea(gameObject(), engine::Input::mousePosition());
  auto& store = engine::SettingsStore::Get();
  // ApplyStored ignores the coordinates unless this flag holds exactly "true".
  store.SetString(Keys::CustomizedKey(control()), "true");
  engine::GameObject* b = button.get();
  if (!b) return;
  const engine::Vector3 p = b->transform().position();
  store.SetFloat(Keys::ControlPositionKey(control(), 'X'), p.x);
  store.SetFloat(Keys::ControlPositionKey(control(), 'Y'), p.y);
  store.SetFloat(Keys::ControlPositionKey(control(), 'Z'), p.z);
}

void ControlDrag::SetKey() { ApplyStored(); }

}  // namespace game
