#!/usr/bin/env python3
# Writes content/scenes/DamageShowcase.json: a fixed camera over the meadow airfield, a
# sitting enemy jet and a fuel tank, each taken out by a timed charge through the game's
# own damage path (hit points, wreck, explosion, debris) and a bullet (the target's blast).
# Pictures: docs/damage-explosion.png (frame 40), docs/damage-wreck.png (frame 150).
import copy, json, os

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
env = json.load(open(os.path.join(ROOT, "scenes", "gameplay", "Environment3.json")))["objects"][0]
keep = [copy.deepcopy(c) for c in env["children"] if c["name"] in ("Terrain", "Sun", "Airfield")]

def charge(name, pos, delay, tag="Untagged"):
    # An explosive dealer that goes off by its timer.
    return {"name": name, "tag": tag, "position": pos, "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.2, "isTrigger": True}},
        {"type": "Damage", "fields": {"Damage": 100, "Explosive": True, "ExplosionRadius": 8, "ExplosionForce": 400,
                                      "TimeActive": delay, "HitedActive": False}}]}

jet = {"name": "SittingJet", "tag": "Enemy", "position": [30, 44, 62], "rotation": [4, 215, 8], "components": [
    {"type": "MeshRenderer", "fields": {"Mesh": "meshes/Enemy_Interceptor.obj"}},
    {"type": "Rigidbody", "fields": {"useGravity": False, "isKinematic": True}},
    {"type": "BoxCollider", "fields": {"center": [0, 0, 0.6], "size": [9.0, 2.6, 14.5]}},
    {"type": "DamageManager", "fields": {"Effect": "JetWreck", "HP": 100}},
    {"type": "EnemyDead"}]}
fuel = {"template": "FuelTank", "name": "Fuel", "position": [2, 12, 88], "rotation": [0, 30, 0]}
# A player's bullet fired straight down onto the tank: one touch destroys it.
shot = {"template": "PlayerBullet", "name": "Shot", "position": [2, 40, 88], "rotation": [90, 0, 0]}
camera = {"name": "Camera", "tag": "MainCamera", "position": [-14, 30, 16], "rotation": [-6, 38, 0], "components": [
    {"type": "Camera", "fields": {"fieldOfView": 50, "nearClipPlane": 0.5, "farClipPlane": 9000}},
    {"type": "AudioListener"}]}
scene = {"objects": [{"name": "Arena", "children": keep + [jet, fuel, camera,
                                                           charge("JetCharge", [30, 44, 62], 0.4),
                                                           shot]}]}
with open(os.path.join(ROOT, "scenes", "DamageShowcase.json"), "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
