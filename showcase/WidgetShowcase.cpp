/*
 * Hands the showcase's six component types to the engine's registry in one call; a further
 * component type for the scene needs its own line here as well as its include.
 */
#include "showcase/WidgetShowcase.h"

#include "showcase/ClickCounter.h"
#include "showcase/DragChip.h"
#include "showcase/GuiBadge.h"
#include "showcase/InputReadout.h"
#include "showcase/PanelSwitcher.h"
#include "showcase/VolumeControl.h"
#include "engine/core/Registry.h"

namespace showcase {

void RegisterWidgetShowcase() {
  engine::RegisterComponent<PanelSwitcher>();
  engine::RegisterComponent<InputReadout>();
  engine::RegisterComponent<VolumeControl>();
  engine::RegisterComponent<DragChip>();
  engine::RegisterComponent<ClickCounter>();
  engine::RegisterComponent<GuiBadge>();
}

}  // namespace showcase
