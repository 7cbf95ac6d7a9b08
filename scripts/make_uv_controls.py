#!/usr/bin/env python3
"""Writes data/Textures/uv_controls_bw.tga, the 128 x 128 picture of the UV preview's transform
handle: a ring round the centre (move), a small square in the middle (uniform scale), a
double-headed arrow left and right of the ring (horizontal scale) and above and below it
(vertical scale), and four arcs near the edges (rotate). White shapes with a dark outline on a
transparent ground, so the handle reads over any layout; each shape lies inside the box the
handle's hit test gives its part."""
import math
import struct
import sys
from pathlib import Path

SIDE = 128
CENTRE = 64.0


def tga(pixels):
    # No id, no palette, type 2 (true colour), 32 bits, origin at the top left, 8 alpha bits.
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, SIDE, SIDE, 32, 0x28)
    return header + b"".join(struct.pack("<4B", b, g, r, a) for (r, g, b, a) in pixels)


def ring(x, y):
    return 18.5 <= math.hypot(x + 0.5 - CENTRE, y + 0.5 - CENTRE) <= 24.5


def centre_square(x, y):
    return 60 <= x <= 68 and 61 <= y <= 69


def arrow(x, y, lo, hi, across_lo, across_hi, horizontal):
    """A double-headed arrow running from lo to hi, `across` the other axis."""
    along, across = (x, y) if horizontal else (y, x)
    if not (lo <= along <= hi and across_lo <= across <= across_hi):
        return False
    mid = (across_lo + across_hi) / 2.0
    head = 4
    d = min(along - lo, hi - along)
    if d < head:
        return abs(across - mid) <= d + 0.5
    return abs(across - mid) <= 1.5


def arc(x, y):
    """Quarter arcs near each edge: part of a circle of radius 56 inside each rotate box."""
    r = math.hypot(x + 0.5 - CENTRE, y + 0.5 - CENTRE)
    if not 51 <= r <= 56:
        return False
    boxes = ((47, 81, 6, 16), (5, 16, 49, 81), (47, 81, 114, 124), (113, 124, 49, 82))
    return any(x0 <= x <= x1 and y0 <= y <= y1 for (x0, x1, y0, y1) in boxes)


def inside(x, y):
    return (
        ring(x, y)
        or centre_square(x, y)
        or arrow(x, y, 19, 30, 61, 70, True)
        or arrow(x, y, 98, 109, 61, 70, True)
        or arrow(x, y, 20, 31, 60, 69, False)
        or arrow(x, y, 99, 110, 60, 69, False)
        or arc(x, y)
    )


def main(folder):
    shape = [[inside(x, y) for x in range(SIDE)] for y in range(SIDE)]
    pixels = []
    for y in range(SIDE):
        for x in range(SIDE):
            if shape[y][x]:
                pixels.append((255, 255, 255, 255))
                continue
            near = any(
                0 <= x + dx < SIDE and 0 <= y + dy < SIDE and shape[y + dy][x + dx]
                for dx in (-1, 0, 1)
                for dy in (-1, 0, 1)
            )
            pixels.append((0, 0, 0, 160) if near else (0, 0, 0, 0))
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    (out / "uv_controls_bw.tga").write_bytes(tga(pixels))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else str(Path(__file__).resolve().parent.parent / "data" / "Textures"))
