/*
 * Registers the fields common to damage dealers; Damage::Describe calls this before adding its
 * own.
 */
#include "game/combat/DamageBase.h"

namespace game {

void DamageBase::Describe(engine::Describer& d) {
  d.Field("Effect", Effect);
  d.Field("LifeTimeEffect", LifeTimeEffect);
  d.Field("Owner", Owner);
  d.Field("Damage", Damage);
  d.Field("TargetTag", TargetTag);
}

}  // namespace game
