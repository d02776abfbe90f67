#!/usr/bin/env python3
# Writes content/scenes/HudShowcase.json: the combat scene of level 1 with a few tagged
# stand-in enemies, ground targets and a mission target around the player's jet, so the
# flight HUD (markers, radar, minimap, waypoint) can be shown and checked offscreen.
# It includes the combat scene's parts; only the level's spawn point and the camera
# rig (whose waypoint gets a target) are written out here.
import json, math, os

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..", "content", "scenes")

SPAWN = (300.0, 300.0, -1250.0)
YAW = 15.0
AHEAD = 140.0  # how far the jet has flown when the picture is taken (2.5 s at 55 u/s)


def rad(d):
    return d * math.pi / 180


F = (math.sin(rad(YAW)), 0.0, math.cos(rad(YAW)))
R = (math.cos(rad(YAW)), 0.0, -math.sin(rad(YAW)))
P = tuple(SPAWN[i] + F[i] * AHEAD for i in range(3))


def at(d, x, y):
    """A point d ahead of the jet, x to its right and y above it, when the picture is taken."""
    return [round(P[i] + F[i] * d + R[i] * x + (y if i == 1 else 0), 2) for i in range(3)]


def marker(icon, color, size):
    return {"type": "MinimapMarker", "fields": {"Icon": "textures/hud/" + icon, "IconColor": color, "IconSize": size}}


ENEMY_ICON = marker("minimap-enemy.png", [1.0, 0.45, 0.2, 1.0], 18)
GROUND_ICON = marker("minimap-ground.png", [1.0, 0.82, 0.2, 1.0], 14)


def enemy(name, pos, yaw, mesh="Jet_Talon"):
    return {"name": name, "tag": "Enemy", "position": pos, "rotation": [0, yaw, 0],
            "components": [{"type": "MeshRenderer", "fields": {"Mesh": "meshes/%s.obj" % mesh}}, ENEMY_ICON]}


def ground(name, pos, yaw, mesh="Tank"):
    return {"name": name, "tag": "Targets", "position": pos, "rotation": [0, yaw, 0],
            "components": [{"type": "MeshRenderer", "fields": {"Mesh": "meshes/%s.obj" % mesh}}, GROUND_ICON]}


def main():
    scene = json.load(open(os.path.join(SCENES, "VornalGamePlay.json")))
    rig = json.load(open(os.path.join(SCENES, "gameplay", "CameraRig.json")))["objects"]
    spawns = json.load(open(os.path.join(SCENES, "gameplay", "PlayerSpawns.json")))["objects"]
    spawns[0]["children"][0].update({"position": list(SPAWN), "rotation": [0.0, YAW, 0.0]})
    for c in rig[0]["components"]:
        if c["type"] == "MissionWayPoint":
            c["fields"].update({"target": "/Showcase/Objective", "Player": "/Showcase/Objective"})
    objects = []
    for o in scene["objects"]:
        inc = o.get("include")
        if inc == "gameplay/PlayerSpawns.json":
            objects += spawns
        elif inc == "gameplay/CameraRig.json":
            objects += rig
        else:
            objects.append(o)
    stand_ins = [
        enemy("Bandit1", at(230, -45, 18), YAW + 160),
        enemy("Bandit2", at(470, 140, 55), YAW - 120, "Jet_Nightfang"),
        enemy("Bandit3", at(620, -250, -10), YAW + 70),
        enemy("Bandit4", at(-260, 120, 10), YAW + 30, "Jet_Nightfang"),
        enemy("Bandit5", at(300, 1300, 40), YAW - 90),
        ground("Tank1", [455.0, 121.0, -690.0], 40),
        ground("Tank2", [528.0, 118.5, -606.0], 200),
        {"name": "Objective", "tag": "Untagged", "position": [-440.0, 112.0, 990.0],
         "components": [{"type": "MeshRenderer", "fields": {"Mesh": "meshes/FuelTank.obj"}},
                        marker("minimap-objective.png", [1.0, 0.92, 0.35, 1.0], 20)]},
    ]
    objects.append({"name": "Showcase", "children": stand_ins})
    with open(os.path.join(SCENES, "HudShowcase.json"), "w") as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")
    for o in stand_ins:
        d = [o["position"][i] - P[i] for i in range(3)]
        n = math.sqrt(sum(v * v for v in d))
        print("%-10s %7.0f units, %5.2f of the nose" % (o["name"], n, sum(d[i] * F[i] for i in range(3)) / n))


if __name__ == "__main__":
    main()
