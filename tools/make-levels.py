#!/usr/bin/env python3
"""Writes the 24 level groups content/scenes/gameplay/levels/LevelNN.json.

Each level is one entry of LEVELS below: its idea, countdown, star goals, and what is
placed where. Positions are (x, z, height): jets fly at `height`; ground objects stand
on the ground (the arena's flat middle, radius ~450, lies at 12 in every band, and the
few placed further out carry their ground height). The generated files are plain data:
edit a level here and run the script again, or edit its JSON directly for a quick try.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "content", "scenes", "gameplay", "levels")
GROUND = 12.0
SPAWNS = [(0.0, -1500.0)] + [(1540.72, 718.45), (1597.48, -581.43), (718.45, -1540.72), (-581.43, -1597.48),
                             (-1540.72, -718.45), (-1597.48, 581.43), (-718.45, 1540.72)]
CENTRE_HEIGHT = {1: 420, 2: 520, 3: 820}
HUD_ENEMIES = "/Hud/Status/Mission/Enemies/Value"
HUD_TIME = "/Hud/Status/Mission/Time/Value"
HUD_BRIEFING = "/Hud/Status/Briefing/Text"

GROUND_KINDS = {"Truck", "Tank", "FuelTank", "AmmoDepot"}
GUNNERS = {"GroundGun", "SamSite"}


def L(title, text, time, stars, jets=(), gunners=(), ground=(), spawners=(), planned=0, objective=None):
    return dict(title=title, text=text, time=time, stars=stars, jets=list(jets), gunners=list(gunners),
                ground=list(ground), spawners=list(spawners), planned=planned, objective=objective)


def ring(kind, n, radius, height, start=0.0, centre=(0.0, 0.0), override=None):
    out = []
    for i in range(n):
        a = math.radians(start + 360.0 * i / n)
        out.append((kind, (centre[0] + radius * math.sin(a), centre[1] + radius * math.cos(a), height), override))
    return out


def line(kind, n, start, step, height=GROUND, override=None):
    return [(kind, (start[0] + step[0] * i, start[1] + step[1] * i, height), override) for i in range(n)]


def spawner(at, every, upto, kinds):
    return (at, every, upto, kinds)


# Difficulty rises within and across the bands: more and tougher jets, gunners from
# the second band, spawners in the third, longer countdowns.
LEVELS = [
    # Band 1: green valley.
    L("First Patrol", "Three raiders probe the airfield. Meet them over the runway and shoot them down.", 150,
      (90, 20, 60), jets=ring("EnemyInterceptor", 3, 250, 430, 0)),
    L("Supply Run", "Two trucks bring shells to the raiders' guns, two fighters cover them. Stop the trucks.", 150,
      (80, 20, 60), jets=ring("EnemyInterceptor", 2, 200, 440, 90),
      ground=line("Truck", 2, (-120, 260), (60, 25)), objective=(-90, 272, 12)),
    L("Pincer", "Two pairs of fighters come at you from both flanks. Break one pair before the other closes.",
      160, (80, 20, 55), jets=ring("EnemyInterceptor", 2, 120, 420, 60, (-600, 300))
      + ring("EnemyInterceptor", 2, 120, 450, 240, (600, 300)), objective=(0, 300, 420)),
    L("Armour Column", "A column of tanks rolls for the airfield under fighter cover. Break the column.", 165,
      (80, 20, 55), jets=ring("EnemyInterceptor", 2, 260, 430, 30),
      ground=line("Tank", 3, (200, -150), (-60, 40)), objective=(140, -110, 12)),
    L("Heavy Metal", "A heavy strike jet leads two fighters. Its armour takes missiles; the fuel dump takes rounds.",
      170, (80, 20, 50), jets=[("EnemyHeavy", (0, 300, 460), None)] + ring("EnemyInterceptor", 2, 220, 430, 90),
      ground=line("FuelTank", 2, (-250, -200), (40, 0)), objective=(0, 300, 460)),
    L("Guard the Runway", "Raiders strike at the runway itself. Guard it: nothing gets through.", 170,
      (80, 22, 50), jets=ring("EnemyInterceptor", 4, 700, 470, 45) + [("EnemyHeavy", (0, 900, 500), None)],
      objective=(0, 0, 12)),
    L("Farm Depot", "The raiders hide ammunition among the farms in the north. Burn the depots and the trucks.",
      180, (80, 22, 50), jets=ring("EnemyInterceptor", 3, 300, 440, 0, (0, 200)),
      ground=line("AmmoDepot", 2, (-200, 300), (60, 30)) + line("Truck", 2, (150, 350), (40, -20)),
      objective=(-170, 315, 12)),
    L("Squadron", "A full squadron closes on the valley: five fighters and a heavy. Last stand of the valley.",
      180, (70, 22, 45), jets=ring("EnemyInterceptor", 5, 380, 450, 20) + [("EnemyHeavy", (0, 500, 480), None)],
      objective=(0, 0, 420)),
    # Band 2: desert; ground guns join.
    L("Desert Guns", "Twin cannons guard the desert strip. Silence them and the fighters overhead.", 190,
      (90, 20, 55), jets=ring("EnemyInterceptor", 3, 300, 540, 0),
      gunners=[("GroundGun", (-200, 150, GROUND), None), ("GroundGun", (220, -120, GROUND), None)],
      objective=(-200, 150, 12)),
    L("Refinery Strike", "Fuel tanks by the runway feed the raiders' jets. Set them ablaze past the gun.", 190,
      (90, 20, 55), jets=ring("EnemyInterceptor", 3, 280, 540, 45),
      gunners=[("GroundGun", (0, -300, GROUND), None)],
      ground=line("FuelTank", 3, (-300, -250), (50, 20)), objective=(-250, -230, 12)),
    L("Ace in the Sun", "An ace flies with four fighters. He turns harder than you: keep your speed up.", 200,
      (90, 20, 50), jets=ring("EnemyInterceptor", 4, 350, 560, 0) + [("EnemyAce", (0, 600, 620), None)],
      objective=(0, 600, 620)),
    L("Convoy", "A convoy crosses the strip, a gun rides escort. Destroy every vehicle.", 200,
      (90, 20, 50), jets=ring("EnemyInterceptor", 3, 300, 540, 60),
      gunners=[("GroundGun", (100, 250, GROUND), None)],
      ground=line("Truck", 2, (-300, 100), (70, 0)) + line("Tank", 2, (-160, 100), (70, 0)), objective=(-200, 100, 12)),
    L("Missile Belt", "A missile site covers the strip. Come in fast, take the site, then the fighters.", 210,
      (90, 20, 45), jets=ring("EnemyInterceptor", 3, 320, 560, 30),
      gunners=[("SamSite", (150, 150, GROUND), None), ("GroundGun", (-200, -100, GROUND), None)],
      objective=(150, 150, 12)),
    L("Reinforcements", "A carrier point keeps sending fighters. Shoot down seven before the clock runs out.", 210,
      (90, 20, 45), jets=ring("EnemyInterceptor", 3, 300, 560, 0),
      gunners=[("GroundGun", (250, 200, GROUND), None)],
      spawners=[spawner((0, 900, 620), 7, 4, ["EnemyInterceptor"])], planned=4, objective=(0, 900, 620)),
    L("Town Watch", "The raiders hold the skies and guns over the strip. Take the guns out and the sky back.",
      220, (90, 20, 45), jets=ring("EnemyInterceptor", 3, 350, 560, 45) + [("EnemyAce", (0, -600, 620), None)],
      gunners=[("GroundGun", (300, 0, GROUND), None), ("GroundGun", (-300, 50, GROUND), None)],
      objective=(0, 0, 12)),
    L("Desert Duel", "An ace and a heavy guard a missile site, and more fighters keep coming. The desert's last fight.",
      220, (80, 20, 40), jets=[("EnemyAce", (0, 500, 620), None), ("EnemyHeavy", (0, 300, 580), None)],
      gunners=[("SamSite", (0, -200, GROUND), None)],
      spawners=[spawner((0, 1100, 640), 9, 4, ["EnemyInterceptor"])], planned=2, objective=(0, 400, 600)),
    # Band 3: snow and high crags; carrier points send the raiders in waves, a few at a time.
    L("Cold Front", "Fighters pour over the crags in waves. Hold the base until the waves break.", 230,
      (100, 20, 50), jets=ring("EnemyInterceptor", 3, 350, 840, 0),
      gunners=[("GroundGun", (350, -250, GROUND), None)],
      spawners=[spawner((0, 1200, 900), 8, 5, ["EnemyInterceptor"])], planned=3, objective=(350, -250, 12)),
    L("Ice Base", "The raiders' base sits on the ice: a gun, a missile site and fuel. Level it.", 250,
      (100, 20, 50), jets=ring("EnemyInterceptor", 3, 380, 840, 30),
      gunners=[("GroundGun", (300, -200, GROUND), None), ("SamSite", (420, -320, GROUND), None)],
      ground=line("FuelTank", 2, (260, -330), (30, 30)),
      spawners=[spawner((-900, 900, 900), 9, 5, ["EnemyInterceptor"])], planned=0, objective=(380, -262, 12)),
    L("Two Fronts", "Two carrier points, north and south. Keep turning, keep firing.", 260,
      (100, 20, 45), jets=ring("EnemyInterceptor", 3, 420, 860, 0) + [("EnemyHeavy", (0, 0, 900), None)],
      spawners=[spawner((0, 1300, 900), 10, 5, ["EnemyInterceptor"]),
                spawner((0, -1300, 900), 12, 5, ["EnemyInterceptor"])], planned=4,
      objective=(0, 0, 860)),
    L("Canyon Run", "Guns line the valley floor and fighters hunt above it. Clear the valley.", 270,
      (100, 20, 45), jets=ring("EnemyInterceptor", 3, 400, 860, 0) + [("EnemyAce", (0, 700, 900), None)],
      gunners=[("GroundGun", (-300, -300, GROUND), None), ("GroundGun", (300, -100, GROUND), None)],
      spawners=[spawner((1200, 0, 900), 10, 6, ["EnemyInterceptor"])], planned=2, objective=(0, 0, 12)),
    L("Heavy Escort", "Three heavies and their escort head for the base. Bring them all down.", 280,
      (100, 20, 45), jets=[("EnemyHeavy", (-200, 600, 880), None), ("EnemyHeavy", (0, 650, 900), None),
                           ("EnemyHeavy", (200, 600, 880), None)] + ring("EnemyInterceptor", 2, 450, 860, 20),
      gunners=[("SamSite", (-300, -250, GROUND), None)],
      spawners=[spawner((-1200, 600, 900), 11, 6, ["EnemyInterceptor"]),
                spawner((1200, 600, 900), 11, 6, ["EnemyInterceptor"])], planned=2, objective=(0, 600, 880)),
    L("The Ace's Wing", "The raiders' ace leads his best wing over the guns. One mistake and he is on your tail.", 290,
      (100, 22, 40), jets=[("EnemyAce", (0, 550, 920), None)] + ring("EnemyInterceptor", 3, 420, 860, 0),
      gunners=[("GroundGun", (200, 250, GROUND), None), ("GroundGun", (-250, -200, GROUND), None)],
      spawners=[spawner((0, -1300, 920), 11, 6, ["EnemyInterceptor"])], planned=2,
      objective=(0, 500, 900)),
    L("Fortress", "A missile site and guns ring the base, the sky is full. Break the fortress.", 300,
      (100, 22, 40), jets=ring("EnemyInterceptor", 3, 450, 860, 0) + [("EnemyHeavy", (0, 700, 900), None)],
      gunners=[("SamSite", (350, 0, GROUND), None), ("GroundGun", (0, 300, GROUND), None)],
      ground=line("AmmoDepot", 2, (380, -262), (-60, 40)),
      spawners=[spawner((1300, 1300, 920), 11, 7, ["EnemyInterceptor"]),
                spawner((-1300, -1300, 920), 11, 7, ["EnemyInterceptor"])], planned=1,
      objective=(0, 0, 12)),
    L("Last Stand", "Everything the raiders have left: aces, heavies, guns and two carrier points. End the war.",
      300, (100, 22, 40), jets=[("EnemyAce", (-300, 600, 920), None), ("EnemyHeavy", (0, 750, 900), None)]
      + ring("EnemyInterceptor", 2, 480, 860, 30),
      gunners=[("SamSite", (0, 0, GROUND), None)],
      spawners=[spawner((0, 1400, 940), 10, 6, ["EnemyInterceptor"]),
                spawner((0, -1400, 940), 10, 6, ["EnemyInterceptor"])], planned=2, objective=(0, 0, 860)),
]

NAMES = {"EnemyInterceptor": "Interceptor", "EnemyHeavy": "Heavy", "EnemyAce": "Ace", "GroundGun": "Gun",
         "SamSite": "MissileSite", "Truck": "Truck", "Tank": "Tank", "FuelTank": "FuelTank", "AmmoDepot": "AmmoDepot"}


def facing(frm, to):
    return round(math.degrees(math.atan2(to[0] - frm[0], to[1] - frm[1])), 1)


def r(v):
    return [round(x, 2) for x in v]


def level_json(number, level):
    band = (number - 1) // 8 + 1
    group = "Level%02d" % number
    spawn = SPAWNS[(number - 1) % 8]
    counts = {}
    children = []
    enemies = []

    def name_of(kind):
        counts[kind] = counts.get(kind, 0) + 1
        return "%s%d" % (NAMES[kind], counts[kind])

    for kind, (x, z, h), override in level["jets"]:
        name = name_of(kind)
        obj = {"template": kind, "name": name, "position": r([x, h, z]), "rotation": [0, facing((x, z), spawn), 0]}
        if override:
            obj["override"] = override
        children.append(obj)
        enemies.append("/Levels/%s/%s" % (group, name))
    for kind, (x, z, h), override in level["gunners"] + level["ground"]:
        name = name_of(kind)
        obj = {"template": kind, "name": name, "position": r([x, h, z]), "rotation": [0, facing((x, z), spawn), 0]}
        if override:
            obj["override"] = override
        children.append(obj)
        if kind in GUNNERS:
            enemies.append("/Levels/%s/%s" % (group, name))
    for i, ((x, z, h), every, upto, kinds) in enumerate(level["spawners"]):
        children.append({"template": "EnemySpawnPoint", "name": "Carrier%d" % (i + 1), "position": r([x, h, z]),
                         "override": {"EnemySpawner": {"Objectman": kinds, "timeSpawn": every, "enemyCount": upto}}})
    total = len(level["jets"]) + len(level["gunners"]) + len(level["ground"]) + level["planned"]
    rules = {"name": "Rules", "components": [
        {"type": "EnemyLeft", "fields": {"enemies": enemies, "enterTotalEnimes": total,
                                         "finalEnemyShowText": HUD_ENEMIES}},
        {"type": "Timers", "fields": {"Timess": HUD_TIME, "timess": level["time"]}},
        {"type": "LevelStars", "fields": {"TimeLeft": level["stars"][0], "Accuracy": level["stars"][1],
                                          "Health": level["stars"][2],
                                          "Rating": "/Panels/LevelComplete/Card/Stars/Rating",
                                          "Goals": "/Panels/LevelComplete/Card/Stars/Goals"}},
        {"type": "LevelBriefing", "fields": {"Title": level["title"], "Text": level["text"], "Label": HUD_BRIEFING}},
    ]}
    # The first level needs no waypoint: the raiders come to the runway, where the jet starts facing.
    objectives = []
    if level["objective"]:
        ox, oz, oh = level["objective"]
        objectives = [{"name": "Objective", "position": r([ox, oh, oz]), "components": [{"type": "WayPointTarget"}]}]
    centre = {"name": "BattleCenter", "position": [0, CENTRE_HEIGHT[band], 0],
              "components": [{"type": "BattleCenter", "fields": {"FixedFloor": True}}]}
    return {"objects": [{"name": group, "active": False, "children": [rules, centre] + objectives + children}]}


def main():
    assert len(LEVELS) == 24
    for i, level in enumerate(LEVELS, start=1):
        with open(os.path.join(ROOT, "Level%02d.json" % i), "w") as f:
            json.dump(level_json(i, level), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
