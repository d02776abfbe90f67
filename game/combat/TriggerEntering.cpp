#include "game/combat/TriggerEntering.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace game {

engine::Ref<TriggerEntering> TriggerEntering::instance;

void TriggerEntering::Describe(engine::Describer& d) {
  d.Field("Tag", Tag);
  d.Field("lifetime", lifetime);
}

void TriggerEntering::Start() { instance = this; }

// Removed `lifetime` after its first frame update; later frames would only set later removals.
void TriggerEntering::Update() {
  if (removalSet_) return;
  removalSet_ = true;
  engine::Destroy(&gameObject(), lifetime);
}

void TriggerEntering::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag() == Tag) engine::Log::Info(Tag);
}

}  // namespace game
