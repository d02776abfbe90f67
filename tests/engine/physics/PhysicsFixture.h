#pragma once
// Small scenes for the physics tests: a world with the physics system, and a
// component that writes down every contact it is told about.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace physicstest {

using namespace engine;

class Recorder : public Component {
  VORNAL_COMPONENT(Recorder)
 public:
  int enters = 0, stays = 0, exits = 0;
  int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
  std::vector<Ref<GameObject>> hitObjects;
  Collision first;
  std::function<void(Recorder&)> onEnter;  // runs inside OnCollisionEnter and OnTriggerEnter
  int* tally = nullptr;                    // counts every call, and outlives the recorder

  void OnCollisionEnter(const Collision& c) override {
    Count();
    if (!enters++) first = c;
    hitObjects.push_back(c.gameObject);
    if (onEnter) onEnter(*this);
  }
  void OnCollisionStay(const Collision&) override { ++stays, Count(); }
  void OnCollisionExit(const Collision&) override { ++exits, Count(); }
  void OnTriggerEnter(Collider& other) override {
    Count();
    ++triggerEnters;
    hitObjects.emplace_back(&other.gameObject());
    if (onEnter) onEnter(*this);
  }
  void OnTriggerStay(Collider&) override { ++triggerStays, Count(); }
  void OnTriggerExit(Collider&) override { ++triggerExits, Count(); }
  void Count() {
    if (tally) ++*tally;
  }
  int calls() const { return enters + stays + exits + triggerEnters + triggerStays + triggerExits; }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Clear();
    Time::Reset();
    RegisterPhysics();
  }
  void TearDown() override {
    World::Get().Clear();
    UnregisterPhysics();
    Time::Reset();
  }

  // One frame of one fixed step each.
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Engine::RunFrame(Time::fixedDeltaTime);
  }

  static GameObject* Object(const std::string& name, const Vector3& position, GameObject* parent = nullptr) {
    GameObject* g = World::Get().CreateObject(name, parent);
    g->transform().SetPosition(position);
    return g;
  }
  static BoxCollider* AddBox(GameObject* g, const Vector3& size, bool trigger = false) {
    auto* b = g->AddComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return b;
  }
  static SphereCollider* AddSphere(GameObject* g, float radius, bool trigger = false) {
    auto* s = g->AddComponent<SphereCollider>();
    s->radius = radius;
    s->isTrigger = trigger;
    return s;
  }
  static Rigidbody* AddBody(GameObject* g, float mass = 1.0f, bool gravity = true) {
    auto* rb = g->AddComponent<Rigidbody>();
    rb->mass = mass;
    rb->useGravity = gravity;
    return rb;
  }
  // A small continuous shot without gravity, flying at `velocity`, that logs its contacts.
  static Recorder* Shot(const Vector3& position, const Vector3& velocity, float radius = 0.05f) {
    GameObject* g = Object("Shot", position);
    AddSphere(g, radius);
    Rigidbody* rb = AddBody(g, 0.05f, false);
    rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
    rb->SetVelocity(velocity);
    return g->AddComponent<Recorder>();
  }
  // A square grid of n x n heights, `cell` apart, height(x, z) at grid point (x, z).
  static std::shared_ptr<HeightField> Grid(int n, float cell, const std::function<float(int x, int z)>& height) {
    auto field = std::make_shared<HeightField>();
    field->width = field->depth = n;
    field->cellSize = cell;
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x) field->heights.push_back(height(x, z));
    return field;
  }
  // Static ground on the grid, its corner sample at `corner`.
  static GameObject* Land(const std::string& name, const Vector3& corner, std::shared_ptr<const HeightField> field) {
    GameObject* g = Object(name, corner);
    g->AddComponent<TerrainCollider>()->SetHeightField(std::move(field));
    return g;
  }
  // A static ground box whose top is at y = 0.
  static GameObject* Ground(float size = 40.0f) {
    GameObject* g = Object("Ground", {0, -0.5f, 0});
    AddBox(g, {size, 1, size});
    return g;
  }
};

}  // namespace physicstest
