/*
 * Registers the six widget demo components with the engine in one call. Their headers are included
 * here alone, so a caller needs only the function and none of the component types.
 */
#include "app/vornal/WidgetShowcase.h"

#include "app/vornal/ClickCounter.h"
#include "app/vornal/DragChip.h"
#include "app/vornal/GuiBadge.h"
#include "app/vornal/InputReadout.h"
#include "app/vornal/PanelSwitcher.h"
#include "app/vornal/VolumeControl.h"
#include "engine/core/Registry.h"

namespace app {

void RegisterWidgetShowcase() {
  engine::RegisterComponent<PanelSwitcher>();
  engine::RegisterComponent<InputReadout>();
  engine::RegisterComponent<VolumeControl>();
  engine::RegisterComponent<DragChip>();
  engine::RegisterComponent<ClickCounter>();
  engine::RegisterComponent<GuiBadge>();
}

}  // namespace app
