#pragma once
// A widget's rectangle: anchors (fractions of the parent's rectangle), pivot (a
// fraction of its own), size and position, all in its canvas's units. The object's
// Transform carries the result: its world position is the pivot in screen pixels
// with the origin at the bottom-left, so game code may read or move it there too.
#include <array>
#include <bit>
#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

class RectTransform : public Component {
  VORNAL_COMPONENT(RectTransform)
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};  // size beyond the anchors' span
  Vector2 anchoredPosition;     // pivot from the anchors' reference point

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
    const Inputs& g = given_;
    const Vector3 local = transform().localPosition();
    return givenKnown_ &&
           ((Bits(g.anchorMin) ^ Bits(anchorMin)) | (Bits(g.anchorMax) ^ Bits(anchorMax)) | (Bits(g.pivot) ^ Bits(pivot)) |
            (Bits(g.sizeDelta) ^ Bits(sizeDelta)) | (Bits(g.anchoredPosition) ^ Bits(anchoredPosition)) |
            (Bits({g.parent.x, g.parent.y}) ^ Bits({parentRect.x, parentRect.y})) |
            (Bits({g.parent.width, g.parent.height}) ^ Bits({parentRect.width, parentRect.height})) |
            (Bits({local.x, local.y}) ^ Bits({written_.x, written_.y}))) == 0 &&
           std::bit_cast<std::uint32_t>(local.z) == std::bit_cast<std::uint32_t>(written_.z);
  }
  // The canvas sets its own rectangle directly.
  void SetCanvasRect(Vector2 size);

 private:
  Rect rect_;
  Vector3 written_;  // the local position the last layout wrote
  bool laidOut_ = false;
  // What the last layout was given; the same again, bit for bit, lays out the same.
  struct Inputs {
    Rect parent;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  };
  Inputs given_;
  bool givenKnown_ = false;
  // A pair of floats as one number, bit for bit: a -0 where a 0 was is laid out again.
  static std::uint64_t Bits(Vector2 v) { return std::bit_cast<std::uint64_t>(v); }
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

}  // namespace engine
