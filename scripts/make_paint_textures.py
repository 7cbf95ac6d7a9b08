#!/usr/bin/env python3
"""Writes the small textures the paint mesh's drawing loads into data/Textures: the freeze
display patterns (chess, black, white, dashes, dashes2, snow), the grey of faces without a
render target and the white of a missing normal texture. 32-bit uncompressed files, 16 x 16."""
import random
import struct
import sys
from pathlib import Path

SIDE = 16


def dds(pixels, width=SIDE, height=SIDE):
    # Header: size, flags (caps, height, width, pitch, pixel format), height, width, pitch,
    # depth, levels, reserved, pixel format (RGB with alpha, 32 bits, BGRA masks), caps.
    header = struct.pack("<4s7I44x", b"DDS ", 124, 0x100F, height, width, width * 4, 0, 1)
    header += struct.pack("<8I", 32, 0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000)
    header += struct.pack("<5I", 0x1000, 0, 0, 0, 0)
    body = b"".join(struct.pack("<4B", b, g, r, a) for (r, g, b, a) in pixels)
    return header + body


def pattern(fn):
    return [fn(x, y) for y in range(SIDE) for x in range(SIDE)]


def main(folder):
    rng = random.Random(7)
    grey, white, black = (128, 128, 128, 255), (255, 255, 255, 255), (0, 0, 0, 255)
    files = {
        "chess.dds": pattern(lambda x, y: white if (x // 4 + y // 4) % 2 else (64, 64, 64, 255)),
        "black.dds": pattern(lambda x, y: black),
        "white.dds": pattern(lambda x, y: white),
        "dashes.dds": pattern(lambda x, y: white if (x + y) % 8 < 4 else black),
        "dashes2.dds": pattern(lambda x, y: white if (x - y) % 8 < 2 else (0, 0, 0, 0)),
        "snow.dds": pattern(lambda x, y: white if rng.random() < 0.2 else (40, 40, 60, 255)),
        "grey.dds": pattern(lambda x, y: grey),
        "whitet.dds": pattern(lambda x, y: white),
    }
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    for name, pixels in files.items():
        (out / name).write_bytes(dds(pixels))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else str(Path(__file__).resolve().parent.parent / "data" / "Textures"))
