#pragma once
// Base of every widget that draws (images, texts). Graphics are drawn in hierarchy
// order, so a later one lies on top, and the topmost under the pointer with
// raycastTarget set takes the pointer.
#include "engine/core/Object.h"

namespace engine {

class RectTransform;
class UiDrawList;

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // Multiplies the colour at draw time: selectable states, canvas group fades.
  void SetTint(const Color& tint) { tint_ = tint; }
  Color tint() const { return tint_; }
  // Draws itself into the list, in screen pixels; `alpha` comes from enclosing groups.
  virtual void Draw(UiDrawList& list, float alpha) = 0;

 protected:
  void DescribeGraphic(Describer& d);

 private:
  Color tint_ = Color::white();
};

}  // namespace engine
