#!/usr/bin/env python3
# Writes the combat templates under content/templates/: projectiles, muzzle flash, shell
# case, hit sparks, explosions with debris, the burning jet wreck, the on-fire trail and
# the ground targets. Tune here and run again; the files are not edited by hand.
import json, os

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "templates")

def comp(t, **f):
    c = {"type": t}
    if f:
        c["fields"] = f
    return c

def obj(name, comps, children=None, tag=None, **kw):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    o.update(kw)
    o["components"] = comps
    if children:
        o["children"] = children
    return o

def write(o):
    with open(os.path.join(OUT, o["name"] + ".json"), "w") as f:
        json.dump({"objects": [o]}, f, indent=1)
        f.write("\n")

def particles(**f):
    base = dict(PlayOnAwake=True, Looping=False, SimulationSpace="World")
    base.update(f)
    return comp("ParticleSystem", **base)

def burst(name, counts, life, speed, size, colors, blend, times=None, **more):
    start, mid, end = colors
    return obj(name, [particles(Duration=0.3, RateOverTime=0, BurstTimes=times or [0.0] * len(counts), BurstCounts=counts,
                                Lifetime=life, StartSpeed=speed, StartSize=size, StartColor=start, MidColor=mid,
                                EndColor=end, Blend=blend, **more)])

# Explosion parts, in the order they draw: a short flash, a hot core, orange fire puffs
# that darken into smoke, dark smoke, and sparks thrown out.
def flash(size):
    return burst("Flash", [2], [0.08, 0.14], [0, 0], [size * 0.7, size], ([1, 0.85, 0.55, 0.7], [1, 0.6, 0.25, 0.4], [1, 0.4, 0.1, 0]),
                 "Additive", Shape="Point", SizeOverLife=[0.6, 1.2])
def core(count, size, life, speed):
    return burst("Core", [count], [life * 0.5, life], [speed * 0.2, speed * 0.6], [size * 0.5, size * 0.8],
                 ([1, 0.62, 0.22, 0.55], [0.95, 0.32, 0.06, 0.35], [0.5, 0.1, 0.02, 0]), "Additive",
                 Shape="Sphere", ShapeRadius=size * 0.2, Drag=3, SizeOverLife=[0.7, 1.3, 1.1])
def fire(count, size, life, speed):
    return burst("Fire", [count, count // 2], [life * 0.6, life], [speed * 0.3, speed], [size * 0.6, size],
                 ([1, 0.68, 0.22, 1], [0.88, 0.3, 0.06, 0.95], [0.22, 0.18, 0.16, 0]), "Alpha", times=[0, 0.08],
                 Shape="Sphere", ShapeRadius=size * 0.3, Drag=2.5, Gravity=-0.15, SizeOverLife=[0.5, 1.3, 1.7])
def smoke(count, size, life):
    return burst("BlastSmoke", [count, count // 2], [life * 0.6, life], [2, 6], [size * 0.6, size],
                 ([0.3, 0.27, 0.24, 0.9], [0.28, 0.28, 0.28, 0.6], [0.4, 0.4, 0.42, 0]), "Alpha", times=[0.1, 0.3],
                 Shape="Sphere", ShapeRadius=size * 0.4, Drag=1.5, Gravity=-0.08, SizeOverLife=[0.6, 1.5, 2.2])
def sparks(count):
    return burst("Sparks", [count], [0.5, 1.1], [15, 40], [0.35, 0.6], ([1, 0.9, 0.5, 1], [1, 0.6, 0.2, 1], [1, 0.3, 0.05, 0]),
                 "Additive", Shape="Sphere", ShapeRadius=1, Gravity=1, Drag=1.2, SizeOverLife=[1, 0.3])
def explosion_parts(size):
    return [smoke(14, size * 1.1, 3.5), fire(18, size, 1.1, size * 1.6), core(8, size, 0.5, size * 1.5), flash(size * 1.6),
            sparks(30)]

# Projectiles ---------------------------------------------------------------
def bullet(name, tag, color, emission, damage, speed):
    return obj(name, [
        comp("MeshRenderer", Mesh="meshes/Tracer.obj", Color=color, Emission=emission),
        comp("Rigidbody", mass=0.1, useGravity=False, collisionDetectionMode="Continuous"),
        comp("SphereCollider", radius=0.35),
        comp("MoverBullet", Lifetime=3, Speed=speed, SpeedMax=speed + 100, SpeedMult=100),
        comp("Damage", Effect="HitSparks", LifeTimeEffect=1, Damage=damage),
    ], tag=tag, scale=[2.5, 2.5, 2.5])

def trail():
    return obj("Smoke", [particles(Looping=True, RateOverTime=0, RateOverDistance=1.2, MaxParticles=600, Lifetime=[1.8, 2.6],
        StartSpeed=[0.2, 0.8], StartSize=[1.3, 2.2], SizeOverLife=[0.6, 1.6, 2.6], StartColor=[0.95, 0.95, 0.95, 0.75],
        MidColor=[0.85, 0.85, 0.86, 0.45], EndColor=[0.6, 0.6, 0.62, 0], Gravity=-0.02, Drag=0.6, Shape="Point",
        Blend="Alpha")], position=[0, 0, -1.6])

def exhaust():
    return obj("Flame", [particles(Looping=True, RateOverTime=60, MaxParticles=60, Lifetime=[0.08, 0.14], StartSpeed=[0, 0.5],
        StartSize=[0.7, 1.1], SizeOverLife=[1, 0.4], StartColor=[1, 0.95, 0.7, 1], MidColor=[1, 0.6, 0.2, 0.9],
        EndColor=[1, 0.3, 0.1, 0], Shape="Point", Blend="Additive", SimulationSpace="Local")], position=[0, 0, -1.7])

# Speed is per physics step: 7500 is 150 units/s against a cruising jet's 100.
def missile(name, tag, damage, radius, speed, seeker, color):
    return obj(name, [
        comp("MeshRenderer", Mesh="meshes/Missile.obj", Color=color),
        comp("Rigidbody", mass=5, useGravity=False, collisionDetectionMode="Continuous"),
        comp("SphereCollider", radius=0.45),
        comp("MoverMissile", Damping=3, Speed=speed, SpeedMax=speed + 1500, SpeedMult=1500, Noise=[2, 2, 2],
             TargetLockDirection=0.5, DistanceLock=400, DurationLock=20, Seeker=seeker, LifeTime=6),
        comp("Damage", Effect="Explosion", LifeTimeEffect=5, Damage=damage, Explosive=True, ExplosionRadius=radius,
             ExplosionForce=1500, DestroyAfterObject=f"/{name}/Smoke", DestryAfterDuration=4),
        comp("AudioSource", clip="sounds/missile_launch.ogg", volume=0.7, spatialBlend=1, minDistance=20, maxDistance=800,
             playOnAwake=True),
    ], [trail(), exhaust()], tag=tag)

# The player's shots carry "Bullet" (ground targets fall to them); the enemies' do not.
write(bullet("PlayerBullet", "Bullet", "#ffe08a", "#ffd060", 20, 600))
write(bullet("EnemyBullet", "EnemyBullet", "#ff9a7a", "#ff5a3a", 4, 450))
write(missile("PlayerMissile", "Bullet", 100, 20, 7500, True, "#e8ecef"))
write(missile("EnemyMissile", "EnemyMissile", 25, 12, 6000, False, "#c8a890"))

# Small effects -------------------------------------------------------------
write(obj("MuzzleFlash", [
    particles(Duration=0.05, RateOverTime=0, BurstTimes=[0], BurstCounts=[6], Lifetime=[0.04, 0.08], StartSpeed=[4, 10],
              StartSize=[0.8, 1.4], SizeOverLife=[1, 0.3], StartColor=[1, 0.95, 0.7, 1], MidColor=[1, 0.7, 0.25, 0.9],
              EndColor=[1, 0.4, 0.1, 0], Shape="Cone", ConeAngle=12, Blend="Additive", SimulationSpace="Local"),
    comp("DeadTime", LifeTime=0.3)], tag="Particle"))
write(obj("ShellCase", [
    comp("MeshRenderer", Mesh="Cube", Color="#c8a040"),
    comp("Rigidbody", mass=0.05, drag=0.5, angularDrag=0.2),
    comp("DeadTime", LifeTime=2)], tag="Particle", scale=[0.08, 0.08, 0.25]))
write(obj("HitSparks", [
    particles(Duration=0.1, RateOverTime=0, BurstTimes=[0], BurstCounts=[18], Lifetime=[0.2, 0.45], StartSpeed=[8, 22],
              StartSize=[0.25, 0.5], SizeOverLife=[1, 0.2], StartColor=[1, 0.95, 0.6, 1], MidColor=[1, 0.6, 0.15, 1],
              EndColor=[1, 0.3, 0.05, 0], Gravity=1.5, Drag=1.5, Shape="Sphere", ShapeRadius=0.3, Blend="Additive"),
    comp("DeadTime", LifeTime=1)],
    [burst("Puff", [4], [0.5, 0.9], [0.5, 2], [1.2, 2], ([0.5, 0.5, 0.5, 0.6], [0.45, 0.45, 0.45, 0.35], [0.4, 0.4, 0.4, 0]),
           "Alpha", Shape="Sphere", ShapeRadius=0.5, SizeOverLife=[0.7, 1.5])], tag="Particle"))

# Debris: tagged "Particle" so projectiles pass it by.
def debris(name, mesh, color, size):
    return obj(name, [
        comp("MeshRenderer", Mesh=f"meshes/{mesh}.obj", Color=color),
        comp("Rigidbody", mass=1, drag=0.2, angularDrag=0.3, maxAngularVelocity=12),
        comp("BoxCollider", size=size)],
        [obj("Smoke", [particles(Looping=True, RateOverTime=0, RateOverDistance=0.6, MaxParticles=120, Lifetime=[0.6, 1.1],
              StartSpeed=[0, 0.4], StartSize=[0.8, 1.3], SizeOverLife=[0.8, 1.8], StartColor=[0.35, 0.33, 0.3, 0.7],
              MidColor=[0.3, 0.3, 0.3, 0.4], EndColor=[0.25, 0.25, 0.25, 0], Shape="Point", Blend="Alpha")]),
         obj("Ember", [particles(Looping=True, RateOverTime=25, MaxParticles=40, Lifetime=[0.15, 0.3], StartSpeed=[0, 0.5],
              StartSize=[0.4, 0.7], StartColor=[1, 0.85, 0.4, 1], MidColor=[1, 0.5, 0.1, 0.8], EndColor=[1, 0.2, 0, 0],
              Shape="Point", Blend="Additive")])],
        tag="Particle")
write(debris("DebrisChunk", "Debris_A", "#5a5550", [1.6, 0.5, 1.4]))
write(debris("DebrisPanel", "Debris_Panel", "#8a8f96", [2.0, 0.1, 1.7]))

def thrown(prefab, num, force, scale=1, life=3):
    return comp("ExplosionObject", Force=force, Prefab=prefab, Num=num, Scale=scale, Sounds=[], LifeTimeObject=life)

write(obj("Explosion", [
    comp("Explosion", Force=1500, Radius=25, Sounds=["sounds/explosion_large.ogg"]),
    thrown("DebrisChunk", 5, [300, 500, 300]), thrown("DebrisPanel", 3, [300, 450, 300]),
    comp("DeadTime", LifeTime=5)], explosion_parts(8), tag="Particle"))

# A ground target's blast is removed after a second: what lingers is thrown out of it.
write(obj("GroundTargetExplosion", [
    comp("Explosion", Force=2000, Radius=20, Sounds=[]),
    thrown("DebrisChunk", 6, [250, 700, 250], 2, 3.5), thrown("DebrisPanel", 4, [250, 600, 250], 1, 3.5),
    thrown("BurningRemains", 1, [0, 0, 0], 1, 12),
    comp("DeadTime", LifeTime=2)], [fire(20, 11, 0.9, 14), core(8, 11, 0.5, 12), flash(18), sparks(36)], tag="Particle"))

write(obj("BurningRemains", [comp("DeadTime", LifeTime=12)], [
    obj("Fire", [particles(Looping=True, RateOverTime=24, MaxParticles=80, Lifetime=[0.5, 0.9], StartSpeed=[2, 4],
        StartSize=[2.5, 4], SizeOverLife=[1, 0.7, 0.2], StartColor=[1, 0.7, 0.3, 0.8], MidColor=[0.95, 0.35, 0.08, 0.6],
        EndColor=[0.6, 0.15, 0.05, 0], Gravity=-0.3, Shape="Sphere", ShapeRadius=2.5, Blend="Additive")]),
    obj("Smoke", [particles(Looping=True, RateOverTime=10, MaxParticles=120, Lifetime=[5, 7], StartSpeed=[4, 7],
        StartSize=[5, 7], SizeOverLife=[0.6, 1.6, 2.8], StartColor=[0.22, 0.2, 0.18, 0.8], MidColor=[0.28, 0.28, 0.28, 0.5],
        EndColor=[0.4, 0.4, 0.42, 0], Gravity=-0.05, Drag=0.2, Shape="Sphere", ShapeRadius=2.5, Blend="Alpha")],
        position=[0, 3, 0])],
    tag="Particle"))

# The burning wreck of a jet: it keeps the jet's speed, tumbles and falls.
write(obj("JetWreck", [
    comp("MeshRenderer", Mesh="meshes/Wreck.obj", Color="#a8a29a"),
    comp("Rigidbody", mass=30, drag=0.15, angularDrag=0.4, maxAngularVelocity=2.5, collisionDetectionMode="Continuous"),
    comp("BoxCollider", center=[0.2, 0.6, -0.1], size=[8, 2.8, 12]),
    comp("Explosion", Force=800, Radius=20, Sounds=["sounds/explosion_large.ogg"]),
    thrown("DebrisPanel", 4, [350, 400, 350]), thrown("DebrisChunk", 4, [300, 450, 300]),
    comp("DeadTime", LifeTime=7)],
    explosion_parts(9) + [
     obj("Burning", [particles(Looping=True, RateOverTime=30, RateOverDistance=0.4, MaxParticles=300, Lifetime=[0.3, 0.6],
        StartSpeed=[0, 1], StartSize=[3, 4.5], SizeOverLife=[1, 0.6, 0.2], StartColor=[1, 0.7, 0.3, 0.8],
        MidColor=[0.95, 0.35, 0.08, 0.6], EndColor=[0.6, 0.15, 0.05, 0], Shape="Sphere", ShapeRadius=1.5,
        Blend="Additive")], position=[0, 1.2, 0]),
     obj("Smoke", [particles(Looping=True, RateOverTime=12, RateOverDistance=0.3, MaxParticles=500, Lifetime=[2.5, 4],
        StartSpeed=[0.5, 1.5], StartSize=[4, 6], SizeOverLife=[0.6, 1.5, 2.5], StartColor=[0.2, 0.18, 0.16, 0.85],
        MidColor=[0.25, 0.25, 0.25, 0.55], EndColor=[0.35, 0.35, 0.36, 0], Gravity=-0.04, Drag=0.3, Shape="Sphere",
        ShapeRadius=1.5, Blend="Alpha")], position=[0, 1.5, -2])],
    tag="Particle"))

# The fire a damaged jet trails once below half health; its hit points start it.
write(obj("JetFire", [particles(PlayOnAwake=False, Looping=True, RateOverTime=0, RateOverDistance=0.4, MaxParticles=300,
        Lifetime=[0.25, 0.5], StartSpeed=[0, 1], StartSize=[1.2, 2], SizeOverLife=[1, 0.5, 0.1], StartColor=[1, 0.9, 0.5, 1],
        MidColor=[1, 0.5, 0.1, 0.9], EndColor=[0.7, 0.2, 0.05, 0], Shape="Sphere", ShapeRadius=0.6, Blend="Additive")],
    tag="Particle"))

# Ground targets ------------------------------------------------------------
def target(name, mesh, color, center, size, health=100):
    return obj(name, [
        comp("MeshRenderer", Mesh=f"meshes/{mesh}.obj", Color=color),
        comp("BoxCollider", center=center, size=size),
        comp("Target", health=health, Explosion="GroundTargetExplosion", BlastSound=f"/{name}/Blast"),
        comp("MinimapMarker", IconColor=[1, 0.6, 0.2, 1], IconSize=10, RotateWithObject=True)],
        [obj("Blast", [comp("AudioSource", clip="sounds/explosion_large.ogg", volume=1, playOnAwake=False, spatialBlend=1,
                            minDistance=40, maxDistance=2000)], position=[0, 1, 0])], tag="Targets")
write(target("Tank", "Tank", "#6e7a4e", [0, 1.25, 1.2], [3.9, 2.3, 9.3]))
write(target("Truck", "Truck", "#7a6a4a", [-0.2, 1.5, 0], [2.9, 3.0, 6.4]))
write(target("FuelTank", "FuelTank", "#d8d4c8", [0, 3.5, 0], [7.7, 7.0, 8.1]))
write(target("AmmoDepot", "Building_Warehouse", "#8a8470", [0, 5.5, 0], [24.8, 11, 16.4]))
