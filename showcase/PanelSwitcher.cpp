/*
 * Uses one index for both lists: Show stores it, switches the panels and colours the tabs, and
 * Start replays the stored index to bring the scene in line.
 */
#include "showcase/PanelSwitcher.h"

#include "engine/ui/Image.h"

namespace showcase {

void PanelSwitcher::Describe(engine::Describer& d) {
  d.Field("panels", panels);
  d.Field("tabs", tabs);
  d.Field("activeColor", activeColor);
  d.Field("idleColor", idleColor);
  d.Field("current", current);
  d.Op("Show", this, &PanelSwitcher::Show);
}

void PanelSwitcher::Start() { Show(current); }

void PanelSwitcher::Show(int index) {
  current = index;
  // Hide first, so only one panel is ever shown.
  for (std::size_t i = 0; i < panels.size(); ++i)
    if (panels[i] && static_cast<int>(i) != index) panels[i]->SetActive(false);
  // An index out of range, such as -1, leaves the panels hidden and the tabs idle, though current
  // still takes it.
  if (index >= 0 && index < static_cast<int>(panels.size()) && panels[index]) panels[index]->SetActive(true);
  for (std::size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i]) tabs[i]->color = static_cast<int>(i) == index ? activeColor : idleColor;
}

}  // namespace showcase
