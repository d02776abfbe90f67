#pragma once
// A widget's rectangle: anchors (fractions of the parent's rectangle), pivot (a
// fraction of its own), size and position, all in its canvas's units. The object's
// Transform carries the result: its world position is the pivot in screen pixels
// with the origin at the bottom-left, so game code may read or move it there too.
#include <array>
#include <cstdint>
#include <cstring>

#include "engine/core/Object.h"

namespace engine {

class RectTransform;

// One of a widget's layout inputs. It reads as a Vector2; a write that changes it, bit for
// bit, tells its canvas, which otherwise leaves its widgets alone while nothing under it
// moves. Write it whole: a write through `.x` or a Vector2& goes unseen.
class LayoutVector : public Vector2 {
 public:
  constexpr LayoutVector(float x, float y) : Vector2(x, y) {}
  constexpr LayoutVector(Vector2 v = {}) : Vector2(v) {}
  LayoutVector(const LayoutVector& o) : Vector2(o) {}  // a copy belongs to no widget
  LayoutVector& operator=(const LayoutVector& v) {
    if (std::memcmp(static_cast<Vector2*>(this), static_cast<const Vector2*>(&v), sizeof(Vector2)) != 0) {
      Vector2::operator=(v);
      Written();
    }
    return *this;
  }
  LayoutVector& operator+=(Vector2 d) { return *this = *this + d; }
  LayoutVector& operator-=(Vector2 d) { return *this = *this - d; }
  // For readers that write through a reference (a scene being loaded or copied).
  Vector2& Unwatched() {
    Written();
    return *this;
  }

 private:
  friend class RectTransform;
  void Written();
  RectTransform* owner_ = nullptr;
};

class RectTransform : public Component {
  VORNAL_COMPONENT(RectTransform)
 public:
  RectTransform();
  LayoutVector anchorMin{0.5f, 0.5f};
  LayoutVector anchorMax{0.5f, 0.5f};
  LayoutVector pivot{0.5f, 0.5f};
  LayoutVector sizeDelta{100, 100};  // size beyond the anchors' span
  LayoutVector anchoredPosition;     // pivot from the anchors' reference point

  void Describe(Describer& d) override;

  // Own rectangle relative to the pivot, in canvas units (y up), as of the last layout.
  Rect rect() const { return rect_; }
  // Corners in screen pixels, origin bottom-left: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector2, 4> GetWorldCorners() const;
  // Size on screen in pixels (scale included, rotation ignored).
  Vector2 screenSize() const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;
  // Screen point (pixels, bottom-left) to this rectangle's own space (relative to the pivot).
  Vector2 ScreenToLocal(Vector2 screenPoint) const;

  // The pivot in screen pixels, origin bottom-left.
  Vector2 position() const;
  void SetPosition(Vector2 screenPixels);
  // Sets anchors at once, e.g. stretch to the parent's full rectangle.
  void Stretch(Vector2 min = {0, 0}, Vector2 max = {1, 1});

  // Lays this rectangle out inside its parent's (relative to the parent's pivot).
  void Layout(const Rect& parentRect);
  // True when the last layout was given these inputs and the object stands where it put
  // it: laying out again would change nothing. Here, not in the source: asked of every
  // widget every frame.
  bool LaidOutFor(const Rect& parentRect) const {
    static_assert(sizeof(Rect) == 4 * sizeof(float) && sizeof(Vector3) == 3 * sizeof(float));
    const Vector3 local = transform().localPosition();
    // Compared as bytes, so a -0 where a 0 was is laid out again.
    auto same = [](const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n) == 0; };
    const Fields& g = given_.fields;
    return givenKnown_ && same(&anchorMin, &g.anchorMin, sizeof(Vector2)) && same(&anchorMax, &g.anchorMax, sizeof(Vector2)) &&
           same(&pivot, &g.pivot, sizeof(Vector2)) && same(&sizeDelta, &g.sizeDelta, sizeof(Vector2)) &&
           same(&anchoredPosition, &g.anchoredPosition, sizeof(Vector2)) && same(&parentRect, &given_.parent, sizeof(Rect)) &&
           same(&local, &written_, sizeof(Vector3));
  }
  // The canvas sets its own rectangle directly.
  void SetCanvasRect(Vector2 size);

 private:
  Rect rect_;
  Vector3 written_;  // the local position the last layout wrote
  bool laidOut_ = false;
  // What the last layout was given; the same again, bit for bit, lays out the same.
  struct Fields {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  };
  friend class LayoutVector;
  // One of the five was written: the transforms up to the canvas hear of it as of a move.
  void FieldWritten();
  struct Inputs {
    Rect parent;
    Fields fields;
  };
  Inputs given_;
  bool givenKnown_ = false;
  // The last containment answer: the pointer mostly rests while the widgets stand still,
  // and the answer holds while neither the point, the rectangle nor any transform up
  // the chain has changed.
  struct Containment {
    bool known = false;
    bool inside = false;
    std::uint64_t stamp = 0;
    Vector2 point;
    Rect rect;
  };
  mutable Containment lastContainment_;
};

inline void LayoutVector::Written() {
  if (owner_) owner_->FieldWritten();
}

}  // namespace engine
