/*
 * Rewrites a label in each Update from the current input values, and keeps no input state of its
 * own.
 */
#include "showcase/InputReadout.h"

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace showcase {

void InputReadout::Describe(engine::Describer& d) { d.Field("label", label); }

void InputReadout::Update() {
  if (!label) return;
  using engine::Input::GetAxis;
  engine::Vector3 p = engine::Input::mousePosition(), a = engine::Input::acceleration();
  // The + flag prints the sign of positive values too, so 0.5 reads +0.50 and -0.5 reads -0.50.
  label->text = fmt::format("Mouse X {:+.2f}   Mouse Y {:+.2f}   Fire1 {}\nPointer ({:.0f}, {:.0f})   Tilt ({:+.2f}, {:+.2f}, {:+.2f})",
                            GetAxis("Mouse X"), GetAxis("Mouse Y"), engine::Input::GetButton("Fire1") ? "held" : "up",
                            p.x, p.y, a.x, a.y, a.z);
}

}  // namespace showcase
