/*
 * Click, Add and Reset all end in Show, so the label follows the count.
 */
#include "showcase/ClickCounter.h"

#include <string>

#include "engine/ui/Text.h"

namespace showcase {

void ClickCounter::Describe(engine::Describer& d) {
  d.Field("label", label);
  d.Field("clicks", clicks);
  d.Op("Click", this, &ClickCounter::Click);
  d.Op("Add", this, &ClickCounter::Add);
  d.Op("Reset", this, &ClickCounter::Reset);
}

void ClickCounter::Click() { Add(1); }

void ClickCounter::Add(int n) {
  clicks += n;
  Show();
}

void ClickCounter::Reset() {
  clicks = 0;
  Show();
}

void ClickCounter::Show() {
  if (!label) return;
  // Zero has its own wording and 1 takes the singular: 1 gives "Clicked 1 time", 2 gives "Clicked
  // 2 times".
  label->text = clicks == 0 ? "Not clicked yet" : "Clicked " + std::to_string(clicks) + (clicks == 1 ? " time" : " times");
}

}  // namespace showcase
