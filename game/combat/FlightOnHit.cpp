/*
 * Turns a collision into damage to the object this sits on. OnCollisionEnter compares the other
 * object's tag with the Tag list, and on a match plays a sound and sends "ApplyDamage" to its own
 * object.
 */
#include "game/combat/FlightOnHit.h"

#include "game/combat/DamagePackage.h"
#include "game/combat/OneShot.h"

namespace game {

engine::Ref<FlightOnHit> FlightOnHit::instance;

void FlightOnHit::Describe(engine::Describer& d) {
  d.Field("Tag", Tag);
  d.Field("AirportTag", AirportTag);
  d.Field("Damage", Damage);
  d.Field("SoundOnHit", SoundOnHit, "sound");
  d.Field("hit", hit);
  d.Op("destMe", this, &FlightOnHit::destMe);
}

void FlightOnHit::Start() { instance = this; }

void FlightOnHit::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject.get();
  if (!other) return;
  hit = false;
  // The runway wins even when it is listed among the hurting tags.
  for (const std::string& t : Tag) {
    if (other->tag() == t) hit = true;
    // Tested in each pass, after the match: with Tag {"Scene", "Airport"} and a runway touched,
    // the second pass sets hit and this line clears it again.
    if (other->tag() == AirportTag) hit = false;
  }
  if (!hit) return;
  PlayOneOf(SoundOnHit, transform().position());
  // The thing crashed into travels as the package's Owner.
  gameObject().SendMessage("ApplyDamage", DamagePackage{Damage, other});
}

}  // namespace game
