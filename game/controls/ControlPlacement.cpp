/*
 * Keeps a button at the place held in the settings store, with a flag string deciding whether that
 * place counts. Awake records the authored place before ApplyStored can move anything; Start and
 * each Update then run ApplyStored, which refreshes the cached settings through ReadStored and
 * either places the button or undoes an earlier placement. ControlDrag and ControlDrop reach the
 * same step through SetKey and GetKey, so both halves work from the store alone.
 */
#include "game/controls/ControlPlacement.h"

#include <algorithm>
#include <array>

#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/services/ScreenFacts.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Keys.h"

namespace game {
namespace {

constexpr int kControls = static_cast<int>(Keys::ControlNames.size());

// Controls count from 1 and the array from 0, so control 1 reads entry 0; control must lie in
// 1..kControls.
std::string_view Name(int control) { return Keys::ControlNames[static_cast<size_t>(control - 1)]; }

// Where a pivot may sit so that the span [lo, hi] around it stays within [min, max].
float Fit(float v, float lo, float hi, float min, float max) {
  // With a span of -50 to 50 in an area of 0 to 1000 the pivot may sit from 50 to 950, so 980
  // becomes 950. A span of -600 to 600 gives 600 and 400, crossed bounds that std::clamp does not
  // accept, so the midpoint 500 is used.
  const float from = min - lo, to = max - hi;
  return from > to ? (from + to) * 0.5f : std::clamp(v, from, to);
}

}  // namespace

const std::string& ControlPlacement::ClassName(int control, bool editor) {
  // Built once and kept for the program's life, so the c_str pointer that TypeName returns stays
  // valid.
  static const auto names = [] {
    std::array<std::array<std::string, 2>, kControls> n;
    for (int c = 1; c <= kControls; ++c) {
      n[c - 1][0] = std::string(Name(c)) + "_Drop";
      n[c - 1][1] = std::string(Name(c)) + "_Drag";
    }
    return n;
  }();
  return names[static_cast<size_t>(control - 1)][editor ? 1 : 0];
}

ControlPlacement::ControlPlacement(int control, bool editor)
    : control_(control),
      editor_(editor),
      flagKey_(Keys::CustomizedKey(control)),
      positionKeys_{Keys::ControlPositionKey(control, 'X'), Keys::ControlPositionKey(control, 'Y'),
                    Keys::ControlPositionKey(control, 'Z')} {}

const char* ControlPlacement::TypeName() const { return ClassName(control_, editor_).c_str(); }

void ControlPlacement::Describe(engine::Describer& d) {
  d.Field(Name(control_).data(), button);
  if (editor_)
    d.Op("SetKey", this, &ControlPlacement::ApplyStored);
  else
    d.Op("GetKey", this, &ControlPlacement::ApplyStored);
}

bool ControlPlacement::Customized(int control) {
  return engine::SettingsStore::Get().GetString(Keys::CustomizedKey(control)) == "true";
}

void ControlPlacement::ResetAll() {
  auto& store = engine::SettingsStore::Get();
  // Only the flags are cleared; the coordinates stay in the store but go unread while the flag is
  // not "true". A flag that is already empty is not written again.
  for (int c = 1; c <= kControls; ++c)
    if (!store.GetString(Keys::CustomizedKey(c)).empty()) store.SetString(Keys::CustomizedKey(c), "");
}

void ControlPlacement::PlaceInsideSafeArea(engine::GameObject& object, engine::Vector3 p) {
  if (auto* rt = object.GetComponent<engine::RectTransform>()) {
    const engine::Rect safe = engine::ScreenFacts::SafeArea();
    const engine::Rect r = rt->rect();
    const engine::Vector3 s = object.transform().lossyScale();
    p.x = Fit(p.x, r.x * s.x, (r.x + r.width) * s.x, safe.x, safe.x + safe.width);
    p.y = Fit(p.y, r.y * s.y, (r.y + r.height) * s.y, safe.y, safe.y + safe.height);
  }
  if (object.transform().position() != p) object.transform().SetPosition(p);
}

void ControlPlacement::Validate(engine::GameObject& g, std::vector<std::string>& errors) {
  for (ControlPlacement* half : g.GetComponents<ControlPlacement>())
    if (!half->button)
      errors.push_back(g.Path() + ": " + half->TypeName() + "." + std::string(Name(half->control_)) +
                       ": no button to place");
}

void ControlPlacement::Awake() { RememberAuthoredPlace(); }

void ControlPlacement::Start() { ApplyStored(); }

void ControlPlacement::Update() { ApplyStored(); }

// The keys are read again only after the store has changed: a few lookups saved a frame.
void ControlPlacement::ReadStored() {
  auto& store = engine::SettingsStore::Get();
  if (store.Revision() == readRevision_) return;
  readRevision_ = store.Revision();
  customized_ = store.GetString(flagKey_) == "true";
  if (customized_)
    storedPosition_ = {store.GetFloat(positionKeys_[0]), store.GetFloat(positionKeys_[1]), store.GetFloat(positionKeys_[2])};
}

void ControlPlacement::ApplyStored() {
  ReadStored();
  ButtonPosition = {0, 0, 0};
  if (!customized_) {
    // Only a reset turns a flag off again: then the button goes back where it was authored.
    if (placed_) RestoreAuthoredPlace();
    // Cleared so that the restore runs once; after that an uncustomized button is left alone here.
    placed_ = false;
    return;
  }
  if (!editor_ && engine::Log::DebugEnabled()) engine::Log::Debugf("{}: true", TypeName());
  ButtonPosition = {storedPosition_.x, storedPosition_.y, storedPosition_.z};
  engine::GameObject* b = button.get();
  if (!b) return;
  // Covers a button that was not yet set at Awake. It has to come before the move, or the stored
  // place would be recorded as the authored one.
  RememberAuthoredPlace();
  // The stored place is left as it is; only the shown place is kept on a smaller screen,
  // so the button returns to where it was dropped when the window grows again.
  PlaceInsideSafeArea(*b, {ButtonPosition[0], ButtonPosition[1], ButtonPosition[2]});
  placed_ = true;
}

void ControlPlacement::RememberAuthoredPlace() {
  engine::GameObject* b = button.get();
  // The first call that finds a button wins: later ones come while the button may already have
  // been moved.
  if (remembered_ || !b) return;
  if (auto* rt = b->GetComponent<engine::RectTransform>()) authoredAnchoredPosition_ = rt->anchoredPosition;
  authoredLocalPosition_ = b->transform().localPosition();
  remembered_ = true;
}

void ControlPlacement::RestoreAuthoredPlace() {
  engine::GameObject* b = button.get();
  if (!b || !remembered_) return;
  if (auto* rt = b->GetComponent<engine::RectTransform>())
    rt->anchoredPosition = authoredAnchoredPosition_;
  else
    b->transform().SetLocalPosition(authoredLocalPosition_);
}

}  // namespace game
