#!/usr/bin/env python3
"""Writes data/Textures/pens/rock.tga, the default pattern a session starts with: 64 x 64 grey
stone made of a few octaves of smoothed noise, 32-bit uncompressed, bottom row first."""
import random
import struct
import sys
from pathlib import Path

SIDE = 64


def octave(rng, cells):
    grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(x, y):
        # Bilinear blend of the wrapping grid, so the pattern tiles.
        fx, fy = x * cells / SIDE, y * cells / SIDE
        x0, y0 = int(fx), int(fy)
        tx, ty = fx - x0, fy - y0
        a, b = grid[y0 % cells][x0 % cells], grid[y0 % cells][(x0 + 1) % cells]
        c, d = grid[(y0 + 1) % cells][x0 % cells], grid[(y0 + 1) % cells][(x0 + 1) % cells]
        return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty

    return at


def main(folder):
    rng = random.Random(11)
    octaves = [(octave(rng, 4), 0.5), (octave(rng, 8), 0.3), (octave(rng, 32), 0.2)]
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, SIDE, SIDE, 32, 8)
    body = bytearray()
    for y in range(SIDE):
        for x in range(SIDE):
            v = int(60 + 150 * sum(fn(x, y) * w for fn, w in octaves))
            body += struct.pack("<4B", v, v, v, 255)
    out = Path(folder) / "pens"
    out.mkdir(parents=True, exist_ok=True)
    (out / "rock.tga").write_bytes(header + bytes(body))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data" / "Textures")
