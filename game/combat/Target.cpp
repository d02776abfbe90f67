/*
 * Destroys a ground target in two steps: a touch by a bullet only sets health to zero, and the
 * next Update sees that and runs Destroyed once. Destroyed settles the level's bookkeeping, starts
 * the sound and explosion and schedules the removal.
 */
#include "game/combat/Target.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/combat/KillBookkeeping.h"
#include "game/core/Tags.h"
#include "game/level/GameManager.h"

namespace game {

engine::Ref<Target> Target::instance;

void Target::Describe(engine::Describer& d) {
  d.Field("health", health);
  d.Field("Explosion", Explosion);
  d.Field("Death", Death);
  d.Field("BlastSound", BlastSound);
  d.Field("IsPlayer", IsPlayer);
}

void Target::Start() {
  instance = this;
  // The source on the referenced object is the one played.
  if (BlastSound) BlastSound = BlastSound->gameObject().GetComponent<engine::AudioSource>();
}

// Solid and trigger contacts both end in Touched, so a bullet's collider may be of either kind.
void Target::OnCollisionEnter(const engine::Collision& collision) {
  if (engine::GameObject* other = collision.gameObject.get()) Touched(*other);
}

void Target::OnTriggerEnter(engine::Collider& other) { Touched(other.gameObject()); }

void Target::Touched(const engine::GameObject& other) {
  if (!other.CompareTag(Tags::Bullet)) return;
  engine::Log::Info("Agya");
  // Whatever the bullet's damage, one touch is enough; Update does the rest.
  health = 0.0f;
}

// Checked once a frame, so however many bullets touched it in the frame, it dies once.
void Target::Update() {
  if (!Death && health <= 0.0f) Destroyed();
}

void Target::Destroyed() {
  if (IsPlayer) {
    if (GameManager* gm = GameManager::instance.get())
      gm->GameOver();
    else
      SkippedCall("GameManager");
  } else {
    CountKill(gameObject());
  }
  // Paid in both cases, also when the target stands for the player.
  PayForKill();
  // The object lives on for kRemovalDelay, 0.1 s, with health still at zero; this flag keeps
  // Update from paying and counting again in those frames.
  Death = true;
  if (BlastSound)
    BlastSound->Play();
  else
    engine::Log::Infof("{}: no blast sound to play", gameObject().Path());
  if (Explosion) {
    engine::GameObject* fx = engine::Instantiate(Explosion, transform().position(), transform().rotation());
    if (fx) engine::Destroy(fx, kExplosionLife);
  }
  engine::Destroy(&gameObject(), kRemovalDelay);
}

}  // namespace game
