#!/usr/bin/env python3
"""Makes the flight HUD's pictures under content/textures/hud: crosshairs, markers,
radar blips, radar face and compass, pitch ladder, horizon line and waypoint.
Bright strokes with a dark rim so they read over sky, snow and sand alike. Enemies,
ground targets and the player differ by shape (diamond, square, arrow), not only by
colour. Run again after changing a shape."""
import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("ui_pictures", os.path.join(HERE, "make-ui-pictures.py"))
ui = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(ui)
segment, rounded_box = ui.segment, ui.rounded_box

OUT = os.path.join(HERE, "..", "content", "textures", "hud")

ENEMY = (1.0, 0.42, 0.18)    # hostile jets: orange-red diamond
GROUND = (1.0, 0.82, 0.2)    # ground targets: amber square
PLAYER = (0.45, 0.9, 1.0)    # the player: cyan arrow
HUD = (0.62, 1.0, 0.7)       # crosshairs, ladder, compass
WHITE = (1.0, 1.0, 1.0)
RIM = (0.02, 0.04, 0.06)


def clamp(v):
    return max(0.0, min(1.0, v))


def write_rgba(name, size, pixel):
    ui.write_rgba(os.path.join(OUT, name), size, pixel)


def stroked(dist, color, rim=1.6, rim_alpha=0.75):
    """A shape given by its signed distance, in `color` with a dark rim around it."""
    def pixel(x, y):
        d = dist(x, y)
        fill = clamp(0.5 - d)
        outer = clamp(0.5 - (d - rim)) * rim_alpha
        a = fill + outer * (1 - fill)
        if a <= 0:
            return (0, 0, 0, 0)
        t = fill / a
        return tuple(c * t + r * (1 - t) for c, r in zip(color, RIM)) + (a,)
    return pixel


def union(*ds):
    return lambda x, y: min(d(x, y) for d in ds)


def line(ax, ay, bx, by, width):
    return lambda x, y: segment(x, y, ax, ay, bx, by) - width / 2


def ring(cx, cy, radius, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - radius) - width / 2


def disc(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) - radius


def polygon_outline(points, width):
    segs = [line(*points[i], *points[(i + 1) % len(points)], width) for i in range(len(points))]
    return union(*segs)


def filled_polygon(points):
    """Signed distance to a convex polygon given clockwise on screen."""
    def d(x, y):
        edge = min(segment(x, y, *points[i], *points[(i + 1) % len(points)]) for i in range(len(points)))
        inside = True
        for i in range(len(points)):
            ax, ay = points[i]
            bx, by = points[(i + 1) % len(points)]
            if (bx - ax) * (y - ay) - (by - ay) * (x - ax) < 0:
                inside = False
        return -edge if inside else edge
    return d


def corner_brackets(size, inset, arm, width):
    """Four L-shaped corners of a square: a lock-style box."""
    a, b = inset, size - inset
    parts = []
    for cx, sx in ((a, 1), (b, -1)):
        for cy, sy in ((a, 1), (b, -1)):
            parts.append(line(cx, cy, cx + sx * arm, cy, width))
            parts.append(line(cx, cy, cx, cy + sy * arm, width))
    return union(*parts)


def crosshair_chase(s=96):
    c = s / 2
    gap, tick = 12, 14
    return union(ring(c, c, 30, 3),
                 line(c - 30 - tick, c, c - 30 + 6, c, 3), line(c + 30 - 6, c, c + 30 + tick, c, 3),
                 line(c, c - 30 - tick, c, c - 30 + 6, 3), line(c, c + 30 - 6, c, c + 30 + tick, 3),
                 disc(c, c, 2.5), line(c - gap, c, c - 5, c, 2), line(c + 5, c, c + gap, c, 2))


def crosshair_cockpit(s=128):
    c = s / 2
    # Gun cross: a broken ring with a centre pipper and wings, like a fighter's sight.
    arcs = lambda x, y: max(ring(c, c, 40, 3)(x, y),
                            -(min(abs(x - c), abs(y - c)) - 7))
    return union(arcs, disc(c, c, 3),
                 line(c - 60, c, c - 46, c, 3), line(c + 46, c, c + 60, c, 3),
                 line(c, c + 46, c, c + 58, 3))


def enemy_marker(s=64):
    c = s / 2
    diamond = [(c, 8), (s - 8, c), (c, s - 8), (8, c)]
    return union(polygon_outline(diamond, 3.5), disc(c, c, 3))


def ground_marker(s=64):
    return union(corner_brackets(s, 10, 14, 3.5), line(22, 32, 42, 32, 3), line(32, 22, 32, 42, 3))


def blip_enemy(s=80):
    c = s / 2
    return filled_polygon([(c, 8), (s - 8, c), (c, s - 8), (8, c)])


def blip_ground(s=72):
    return lambda x, y: rounded_box(x, y, s, s, 8) + 12


def player_arrow(s=32):
    k = s / 28
    return filled_polygon([(14 * k, 2 * k), (25 * k, 25 * k), (14 * k, 19 * k), (3 * k, 25 * k)])


def minimap_jet(s=32):
    """An enemy jet seen from above, nose up: a swept delta, unlike the player's arrow."""
    k = s / 32
    body = filled_polygon([(16 * k, 2 * k), (19 * k, 12 * k), (30 * k, 22 * k), (30 * k, 26 * k),
                           (19 * k, 22 * k), (18 * k, 29 * k), (14 * k, 29 * k), (13 * k, 22 * k),
                           (2 * k, 26 * k), (2 * k, 22 * k), (13 * k, 12 * k)])
    return body


def minimap_north(s=20):
    n = [(5, 16), (5, 4), (15, 16), (15, 4)]
    return union(line(*n[0], *n[1], 3), line(*n[1], *n[2], 3), line(*n[2], *n[3], 3))


def radar_face(s=256):
    """The radar's face, drawn over the blips: a faint dark disc, range rings, a rim
    with compass ticks and an N at north. It turns with a heading-up radar."""
    c = s / 2
    ticks = []
    for i in range(36):
        ang = math.radians(i * 10)
        major = i % 9 == 0
        r0 = c - (18 if major else 11)
        ticks.append(line(c + math.sin(ang) * r0, c - math.cos(ang) * r0,
                          c + math.sin(ang) * (c - 5), c - math.cos(ang) * (c - 5), 3 if major else 1.6))
    n = [(c - 8, 48), (c - 8, 26), (c + 8, 48), (c + 8, 26)]
    letter = union(line(*n[0], *n[1], 3.5), line(*n[1], *n[2], 3.5), line(*n[2], *n[3], 3.5))
    marks = union(*ticks, ring(c, c, c - 4, 2.5))
    def pixel(x, y):
        r = math.hypot(x - c, y - c)
        inside = clamp(c - 2 - r)
        grid = max(clamp(1.2 - abs(r - c * 0.33)), clamp(1.2 - abs(r - c * 0.66)),
                   clamp(1.0 - min(abs(x - c), abs(y - c))) * (1 if 8 < r < c - 18 else 0))
        mark = clamp(0.5 - marks(x, y))
        north = clamp(0.5 - letter(x, y))
        rim = clamp(0.5 - (letter(x, y) - 1.5)) * 0.8
        a = max(0.42 * inside, 0.5 * grid * inside, 0.9 * mark, north, rim)
        if a <= 0:
            return (0, 0, 0, 0)
        k = max(grid * 0.6, mark, north)
        if north > 0 or rim > 0:
            t = north
            return (0.02 + 0.98 * t, 0.04 + 0.96 * t, 0.06 + 0.94 * t, a)
        return (0.04 + 0.58 * k, 0.1 + 0.9 * k, 0.1 + 0.6 * k, a)
    return pixel


def pitch_ladder(w=300, h=80):
    """One rung of the ladder, open in the middle for the sight; the picture repeats
    vertically, one copy per 100 units of height."""
    y = h / 2
    return union(line(40, y, 112, y, 2.2), line(w - 112, y, w - 40, y, 2.2),
                 line(40, y, 40, y + 8, 2.2), line(w - 40, y, w - 40, y + 8, 2.2))


def horizon(w=520, h=40):
    c, y = w / 2, h / 2
    return union(line(10, y, c - 60, y, 3), line(c + 60, y, w - 10, y, 3),
                 line(c - 60, y, c - 40, y + 12, 3), line(c + 60, y, c + 40, y + 12, 3))


def lock_cue(s=150):
    """Four arcs around the sight, gaps at the diagonals: a lock is being taken."""
    c = s / 2
    def d(x, y):
        ang = math.degrees(math.atan2(y - c, x - c)) % 90
        gap = min(ang, 90 - ang) < 14
        r = ring(c, c, 64, 3.5)(x, y)
        return r if not gap else max(r, 3.0)
    return d


def waypoint(s=72):
    """A pin: a ring with a point below, aiming at the mission target."""
    c = s / 2
    outline = union(ring(c, 28, 18, 5), line(c - 10, 43, c, 62, 5), line(c + 10, 43, c, 62, 5))
    return union(outline, disc(c, 28, 5))


def main():
    os.makedirs(OUT, exist_ok=True)
    write_rgba("crosshair.png", (96, 96), stroked(crosshair_chase(), WHITE))
    write_rgba("crosshair-cockpit.png", (128, 128), stroked(crosshair_cockpit(), WHITE))
    write_rgba("marker-enemy.png", (64, 64), stroked(enemy_marker(), ENEMY))
    write_rgba("marker-ground.png", (64, 64), stroked(ground_marker(), GROUND))
    write_rgba("blip-enemy.png", (80, 80), stroked(blip_enemy(), ENEMY, rim=6))
    write_rgba("blip-ground.png", (72, 72), stroked(blip_ground(), GROUND, rim=6))
    write_rgba("radar-face.png", (256, 256), radar_face())
    write_rgba("radar-arrow.png", (32, 32), stroked(player_arrow(), PLAYER, rim=1.5))
    write_rgba("minimap-enemy.png", (32, 32), stroked(minimap_jet(), WHITE, rim=1.5))
    write_rgba("minimap-ground.png", (24, 24), stroked(lambda x, y: rounded_box(x, y, 24, 24, 3) + 4, WHITE, rim=1.5))
    write_rgba("minimap-dot.png", (16, 16), stroked(disc(8, 8, 5), WHITE, rim=1.5))
    write_rgba("minimap-objective.png", (24, 24), stroked(union(ring(12, 10, 6, 3), line(7, 14, 12, 22, 3), line(17, 14, 12, 22, 3)), WHITE, rim=1.5))
    write_rgba("minimap-north.png", (20, 20), stroked(minimap_north(), WHITE, rim=1.5))
    write_rgba("minimap-player.png", (40, 40), stroked(player_arrow(40), PLAYER, rim=2))
    write_rgba("pitch-ladder.png", (300, 80), stroked(pitch_ladder(), WHITE, rim=1.2, rim_alpha=0.35))
    write_rgba("horizon.png", (520, 40), stroked(horizon(), WHITE, rim=1.2, rim_alpha=0.4))
    write_rgba("lock-cue.png", (150, 150), stroked(lock_cue(), WHITE))
    write_rgba("waypoint.png", (72, 72), stroked(waypoint(), (1.0, 0.9, 0.3)))


if __name__ == "__main__":
    main()
