#!/usr/bin/env python3
"""Writes the 3D mouse indicator's textures into data/Textures: "SpaceMouse.dds", the device's
cap seen from above (64 x 64), shown while the cap is at rest, and "3D-Mouse-icons.dds", a strip
of six 80-pixel icons in a 512 x 128 texture (left-right, up-down, push-pull, tilt, spin, roll)
that marks the axis being used. 32-bit uncompressed files."""
import math
import sys
from pathlib import Path

from make_paint_textures import dds

WHITE, GREY, CLEAR = (255, 255, 255, 255), (150, 150, 160, 255), (0, 0, 0, 0)


def cap(x, y):
    r = math.hypot(x - 31.5, y - 31.5)
    return WHITE if 24 <= r < 28 else GREY if r < 24 else CLEAR


def icon(i, x, y):
    # Coordinates inside the icon, -1..1 across and down.
    u, v = (x - 39.5) / 36, (y - 63.5) / 60
    r = math.hypot(u, v)
    shapes = [
        abs(v) < 0.12 and abs(u) < 0.9,                      # left-right
        abs(u) < 0.12 and abs(v) < 0.9,                      # up-down
        0.55 < r < 0.75 or r < 0.2,                          # push-pull
        abs(v - 0.3 * u * u) < 0.1 and abs(u) < 0.9,         # tilt
        0.6 < r < 0.8 and v < 0.3,                           # spin
        0.6 < r < 0.8 and u < 0.3,                           # roll
    ]
    return WHITE if shapes[i] else CLEAR


def strip(x, y):
    i = x // 80
    return icon(i, x - 80 * i, y) if i < 6 else CLEAR


def main(folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    (out / "SpaceMouse.dds").write_bytes(dds([cap(x, y) for y in range(64) for x in range(64)], 64, 64))
    pixels = [strip(x, y) for y in range(128) for x in range(512)]
    (out / "3D-Mouse-icons.dds").write_bytes(dds(pixels, 512, 128))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else str(Path(__file__).resolve().parent.parent / "data" / "Textures"))
