#!/usr/bin/env python3
"""Makes the widget pictures under content/textures/ui: white shapes with soft
edges, so an Image's colour tints them. Run again after changing a shape."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "textures", "ui")


def write_png(name, size, coverage):
    """coverage(x, y) -> 0..1 at the pixel centre (x, y from the top-left)."""
    write_rgba(os.path.join(OUT, name), size, lambda x, y: (1.0, 1.0, 1.0, coverage(x, y)))


def write_rgba(path, size, pixel):
    """pixel(x, y) -> (r, g, b, a), each 0..1, at the pixel centre (x, y from the top-left)."""
    w, h = size
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows += bytes(round(max(0.0, min(1.0, c)) * 255) for c in pixel(x + 0.5, y + 0.5))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def edge(d):
    """Signed distance (negative inside) to coverage, one pixel of soft edge."""
    return 0.5 - d


def rounded_box(x, y, w, h, r):
    qx = abs(x - w / 2) - (w / 2 - r)
    qy = abs(y - h / 2) - (h / 2 - r)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png("rounded.png", (48, 48), lambda x, y: edge(rounded_box(x, y, 48, 48, 14)))
    write_png("rounded-outline.png", (48, 48), lambda x, y: edge(abs(rounded_box(x, y, 48, 48, 14) + 1.5) - 1.5))
    write_png("round.png", (128, 128), lambda x, y: edge(math.hypot(x - 64, y - 64) - 63))
    write_png("ring.png", (128, 128), lambda x, y: edge(abs(math.hypot(x - 64, y - 64) - 56) - 7))
    check = [(14, 34), (27, 47), (50, 18)]
    write_png("check.png", (64, 64), lambda x, y: edge(min(segment(x, y, *check[0], *check[1]),
                                                          segment(x, y, *check[1], *check[2])) - 5))


if __name__ == "__main__":
    main()
