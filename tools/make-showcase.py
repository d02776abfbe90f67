#!/usr/bin/env python3
# Writes content/scenes/Showcase.json: an airfield under the mountains, three jets in
# flight, a missile with its trail, an explosion and a burning wreck.
# The camera is placed first; the rest is set out in its view with at().
import json, math, os, random
random.seed(5)

def rad(d): return d * math.pi / 180
# Camera pose: yaw about y, pitch (down positive), left-handed, forward +z.
CAM = (-150.0, 70.0, -170.0)
YAW, PITCH = 32.0, 2.0
def basis(yaw, pitch):
    cy, sy, cp, sp = math.cos(rad(yaw)), math.sin(rad(yaw)), math.cos(rad(pitch)), math.sin(rad(pitch))
    f = (sy * cp, -sp, cy * cp)
    r = (cy, 0.0, -sy)
    u = (sy * sp, cp, cy * sp)
    return f, r, u
F, R, U = basis(YAW, PITCH)
def at(d, x, y):
    return [round(CAM[i] + F[i] * d + R[i] * x + U[i] * y, 2) for i in range(3)]

def mesh(path, color=None, emission=None, shading=None):
    f = {"Mesh": "meshes/%s.obj" % path}
    if color: f["Color"] = color
    if emission: f["Emission"] = emission
    if shading: f["Shading"] = shading
    return {"type": "MeshRenderer", "fields": f}

def obj(name, pos, rot=(0, 0, 0), comps=(), children=(), scale=None, tag=None):
    o = {"name": name, "position": [round(v, 2) for v in pos], "rotation": list(rot), "components": list(comps)}
    if scale: o["scale"] = scale
    if tag: o["tag"] = tag
    if children: o["children"] = list(children)
    return o

def particles(**f):
    return {"type": "ParticleSystem", "fields": f}

def exhaust(z, x=0.0, size=1.0):
    return obj("Exhaust", (x, 0.1, z), (0, 180, 0), [particles(
        RateOverTime=60, Lifetime=[0.12, 0.22], StartSpeed=[10, 14], StartSize=[0.9 * size, 1.3 * size],
        SizeOverLife=[1.0, 0.5], StartColor=[1.0, 0.85, 0.55, 1.0], MidColor=[1.0, 0.45, 0.15, 0.8],
        EndColor=[0.6, 0.15, 0.05, 0.0], Shape="Cone", ConeAngle=3, Blend="Additive", Prewarm=True, Duration=1)])

def jet(name, model, d, x, y, rot, nozzles):
    kids = [exhaust(z, nx) for (nx, z) in nozzles]
    return obj(name, at(d, x, y), rot, [mesh(model)], kids)

objects = []
objects.append(obj("Main Camera", CAM, (PITCH, YAW, 0), [{"type": "Camera", "fields": {
    "fieldOfView": 55, "nearClipPlane": 0.5, "farClipPlane": 14000}}], tag="MainCamera"))
objects.append(obj("Sun", (0, 500, 0), (38, YAW + 35, 0), [{"type": "Light", "fields": {
    "Color": [1.0, 0.95, 0.86, 1.0], "Intensity": 1.5}}]))
objects.append(obj("Render Settings", (0, 0, 0), (0, 0, 0), [{"type": "RenderSettings", "fields": {
    "Skybox": "skies/Day.json", "AmbientIntensity": 0.8, "FogDensity": 0.00042}}]))
objects.append(obj("Terrain", (-3000, 0, -3000), (0, 0, 0), [{"type": "Terrain", "fields": {
    "Size": 6000, "Resolution": 192, "Height": 1500, "FeatureSize": 2000, "Seed": 4,
    "FlatCenter": [3000, 3350], "FlatRadius": 450, "FlatHeight": 12, "FlatBlend": 1800, "RockSlope": 0.6, "SnowLine": 0.6, "EdgeFalloff": 900,
    "Water": True, "WaterLevel": 3}}]))

# The airfield.
field = []
field.append(obj("Runway", (0, 12, 350), (0, 0, 0), [mesh("Runway")]))
field.append(obj("Hangar 1", (85, 12, 230), (0, -90, 0), [mesh("Hangar")]))
field.append(obj("Hangar 2", (85, 12, 275), (0, -90, 0), [mesh("Hangar")]))
field.append(obj("Control Tower", (80, 12, 360), (0, -90, 0), [mesh("ControlTower")]))
field.append(obj("Fuel Tank 1", (110, 12, 420), (0, 0, 0), [mesh("FuelTank")]))
field.append(obj("Fuel Tank 2", (124, 12, 436), (0, 0, 0), [mesh("FuelTank")]))
field.append(obj("Warehouse", (120, 12, 150), (0, 90, 0), [mesh("Building_Warehouse")]))
field.append(obj("Parked Jet", (52, 12.9, 300), (0, -60, 0), [mesh("Jet_Warden")]))
field.append(obj("Gun", (-50, 12, 470), (0, 200, 0), [mesh("GroundGun")]))
field.append(obj("Tank", (-70, 12, 200), (0, 30, 0), [mesh("Tank")]))
field.append(obj("Truck", (100, 12, 190), (0, 80, 0), [mesh("Truck")]))
objects.append(obj("Airfield", (0, 0, 0), (0, 0, 0), [], field))

# A village west of the field.
village = []
for i, (x, z, m, yaw) in enumerate([(-230, 420, "Building_House", 10), (-250, 445, "Building_House", 95), (-205, 460, "Building_House", 40),
                                     (-270, 400, "Building_Apartment", 80), (-300, 470, "Building_Tower", 15), (-225, 500, "Building_House", 130),
                                     (-330, 420, "Building_Apartment", 170), (-190, 395, "Building_House", 65)]):
    village.append(obj("Building %d" % (i + 1), (x, 12, z), (0, yaw, 0), [mesh(m)]))
objects.append(obj("Village", (0, 0, 0), (0, 0, 0), [], village))

# Trees and rocks on the flat ground, kept off the runway and the buildings.
nature = []
placed = 0
while placed < 70:
    a = random.uniform(0, 2 * math.pi)
    r = random.uniform(120, 440)
    x, z = math.sin(a) * r, 350 + math.cos(a) * r
    if abs(x) < 45 or (x > 40 and 120 < z < 480) or (-350 < x < -170 and 370 < z < 520):
        continue
    kind = random.choice(["Tree_Pine", "Tree_Pine", "Tree_PineTall", "Tree_Round"])
    s = round(random.uniform(0.8, 1.4), 2)
    nature.append(obj("Tree %d" % placed, (x, 12, z), (0, random.uniform(0, 360), 0), [mesh(kind)], scale=[s, s, s]))
    placed += 1
for i in range(10):
    a = random.uniform(0, 2 * math.pi); r = random.uniform(200, 440)
    x, z = math.sin(a) * r, 350 + math.cos(a) * r
    if abs(x) < 45: continue
    s = round(random.uniform(0.8, 1.8), 2)
    nature.append(obj("Rock %d" % i, (x, 11.5, z), (0, random.uniform(0, 360), 0), [mesh(random.choice(["Rock_A", "Rock_B", "Rock_C"]))], scale=[s, s, s]))
objects.append(obj("Nature", (0, 0, 0), (0, 0, 0), [], nature))

# Three jets in flight, banking across the view.
objects.append(jet("Jet Talon", "Jet_Talon", 48, 5, -3, (4, YAW + 62, -28), [(0.7, -8.1), (-0.7, -8.1)]))
objects.append(jet("Jet Kestrel", "Jet_Kestrel", 95, -30, 9, (-3, YAW + 70, -20), [(0, -7.6)]))
objects.append(jet("Jet Swift", "Jet_Swift", 120, 34, 20, (-6, YAW + 55, -34), [(0, -7.2)]))

# A missile with its smoke trail, on its way past the camera.
trail = obj("Trail", (0, 0, -1.6), (0, 180, 0), [particles(
    RateOverTime=220, Prewarm=True, Duration=4, Lifetime=[3.0, 3.6], StartSpeed=[30, 34], Drag=0.8,
    StartSize=[0.9, 1.2], SizeOverLife=[0.8, 3.0, 6.0], StartColor=[0.92, 0.92, 0.92, 0.55],
    MidColor=[0.82, 0.82, 0.85, 0.3], EndColor=[0.78, 0.78, 0.8, 0.0], Shape="Cone", ConeAngle=2,
    Gravity=-0.02, SimulationSpace="World", Blend="Alpha")])
flame = obj("Flame", (0, 0, -1.55), (0, 180, 0), [particles(
    RateOverTime=80, Prewarm=True, Duration=1, Lifetime=[0.06, 0.12], StartSpeed=[12, 16],
    StartSize=[0.7, 1.0], SizeOverLife=[1.0, 0.4], StartColor=[1.0, 0.95, 0.8, 1.0], MidColor=[1.0, 0.6, 0.2, 0.9],
    EndColor=[1.0, 0.3, 0.1, 0.0], Shape="Cone", ConeAngle=4, Blend="Additive")])
objects.append(obj("Missile", at(40, -6, -3), (8, YAW + 38, 0), [mesh("Missile")], [trail, flame], scale=[1.3, 1.3, 1.3]))

# An explosion in the air: a fireball, a flash, sparks, smoke and flying debris.
boom_at = at(175, 58, 34)
boom = [
    obj("Fireball", (0, 0, 0), (0, 0, 0), [particles(
        Looping=False, Duration=4, RateOverTime=0, BurstTimes=[1.72], BurstCounts=[45], Lifetime=[0.7, 1.4],
        StartSpeed=[6, 20], Drag=2.6, StartSize=[6, 10], SizeOverLife=[0.5, 1.3, 1.6], StartColor=[1.0, 0.78, 0.4, 0.9],
        MidColor=[0.9, 0.36, 0.08, 0.8], EndColor=[0.45, 0.12, 0.05, 0.0], Shape="Sphere", ShapeRadius=2, Blend="Additive")]),
    obj("Smoke", (0, 0, 0), (0, 0, 0), [particles(
        Looping=False, Duration=6, RateOverTime=0, BurstTimes=[1.7], BurstCounts=[40], Lifetime=[2.5, 4.0],
        StartSpeed=[3, 9], Drag=1.2, StartSize=[6, 10], SizeOverLife=[0.8, 1.8, 2.6], StartColor=[0.2, 0.18, 0.17, 0.85],
        MidColor=[0.3, 0.28, 0.27, 0.6], EndColor=[0.45, 0.44, 0.43, 0.0], Shape="Sphere", ShapeRadius=3, Gravity=-0.05,
        SimulationSpace="World", Blend="Alpha")]),
    obj("Flash", (0, 0, 0), (0, 0, 0), [particles(
        Looping=False, Duration=3, RateOverTime=0, BurstTimes=[1.72], BurstCounts=[3], Lifetime=[0.2, 0.25],
        StartSpeed=[0, 0], StartSize=[20, 26], SizeOverLife=[1.0, 0.6], StartColor=[1.0, 0.97, 0.85, 0.9],
        MidColor=[1.0, 0.8, 0.5, 0.5], EndColor=[1.0, 0.6, 0.3, 0.0], Shape="Point", Blend="Additive")]),
    obj("Sparks", (0, 0, 0), (0, 0, 0), [particles(
        Looping=False, Duration=3, RateOverTime=0, BurstTimes=[1.72], BurstCounts=[50], Lifetime=[0.5, 1.1],
        StartSpeed=[25, 45], Drag=1.0, StartSize=[0.5, 0.9], StartColor=[1.0, 0.9, 0.6, 1.0], MidColor=[1.0, 0.6, 0.2, 1.0],
        EndColor=[1.0, 0.3, 0.1, 0.0], Gravity=1.0, Shape="Sphere", SimulationSpace="World", Blend="Additive")]),
]
for i, (dx, dy, dz, m) in enumerate([(6, 3, -2, "Debris_A"), (-5, 5, 3, "Debris_B"), (3, -4, 5, "Debris_Panel"), (-7, -2, -4, "Debris_C"), (9, 7, 4, "Debris_D")]):
    boom.append(obj("Debris %d" % i, (dx, dy, dz), (random.uniform(0, 360), random.uniform(0, 360), random.uniform(0, 360)),
                    [mesh(m)], [obj("Fire", (0, 0, 0), (0, 0, 0), [particles(
                        RateOverTime=25, Prewarm=True, Duration=1, Lifetime=[0.3, 0.6], StartSpeed=[1, 3], StartSize=[1.0, 1.8],
                        SizeOverLife=[1.0, 0.3], StartColor=[1.0, 0.85, 0.5, 1.0], MidColor=[1.0, 0.45, 0.1, 0.8],
                        EndColor=[0.4, 0.1, 0.05, 0.0], Blend="Additive", SimulationSpace="World")])], scale=[1.6, 1.6, 1.6]))
objects.append(obj("Explosion", boom_at, (0, 0, 0), [], boom))

# A burning wreck beside the runway, smoke leaning with the wind.
wreck = [
    obj("Fire", (0, 1, 0), (-90, 0, 0), [particles(
        RateOverTime=55, Prewarm=True, Duration=2, Lifetime=[0.5, 1.1], StartSpeed=[3, 6], StartSize=[3, 5.5],
        SizeOverLife=[1.0, 0.75, 0.2], StartColor=[1.0, 0.9, 0.55, 1.0], MidColor=[1.0, 0.45, 0.1, 0.85],
        EndColor=[0.5, 0.1, 0.04, 0.0], Shape="Cone", ConeAngle=20, ShapeRadius=3, Gravity=-0.3, Blend="Additive")]),
    obj("Smoke", (0, 3, 0), (-72, 40, 0), [particles(
        RateOverTime=9, Prewarm=True, Duration=10, Lifetime=[8, 10], StartSpeed=[5, 7], StartSize=[4, 6],
        SizeOverLife=[0.6, 2.0, 3.6], StartColor=[0.12, 0.11, 0.1, 0.0], MidColor=[0.2, 0.19, 0.18, 0.75],
        EndColor=[0.42, 0.42, 0.42, 0.0], Shape="Cone", ConeAngle=10, ShapeRadius=2, Gravity=-0.02, Drag=0.05,
        SimulationSpace="World", Blend="Alpha")]),
]
for i, (dx, dz, m) in enumerate([(9, 4, "Debris_A"), (-8, 6, "Debris_C"), (5, -9, "Debris_Panel"), (-11, -5, "Debris_B")]):
    wreck.append(obj("Debris %d" % i, (dx, 0.3, dz), (0, random.uniform(0, 360), random.uniform(-20, 20)), [mesh(m)], scale=[2, 2, 2]))
objects.append(obj("Wreck", (-70, 12, 90), (0, 140, 0), [mesh("Wreck")], wreck))

# Clouds in the distance, where the haze softens them.
clouds = []
for i, (d, x, y, m, sc) in enumerate([(900, -500, 260, "Cloud_A", 2.2), (1400, 350, 420, "Cloud_C", 3.0), (700, 300, 170, "Cloud_B", 1.6),
                                       (2200, -900, 520, "Cloud_C", 3.5), (1800, 1200, 380, "Cloud_A", 3.0), (500, -250, 140, "Cloud_B", 1.3)]):
    clouds.append(obj("Cloud %d" % i, at(d, x, y), (0, random.uniform(0, 360), 0), [mesh(m)], scale=[sc, sc, sc]))
objects.append(obj("Clouds", (0, 0, 0), (0, 0, 0), [], clouds))

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "scenes", "Showcase.json")
with open(out, "w") as f:
    json.dump({"objects": objects}, f, indent=1)
