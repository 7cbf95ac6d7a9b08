#!/usr/bin/env python3
"""Writes the small materials library the program ships in data/patterns: two materials, each a
"%04d.xml" file naming its channel pictures (64 x 64 TGA): "Stone" with a colour and a depth
picture, "Moss" with a colour and a specular picture."""
import math
import struct
import sys
from pathlib import Path

SIDE = 64


def tga(pixel):
    # Uncompressed 24-bit true colour, origin at the bottom left; pixel(u, v) gives (r, g, b).
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, SIDE, SIDE, 24, 0)
    body = bytearray()
    for y in range(SIDE):
        for x in range(SIDE):
            r, g, b = pixel((x + 0.5) / SIDE, (y + 0.5) / SIDE)
            body += bytes((b, g, r))
    return header + bytes(body)


def cells(u, v):
    # A soft cobble pattern: 0 in the joints, 1 in the middle of each stone.
    fu, fv = (u * 4) % 1, (v * 4) % 1
    return min(1.0, 4 * min(fu, 1 - fu, fv, 1 - fv))


def clamp(c):
    return max(0, min(255, int(c)))


def material(channels):
    parts = "".join(f" <Pattern{slot}>\n  <Texture>patterns/{name}</Texture>\n  <Enabled>true</Enabled>\n"
                    f" </Pattern{slot}>\n" for slot, name in channels)
    return f"<OnePenStyle>\n{parts}</OnePenStyle>\n"


def main(data):
    folder = data / "patterns"
    folder.mkdir(parents=True, exist_ok=True)
    pictures = {
        "Stone_COLOR.tga": lambda u, v: tuple(clamp(c * (0.55 + 0.45 * cells(u, v))) for c in (150, 136, 120)),
        "Stone_DEPTH.tga": lambda u, v: (clamp(255 * cells(u, v)),) * 3,
        "Moss_COLOR.tga": lambda u, v: (clamp(60 + 30 * math.sin(9 * u)), clamp(120 + 40 * math.sin(7 * v)), 40),
        "Moss_SPEC.tga": lambda u, v: (clamp(40 + 60 * math.sin(11 * u * v)),) * 3,
    }
    for name, fn in pictures.items():
        (folder / name).write_bytes(tga(fn))
    # Slots: 0 depth, 1 colour, 3 specular.
    (folder / "0001.xml").write_text(material([(0, "Stone_DEPTH.tga"), (1, "Stone_COLOR.tga")]))
    (folder / "0002.xml").write_text(material([(1, "Moss_COLOR.tga"), (3, "Moss_SPEC.tga")]))


if __name__ == "__main__":
    main(Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data")
