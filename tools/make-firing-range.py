#!/usr/bin/env python3
# Writes content/scenes/FiringRange.json: the combat scene's arena with a gun-armed jet,
# sitting enemy jets and a line of ground targets, for scripted runs of hits, kills,
# crashes and the boundary walls. The level number picks the run (its spawn point):
#   1 guns on a sitting jet ahead, 2 a missile on one out of gun range,
#   3 a strafing run on the targets, 4 out through the north wall, 5 low into the hills north of the airfield,
#   6 guns on the sitting jet from close by (for pictures).
import copy, json, os

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")

def load(path):
    with open(os.path.join(ROOT, path)) as f:
        return json.load(f)

# The player's first jet as the combat scene has it, weapons and all.
jet = copy.deepcopy(load("scenes/gameplay/jets/Jet0_Swift.json")["objects"][0])
jet = json.loads(json.dumps(jet).replace("/PlayerJets/Jet0_Swift", "/Range/RangeJet"))
jet["name"] = "RangeJet"
OWNER = "/Range/RangeJet"

def enemy(name, pos, yaw=0):
    fire = {"PlayOnAwake": False, "Looping": True, "RateOverTime": 40, "MaxParticles": 200, "Lifetime": [0.4, 0.8],
            "StartSpeed": [1, 3], "StartSize": [1.5, 2.5], "SizeOverLife": [1, 0.6, 0.1], "StartColor": [1, 0.9, 0.5, 1],
            "MidColor": [1, 0.5, 0.1, 0.9], "EndColor": [0.5, 0.15, 0.05, 0], "Gravity": -0.3, "Shape": "Sphere",
            "ShapeRadius": 0.8, "SimulationSpace": "World", "Blend": "Additive"}
    return {"name": name, "tag": "Enemy", "position": pos, "rotation": [0, yaw, 0], "components": [
        {"type": "MeshRenderer", "fields": {"Mesh": "meshes/Enemy_Interceptor.obj"}},
        {"type": "Rigidbody", "fields": {"useGravity": False, "isKinematic": True}},
        {"type": "BoxCollider", "fields": {"center": [0, 0, 0.6], "size": [9.0, 2.6, 14.5]}},
        {"type": "DamageManager", "fields": {"HitSound": ["sounds/hit.ogg"], "Effect": "JetWreck", "HP": 100,
                                             "OnFireParticle": f"/Range/{name}/Fire"}},
        {"type": "EnemyDead"},
        {"type": "MinimapMarker", "fields": {"IconColor": [1, 0.3, 0.25, 1]}}],
        "children": [{"name": "Fire", "position": [0, 0.6, -4], "components": [{"type": "ParticleSystem", "fields": fire}]}]}

def target(template, name, pos, yaw):
    return {"template": template, "name": name, "position": pos, "rotation": [0, yaw, 0]}

# The jet flies 1 degree nose down (its simple control holds pitch at 1), so the sitting
# jets sit a little below its starting height.
SPAWNS = [
    ("GunRun", [0, 260, -1500], [0, 0, 0]),
    ("MissileRun", [40, 270, -1500], [0, 0, 0]),
    ("StrafeRun", [48, 90, -330], [13.5, 0, 0]),
    ("WallRun", [0, 420, 2380], [0, 0, 0]),
    ("HillRun", [0, 150, 600], [1, 0, 0]),
    ("CloseRun", [0, 256.5, -1260], [0, 0, 0]),
]
range_group = {"name": "Range", "active": False, "children": [
    jet,
    {"name": "Rules", "components": [
        {"type": "EnemyLeft", "fields": {"enterTotalEnimes": 6, "finalEnemyShowText": "/Hud/Status/Mission/Enemies/Value"}},
        {"type": "Timers", "fields": {"Timess": "/Hud/Status/Mission/Time/Value", "timess": 600}}]},
    enemy("SittingDuck", [0, 254, -1100]),
    enemy("FarTarget", [40, 255, -200]),
    target("Tank", "Tank1", [48, 12, 0], 0),
    target("Truck", "Truck1", [40, 12, 40], 20),
    target("FuelTank", "Fuel1", [70, 12, 120], 0),
    target("AmmoDepot", "Depot1", [95, 12, 230], 90),
    {"name": "Spawns", "children": [{"name": n, "position": p, "rotation": r} for n, p, r in SPAWNS]},
]}

level_manager = {"name": "LevelManager", "components": [{"type": "LevelManager", "fields": {
    "Levels": ["/Range"] * 24, "Player": OWNER, "respawnPlayer": True,
    "playerSpawns": ["/Range/Spawns/" + SPAWNS[min(i, len(SPAWNS) - 1)][0] for i in range(24)],
    "MissilePlayerThings": "/MissilePlayerThings", "Environment1": "/Environment1", "Environment2": "/Environment2",
    "Environment3": "/Environment3", "skybox1": "skies/VornalArctic.json", "skybox2": "skies/VornalDesertDusk.json",
    "skybox3": "skies/VornalMeadow.json", "Reload": "/Reload", "PlayerJets": [OWNER],
    "mSlider": "/Hud/Controls/Sensitivity"}}]}

# Everything of the combat scene but its level setup, levels and spawns, which the range replaces.
game = load("scenes/VornalGamePlay.json")
kept = [o for o in game["objects"] if o.get("name") != "LevelManager" and
        o.get("include") not in ("gameplay/Levels.json", "gameplay/PlayerSpawns.json")]
scene = {"objects": [level_manager] + kept + [range_group]}
with open(os.path.join(ROOT, "scenes", "FiringRange.json"), "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
