#!/usr/bin/env python3
# Writes content/scenes/HudShowcase.json: the whole combat scene (level 1) plus a few
# tagged stand-in enemies, ground targets and a mission target around the player's
# jet, so the flight HUD (markers, radar, minimap, waypoint) can be shown and checked
# offscreen. The stand-ins sit where the jet will be when the picture is taken.
import json, math, os

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..", "content", "scenes")

SPAWN = (0.0, 354.26, -1500.0)  # level 1's spawn point
YAW = 0.0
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
    """Dropped from a little above the ground, so it settles on the hillside."""
    return {"name": name, "tag": "Targets", "position": pos, "rotation": [0, yaw, 0],
            "components": [{"type": "MeshRenderer", "fields": {"Mesh": "meshes/%s.obj" % mesh}},
                           {"type": "Rigidbody", "fields": {"mass": 20, "angularDrag": 5}},
                           {"type": "BoxCollider", "fields": {"size": [6, 3, 8], "center": [0, 1.5, 0]}},
                           GROUND_ICON]}


def waypoint_fixture():
    """The game's waypoint has no target outside a level's mission; this one has its own
    marker and label and looks from the jet's start along its course."""
    def rt(amin, pivot, size, pos):
        return {"type": "RectTransform", "fields": {"anchorMin": amin, "anchorMax": amin, "pivot": pivot,
                                                    "sizeDelta": size, "anchoredPosition": pos}}
    canvas = {"name": "ShowcaseNav", "components": [{"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}}],
              "children": [{"name": "Waypoint", "components": [rt([0, 0], [0.5, 0.5], [48, 48], [-200, -200]),
                            {"type": "Image", "fields": {"sprite": "textures/hud/waypoint.png", "raycastTarget": False}}],
                            "children": [{"name": "Distance", "components": [rt([0.5, 0], [0.5, 1], [120, 24], [0, -2]),
                                          {"type": "Text", "fields": {"text": "", "fontSize": 18, "color": "#ffffff",
                                           "alignment": "MiddleCenter", "fontStyle": "Bold", "wrap": False}}]}]}]}
    eye = {"name": "WaypointEye", "position": list(SPAWN), "rotation": [0, YAW, 0],
           "components": [{"type": "MissionWayPoint", "fields": {
               "img": "/ShowcaseNav/Waypoint", "Distance": "/ShowcaseNav/Waypoint/Distance",
               "target": "/Showcase/Objective", "Player": "/Showcase/Objective",
               "KeepClear": ["/Hud/Status/Mission", "/Hud/Status/Health", "/Hud/Status/Briefing"]}}]}
    return canvas, eye


def main():
    objects = [{"include": "VornalGamePlay.json"}]
    stand_ins = [
        enemy("Bandit1", at(230, -45, 18), YAW + 160),
        enemy("Bandit2", at(470, 140, 55), YAW - 120, "Jet_Nightfang"),
        enemy("Bandit3", at(620, -250, -10), YAW + 70),
        enemy("Bandit4", at(-260, 120, 10), YAW + 30, "Jet_Nightfang"),
        enemy("Bandit5", at(300, 1300, 40), YAW - 90),
        ground("Tank1", [118.0, 214.0, -905.0], 40),
        ground("Tank2", [88.0, 214.0, -935.0], 200),
        {"name": "Objective", "tag": "Untagged", "position": [-440.0, 112.0, 990.0],
         "components": [{"type": "MeshRenderer", "fields": {"Mesh": "meshes/FuelTank.obj"}},
                        marker("minimap-objective.png", [1.0, 0.92, 0.35, 1.0], 20)]},
    ]
    canvas, eye = waypoint_fixture()
    objects += [{"name": "Showcase", "children": stand_ins + [eye]}, canvas]
    with open(os.path.join(SCENES, "HudShowcase.json"), "w") as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")
    for o in stand_ins:
        d = [o["position"][i] - P[i] for i in range(3)]
        n = math.sqrt(sum(v * v for v in d))
        print("%-10s %7.0f units, %5.2f of the nose" % (o["name"], n, sum(d[i] * F[i] for i in range(3)) / n))


if __name__ == "__main__":
    main()
