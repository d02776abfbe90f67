#!/usr/bin/env python3
"""Makes the pictures of the level and jet selection under content/textures/selection:
the padlocks (white, and one tinted per band), stars won and not won, the browse chevrons
and the loading spinner. Shapes come from the widget pictures' helpers. Run again after
changing a shape."""
import math
import os
import runpy
from types import SimpleNamespace

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "content", "textures", "selection")

ui = SimpleNamespace(**runpy.run_path(os.path.join(HERE, "make-ui-pictures.py")))
edge, rounded_box, segment, write_rgba = ui.edge, ui.rounded_box, ui.segment, ui.write_rgba

BANDS = {"meadow": (0.55, 0.85, 0.45), "desert": (0.98, 0.72, 0.36), "arctic": (0.62, 0.85, 1.0)}


def padlock(x, y):
    """Signed distance to a padlock in a 64 x 64 picture: body and shackle."""
    body = rounded_box(x - 12, y - 28, 40, 30, 6)
    shackle = abs(math.hypot(x - 32, y - 26) - 11) - 3.5
    if y > 27:
        shackle = min(abs(x - 21), abs(x - 43)) - 3.5 if y < 32 else 99
    keyhole = min(math.hypot(x - 32, y - 40) - 3.5, max(abs(x - 32) - 1.5, abs(y - 45) - 4))
    return max(min(body, shackle), -keyhole)


def star_distance(x, y, cx, cy, outer, inner):
    """Signed distance to a five-pointed star (point up), from its outline's segments."""
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = min(segment(x, y, *points[i], *points[(i + 1) % 10]) for i in range(10))
    inside = False
    for i in range(10):
        (ax, ay), (bx, by) = points[i], points[(i + 1) % 10]
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return -d if inside else d


def chevron(x, y, left):
    if left:
        x = 64 - x
    return edge(min(segment(x, y, 22, 12, 42, 32), segment(x, y, 42, 32, 22, 52)) - 5)


def white(shape):
    return lambda x, y: (1.0, 1.0, 1.0, edge(shape(x, y)))


def main():
    os.makedirs(OUT, exist_ok=True)
    write_rgba(os.path.join(OUT, "lock.png"), (64, 64), white(padlock))
    for band, (r, g, b) in BANDS.items():
        write_rgba(os.path.join(OUT, "lock-" + band + ".png"), (64, 64),
                   lambda x, y, c=(r, g, b): (*c, edge(padlock(x, y))))
    write_rgba(os.path.join(OUT, "star.png"), (64, 64), white(lambda x, y: star_distance(x, y, 32, 34, 30, 12.5)))
    write_rgba(os.path.join(OUT, "star-empty.png"), (64, 64),
               white(lambda x, y: abs(star_distance(x, y, 32, 34, 30, 12.5) + 2.5) - 2.5))
    # Three quarters of a ring, brightening towards its head, for the loading spinners.
    def arc(x, y):
        a = (math.atan2(y - 32, x - 32) + math.pi) / (2 * math.pi)
        return (1, 1, 1, edge(abs(math.hypot(x - 32, y - 32) - 26) - 4) * (a / 0.75 if a < 0.75 else 0))
    write_rgba(os.path.join(OUT, "spinner.png"), (64, 64), arc)
    write_rgba(os.path.join(OUT, "chevron-left.png"), (64, 64), lambda x, y: (1, 1, 1, chevron(x, y, True)))
    write_rgba(os.path.join(OUT, "chevron-right.png"), (64, 64), lambda x, y: (1, 1, 1, chevron(x, y, False)))


if __name__ == "__main__":
    main()
