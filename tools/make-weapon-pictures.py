#!/usr/bin/env python3
"""Makes the weapon pictures under content/textures/weapons: the launcher's aim
pipper, the frame over each target that can be locked and the frame over the locked
one. The two frames differ by shape (thin ring with inward ticks, heavy square with
corner barbs) as well as by colour, and all three carry a dark rim so they read over
sky, snow and sand. Run again after changing a shape."""
import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("hud_pictures", os.path.join(HERE, "make-hud-pictures.py"))
hud = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(hud)
union, line, ring, disc, stroked = hud.union, hud.line, hud.ring, hud.disc, hud.stroked
rounded_box = hud.rounded_box

OUT = os.path.join(HERE, "..", "content", "textures", "weapons")

AIM = (1.0, 0.93, 0.45)       # where the gun's rounds go: pale yellow
CANDIDATE = (1.0, 0.78, 0.22)  # can be locked: amber
LOCKED = (1.0, 0.26, 0.2)      # locked: red


def aim(s=48):
    c = s / 2
    # A broken ring around a centre dot: the gaps line up with the four ticks.
    broken = lambda x, y: max(ring(c, c, 11, 2.5)(x, y), -(min(abs(x - c), abs(y - c)) - 3.5))
    return union(broken, disc(c, c, 2.2),
                 line(c - 21, c, c - 15, c, 2.5), line(c + 15, c, c + 21, c, 2.5),
                 line(c, c - 21, c, c - 15, 2.5), line(c, c + 15, c, c + 21, 2.5))


def lock_on(s=96):
    c = s / 2
    r = 36
    ticks = [line(c + dx * (r + 6), c + dy * (r + 6), c + dx * (r - 9), c + dy * (r - 9), 3.5)
             for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))]
    return union(ring(c, c, r, 2.5), *ticks)


def locked(s=96):
    c = s / 2
    frame = lambda x, y: abs(rounded_box(x - 8, y - 8, s - 16, s - 16, 6) + 2.5) - 2.5
    barbs = []
    for sx in (-1, 1):
        for sy in (-1, 1):
            ox, oy = c + sx * (c - 8), c + sy * (c - 8)
            barbs.append(line(ox, oy, ox - sx * 14, oy - sy * 14, 4))
    return union(frame, disc(c, c, 3.5), *barbs)


def main():
    os.makedirs(OUT, exist_ok=True)
    write = lambda name, size, pixel: hud.ui.write_rgba(os.path.join(OUT, name), size, pixel)
    write("aim.png", (48, 48), stroked(aim(), AIM))
    write("lock-on.png", (96, 96), stroked(lock_on(), CANDIDATE))
    write("locked.png", (96, 96), stroked(locked(), LOCKED, rim=2.0, rim_alpha=0.85))


if __name__ == "__main__":
    main()
