/*
 * Gives drawing widgets their rectangle lookup and shared described fields; the tint is not
 * described.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::DescribeGraphic(Describer& d) {
  d.Field("color", color);
  d.Field("raycastTarget", raycastTarget);
}

}  // namespace engine
