#!/usr/bin/env python3
"""Writes the face textures of the retopology and UV rooms into data/Textures: checker0 (plain
white, so faces show their island colour), checker1 (a two-tone checker) and checker2 (a checker
whose cells are tinted by row and column, so that stretching and flipped islands read at a
glance). 32-bit uncompressed TGA files, 64 x 64, tiled by the shader."""
import struct
import sys
from pathlib import Path

SIDE = 64


def tga(pixels, width=SIDE, height=SIDE):
    # Header: no id, no palette, type 2 (true colour), 32 bits, origin at the top left with
    # 8 alpha bits (descriptor 0x28).
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, width, height, 32, 0x28)
    body = b"".join(struct.pack("<4B", b, g, r, a) for (r, g, b, a) in pixels)
    return header + body


def pattern(fn):
    return [fn(x, y) for y in range(SIDE) for x in range(SIDE)]


def complex_cell(x, y):
    cx, cy = x // 8, y // 8
    light = (cx + cy) % 2 == 0
    base = 230 if light else 90
    return (min(255, base + 3 * cx), min(255, base - 2 * cy + 10), min(255, base + 2 * cy), 255)


def main(folder):
    files = {
        "checker0.tga": pattern(lambda x, y: (255, 255, 255, 255)),
        "checker1.tga": pattern(lambda x, y: (255, 255, 255, 255) if (x // 32 + y // 32) % 2 == 0 else (128, 128, 128, 255)),
        "checker2.tga": pattern(complex_cell),
    }
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    for name, pixels in files.items():
        (out / name).write_bytes(tga(pixels))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else str(Path(__file__).resolve().parent.parent / "data" / "Textures"))
