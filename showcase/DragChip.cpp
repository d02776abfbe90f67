/*
 * Moves a widget with the pointer and reports its position on the label at each stage of the drag.
 */
#include "showcase/DragChip.h"

#include <fmt/format.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace showcase {

void DragChip::Describe(engine::Describer& d) { d.Field("label", label); }

void DragChip::OnBeginDrag(const engine::PointerEventData& e) {
  // Keeps the chip from jumping to the pointer: grabbed at (110, 60) while at (100, 50), the
  // offset is (10, 10), and a pointer at (210, 60) puts it at (200, 50).
  if (auto* rt = GetComponent<engine::RectTransform>()) grab_ = e.position - rt->position();
  Tell("Dragging");
}

void DragChip::OnDrag(const engine::PointerEventData& e) {
  if (auto* rt = GetComponent<engine::RectTransform>()) rt->SetPosition(e.position - grab_);
  Tell("Dragging");
}

void DragChip::OnEndDrag(const engine::PointerEventData&) { Tell("Dropped"); }

void DragChip::Tell(const char* what) {
  auto* rt = GetComponent<engine::RectTransform>();
  if (!label || !rt) return;
  engine::Vector2 p = rt->position();
  label->text = fmt::format("{} at ({:.0f}, {:.0f})", what, p.x, p.y);
}

}  // namespace showcase
