#!/usr/bin/env python3
"""Makes the currency icons under content/textures/economy: coin, diamond, bullet
rounds, missile and the play mark of the advert buttons, drawn in their own colours
with soft edges. Run again after changing a shape."""
import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "content", "textures", "economy")

_spec = importlib.util.spec_from_file_location("ui_pictures", os.path.join(HERE, "make-ui-pictures.py"))
ui = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(ui)

SIZE = 128


def cover(d):
    return max(0.0, min(1.0, 0.5 - d))


def over(top, bottom):
    """Composites (r, g, b, a) `top` over `bottom`."""
    ta, ba = top[3], bottom[3]
    a = ta + ba * (1 - ta)
    if a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((top[i] * ta + bottom[i] * ba * (1 - ta)) / a for i in range(3)) + (a,)


def layers(*parts):
    """parts: (distance function, colour function or tuple); the first lies on top."""
    def pixel(x, y):
        out = (0.0, 0.0, 0.0, 0.0)
        for dist, colour in reversed(parts):
            c = colour(x, y) if callable(colour) else colour
            a = cover(dist(x, y))
            if a > 0:
                out = over((c[0], c[1], c[2], a * (c[3] if len(c) > 3 else 1.0)), out)
        return out
    return pixel


def hexc(h, a=1.0):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, a)


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def polygon(points):
    """Signed distance to a convex polygon given clockwise in picture coordinates."""
    def dist(x, y):
        inside = True
        best = 1e9
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            best = min(best, ui.segment(x, y, ax, ay, bx, by))
            if (bx - ax) * (y - ay) - (by - ay) * (x - ax) < 0:
                inside = False
        return -best if inside else best
    return dist


def box(cx, cy, w, h, r):
    return lambda x, y: ui.rounded_box(x - cx + w / 2, y - cy + h / 2, w, h, r)


def shade(base, light, cx, cy, r):
    """A colour lit from the top-left."""
    def colour(x, y):
        t = max(0.0, min(1.0, ((x - cx) + (y - cy)) / (2 * r) + 0.5))
        return tuple(light[i] * (1 - t) + base[i] * t for i in range(3)) + (1.0,)
    return colour


def coin():
    c = SIZE / 2
    star = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 26 if i % 2 == 0 else 11
        star.append((c + r * math.cos(a), c + r * math.sin(a)))
    # The star's points are not convex: draw it as five triangles around its centre.
    tris = [polygon([star[(2 * k - 1) % 10], star[2 * k], star[2 * k + 1]]) for k in range(5)]
    core = circle(c, c, 11)
    star_d = lambda x, y: min([t(x, y) for t in tris] + [core(x, y)])
    return layers(
        (star_d, hexc("#fff3c4")),
        (lambda x, y: abs(math.hypot(x - c, y - c) - 44) - 3, hexc("#b7791f")),
        (circle(c, c, 58), shade(hexc("#d69e2e"), hexc("#fde68a"), c, c, 58)),
        (circle(c + 3, c + 5, 59), hexc("#7c4a03", 0.55)),
    )


def diamond():
    top, left, right, bottom = (64, 14), (10, 48), (118, 48), (64, 118)
    tl, tr = (38, 14), (90, 14)
    crown = polygon([tl, tr, right, left])
    pavilion = polygon([left, right, bottom])
    facet = polygon([(52, 48), (76, 48), bottom])
    table = polygon([(46, 18), (82, 18), (92, 44), (36, 44)])
    return layers(
        (table, hexc("#e0fbff", 0.85)),
        (facet, hexc("#67e8f9", 0.9)),
        (crown, shade(hexc("#06b6d4"), hexc("#a5f3fc"), 64, 30, 50)),
        (pavilion, shade(hexc("#0e7490"), hexc("#22d3ee"), 64, 80, 50)),
    )


def bullets():
    parts = []
    for dx in (-30, 0, 30):
        cx = 64 + dx
        parts += [
            (box(cx, 90, 22, 52, 3), shade(hexc("#b7791f"), hexc("#fcd34d"), cx, 96, 20)),
            (box(cx, 116, 24, 6, 2), hexc("#92400e")),
            (lambda x, y, cx=cx: ui.rounded_box(x - cx + 11, y - 26, 22, 52, 11), shade(hexc("#7c2d12"), hexc("#fb923c"), cx, 44, 16)),
        ]
    # Cases in front of the heads.
    order = [parts[i] for i in (0, 1, 3, 4, 6, 7, 2, 5, 8)]
    return layers(*order)


def missile():
    body = lambda x, y: ui.rounded_box(x - 52, y - 14, 24, 96, 10)
    nose = polygon([(64, 2), (76, 26), (52, 26)])
    fins = polygon([(52, 84), (52, 110), (30, 120), (30, 104)])
    fins2 = polygon([(76, 84), (98, 104), (98, 120), (76, 110)])
    flame = lambda x, y: ui.rounded_box(x - 56, y - 108, 16, 20, 8)
    stripe = box(64, 40, 24, 6, 0)
    return layers(
        (stripe, hexc("#ef4444")),
        (nose, hexc("#e5e7eb")),
        (body, shade(hexc("#64748b"), hexc("#f1f5f9"), 64, 60, 30)),
        (fins, hexc("#dc2626")),
        (fins2, hexc("#b91c1c")),
        (flame, hexc("#f59e0b", 0.9)),
    )


def play():
    return layers((polygon([(40, 26), (104, 64), (40, 102)]), hexc("#ffffff")))


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, pixel in [("coin", coin()), ("diamond", diamond()), ("bullets", bullets()),
                        ("missile", missile()), ("play", play())]:
        ui.write_rgba(os.path.join(OUT, name + ".png"), (SIZE, SIZE), pixel)


if __name__ == "__main__":
    main()
