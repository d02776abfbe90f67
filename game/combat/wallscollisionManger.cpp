#include "game/combat/wallscollisionManger.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Tags.h"
#include "game/flight/FlightSystem.h"
#include "game/level/LevelManager.h"

namespace game {

void wallscollisionManger::Describe(engine::Describer& d) { d.Field("resetPos", resetPos); }

int wallscollisionManger::PickResetPoint() const {
  int n = static_cast<int>(resetPos.size());
  if (n == 0) return -1;
  return engine::Random::Range(0, n - 1);  // an empty range gives 0: one point is used
}

void wallscollisionManger::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject.get();
  if (!other || !other->CompareTag(Tags::Player)) return;
  int i = PickResetPoint();
  engine::GameObject* point = i >= 0 ? resetPos[i].get() : nullptr;
  if (!point) {
    engine::Log::Infof("{}: no reset point to send the jet to", gameObject().Path());
    return;
  }
  LevelManager* level = LevelManager::_instance.get();
  engine::GameObject* jet = level ? level->Player.get() : nullptr;
  if (!jet) {
    engine::Log::Info("wall: no player's jet to reset");
    return;
  }
  engine::Vector3 p = point->transform().position();
  engine::Quaternion q = point->transform().rotation();
  jet->transform().SetPositionAndRotation(p, q);
  if (auto* body = jet->GetComponent<engine::Rigidbody>()) {
    body->SetPosition(p);
    body->SetRotation(q);
  }
  // The flight model steers towards its commanded attitude: it must face the new way too,
  // or the jet turns straight back into the wall.
  if (auto* flight = jet->GetComponent<FlightSystem>()) flight->SetCommandedAttitude(q);
}

}  // namespace game
