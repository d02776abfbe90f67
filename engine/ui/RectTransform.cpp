/*
 * Computes a widget's rectangle from its anchors, pivot, size and position, and stores the pivot's
 * place in the object's Transform. Layout runs from the parent's rectangle and remembers its
 * inputs and result, so a repeat with nothing changed returns at once. Writes to the five layout
 * fields reach FieldWritten, which stamps the transform as moved. The screen queries use the
 * rectangle of the last layout together with the current transform.
 */
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

RectTransform::RectTransform() {
  // Each field needs its owner to report writes; copies of a field have none and stay silent.
  for (LayoutVector* field : {&anchorMin, &anchorMax, &pivot, &sizeDelta, &anchoredPosition}) field->owner_ = this;
}

void RectTransform::FieldWritten() {
  // Fields can be written before the component sits on an object, when there is no transform to
  // stamp.
  if (attached()) transform().StampMoved();
}

void RectTransform::Describe(Describer& d) {
  // The describer gets a plain reference whose writes go unseen, so Unwatched reports a change up
  // front, even if none follows.
  d.Field("anchorMin", anchorMin.Unwatched());
  d.Field("anchorMax", anchorMax.Unwatched());
  d.Field("pivot", pivot.Unwatched());
  d.Field("sizeDelta", sizeDelta.Unwatched());
  d.Field("anchoredPosition", anchoredPosition.Unwatched());
}

void RectTransform::Layout(const Rect& parentRect) {
  // Laid out every frame, mostly unchanged: the same inputs and an object left where the
  // last layout put it give the same rectangle and place again.
  if (LaidOutFor(parentRect)) return;
  Transform& t = transform();
  // Read before anything is written, since its difference from written_ reveals a move by game
  // code. The first layout has nothing to compare with and replaces x and y.
  Vector3 local = t.localPosition();

  Vector2 parentMin(parentRect.x, parentRect.y), parentSize(parentRect.width, parentRect.height);
  Vector2 lo = parentMin + Mul(anchorMin, parentSize);
  Vector2 hi = parentMin + Mul(anchorMax, parentSize);
  // With a parent 200 wide starting at -100, anchors 0 and 1 and a sizeDelta of -20, lo is -100,
  // hi is 100 and the size is 180. A pivot of 0.5 then puts the rectangle's left edge at -90 from
  // the pivot.
  Vector2 size = hi - lo + sizeDelta;
  rect_ = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);

  // Game code moved the object since the last layout: keep that as the new position.
  if (laidOut_ && (local.x != written_.x || local.y != written_.y))
    anchoredPosition += Vector2(local.x - written_.x, local.y - written_.y);
  Vector2 p = lo + Mul(hi - lo, pivot) + anchoredPosition;
  Vector3 next(p.x, p.y, local.z);
  if (next != local) t.SetLocalPosition(next);
  written_ = next;
  laidOut_ = true;
  // Taken after anchoredPosition has absorbed any move; the older value would make the next
  // LaidOutFor fail.
  given_ = {parentRect, {anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition}};
  givenKnown_ = true;
}

void RectTransform::SetCanvasRect(Vector2 size) {
  pivot = {0.5f, 0.5f};
  anchorMin = anchorMax = {0.5f, 0.5f};
  sizeDelta = size;
  anchoredPosition = {};
  rect_ = Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y);
  // Adopts the object's present place without moving it, so a later Layout does not mistake it for
  // a move by game code.
  written_ = transform().localPosition();
  laidOut_ = true;
  givenKnown_ = false;
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
  const Transform& t = transform();
  auto at = [&](float x, float y) {
    Vector3 w = t.TransformPoint({x, y, 0});
    return Vector2(w.x, w.y);
  };
  float x0 = rect_.x, y0 = rect_.y, x1 = rect_.x + rect_.width, y1 = rect_.y + rect_.height;
  return {at(x0, y0), at(x0, y1), at(x1, y1), at(x1, y0)};
}

Vector2 RectTransform::screenSize() const {
  Vector3 s = transform().lossyScale();
  return {rect_.width * s.x, rect_.height * s.y};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
  Vector3 l = transform().InverseTransformPoint({screenPoint.x, screenPoint.y, transform().position().z});
  return {l.x, l.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  Containment& last = lastContainment_;
  std::uint64_t stamp = transform().changeStamp();
  // The stamp covers the transforms, but the rectangle can change without them, so it is compared
  // as well.
  if (last.known && last.stamp == stamp && last.point == screenPoint && last.rect == rect_) return last.inside;
  bool inside = false;
  // Scaled to nothing (a panel about to scale in) it covers no point; the inverse
  // mapping would put every point on the pivot.
  Vector3 s = transform().lossyScale();
  if (s.x != 0 && s.y != 0) {
    Vector2 l = ScreenToLocal(screenPoint);
    // All four edges count as inside, so a point on a shared edge belongs to both neighbours.
    inside = l.x >= rect_.x && l.x <= rect_.x + rect_.width && l.y >= rect_.y && l.y <= rect_.y + rect_.height;
  }
  last = {true, inside, stamp, screenPoint, rect_};
  return inside;
}

Vector2 RectTransform::position() const {
  Vector3 p = transform().position();
  return {p.x, p.y};
}

void RectTransform::SetPosition(Vector2 screenPixels) {
  // Depth is kept. If the widget has been laid out before, the next Layout adds the move to
  // anchoredPosition, so it lasts.
  transform().SetPosition({screenPixels.x, screenPixels.y, transform().position().z});
}

void RectTransform::Stretch(Vector2 min, Vector2 max) {
  anchorMin = min;
  anchorMax = max;
  // With no extra size or offset the rectangle equals the anchors' span, whatever the pivot. It
  // shows in rect() after the next Layout.
  sizeDelta = {};
  anchoredPosition = {};
}

}  // namespace engine
