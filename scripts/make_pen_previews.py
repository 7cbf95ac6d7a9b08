#!/usr/bin/env python3
"""Writes data/Textures/preview_pen0.tga to preview_pen5.tga, the flat previews of the six radial
pen shapes in the order the pens folder lists them (simple, cone, sharp, sphere, volcano, plane):
64 x 64, white with the shape's weight in alpha, the column left of the pen grey and clear, 32-bit
uncompressed, bottom row first. They are the pictures the program would otherwise draw at start."""
import math
import struct
import sys
from pathlib import Path

SIDE = 64


def bell(t):
    return t * t * (2 - t) * (2 - t)


def plane(r):
    return 1.0 if r < 0.75 else bell(1 - 4 * (r - 0.75))


PROFILES = [
    lambda r: bell(1 - r),
    lambda r: 1 - r,
    lambda r: (1 - r) * (1 - r),
    lambda r: math.sqrt(max(0.0, 1 - r * r)),
    lambda r: 16 * r * r * (1 - r) * (1 - r),
    plane,
]


def preview(profile):
    half = SIDE // 2
    body = bytearray()
    for row in range(SIDE):
        for col in range(SIDE):
            x, y = (col - half) / half, (row - half) / half
            if not -1 < x < 1:
                body += struct.pack("<4B", 0x80, 0x80, 0x80, 0)  # blue, green, red, alpha
                continue
            r = math.hypot(x, y)
            w = profile(r) if r < 1 else 0.0
            body += struct.pack("<4B", 255, 255, 255, int(min(255.0, max(0.0, w * 255))))
    # Descriptor 8: eight alpha bits, bottom row first (the rows of the image in memory).
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, SIDE, SIDE, 32, 8)
    return header + bytes(body)


def main(folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    for k, profile in enumerate(PROFILES):
        (out / f"preview_pen{k}.tga").write_bytes(preview(profile))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data" / "Textures")
