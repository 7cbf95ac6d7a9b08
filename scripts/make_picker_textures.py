#!/usr/bin/env python3
"""Writes the colour picker's four shape textures into data/Textures: cp_hsv.dds (hue ring and
triangle), cp_hsv2.dds (hue-saturation field and value strip), cp_hsv3.dds (colour wheel and value
strip) and cp_hsv4.dds (hue frame and saturation-value square). The picker lays one over its drawing
rectangle and multiplies its vertex colours by it: white where a shape lies, a darker rim along its
edges, transparent elsewhere. Picker units run 0..256 across the rectangle, y downward, as the
picker's geometry does. 32-bit uncompressed files, 128 x 128."""
import math
import sys
from pathlib import Path

from make_paint_textures import dds

SIDE = 128
TEXEL = 256 / SIDE
RIM = 0.7


def box(x0, y0, x1, y1):
    """Signed distance to a rectangle, negative inside."""
    def d(x, y):
        dx = max(x0 - x, x - x1)
        dy = max(y0 - y, y - y1)
        outside = math.hypot(max(dx, 0), max(dy, 0))
        return outside if outside > 0 else max(dx, dy)
    return d


def ring(cx, cy, r0, r1):
    def d(x, y):
        r = math.hypot(x - cx, y - cy)
        return max(r - r1, r0 - r)
    return d


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def triangle(a, b, c):
    """Largest signed distance to the three edge lines, negative inside."""
    edges = []
    for p, q, other in ((a, b, c), (b, c, a), (c, a, b)):
        nx, ny = q[1] - p[1], p[0] - q[0]
        length = math.hypot(nx, ny)
        nx, ny = nx / length, ny / length
        if (other[0] - p[0]) * nx + (other[1] - p[1]) * ny > 0:
            nx, ny = -nx, -ny
        edges.append((p, nx, ny))
    return lambda x, y: max((x - p[0]) * nx + (y - p[1]) * ny for p, nx, ny in edges)


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def minus(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


def texels(shape):
    pixels = []
    for row in range(SIDE):
        for col in range(SIDE):
            # In texels, at the texel's centre: one texel of soft edge, one of darker rim.
            d = shape((col + 0.5) * TEXEL, (row + 0.5) * TEXEL) / TEXEL
            alpha = min(max(0.5 - d, 0.0), 1.0)
            shade = RIM + (1 - RIM) * min(max(-d - 0.5, 0.0), 1.0)
            grey = round(255 * shade)
            pixels.append((grey, grey, grey, round(255 * alpha)))
    return pixels


SHAPES = {
    "cp_hsv.dds": union(ring(128, 128, 96, 128), triangle((80, 45), (223, 127), (77, 207))),
    "cp_hsv2.dds": union(box(0, 0, 256, 223), box(0, 228, 256, 250)),
    "cp_hsv3.dds": union(disc(128, 119, 116), box(2, 236, 254, 254)),
    "cp_hsv4.dds": union(minus(box(0, 0, 256, 256), box(40, 40, 216, 216)), box(45, 45, 213, 213)),
}


def main(folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    for name, shape in SHAPES.items():
        (out / name).write_bytes(dds(texels(shape), SIDE, SIDE))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else str(Path(__file__).resolve().parent.parent / "data" / "Textures"))
