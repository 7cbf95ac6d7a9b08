#!/usr/bin/env python3
"""Writes the small pen library and palette files the program ships in data/: three pen shape
pictures (32 x 32 grey TGA stamps) in Textures/patterns, the palette "default.aco" and a second
swatch file in Palette/, and the colour circle's defaults ToolsPresets/palette64_def.dat."""
import colorsys
import math
import struct
import sys
from pathlib import Path

SIDE = 32


def tga(grey):
    # Uncompressed 32-bit true colour, origin at the bottom left; white with the stamp as alpha.
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, SIDE, SIDE, 32, 8)
    rows = [grey[y * SIDE:(y + 1) * SIDE] for y in range(SIDE)][::-1]
    return header + b"".join(struct.pack("<4B", 255, 255, 255, a) for row in rows for a in row)


def stamp(fn):
    out = []
    for y in range(SIDE):
        for x in range(SIDE):
            u, v = (x + 0.5) / SIDE * 2 - 1, (y + 0.5) / SIDE * 2 - 1
            out.append(max(0, min(255, int(255 * fn(u, v)))))
    return out


def aco(colours):
    # Version 1: a count, then colour space 0 (RGB) and four 16-bit components per colour.
    body = struct.pack(">HH", 1, len(colours))
    for r, g, b in colours:
        body += struct.pack(">5H", 0, r * 257, g * 257, b * 257, 0)
    return body


def spectrum(n, saturation, value):
    return [tuple(int(255 * c) for c in colorsys.hsv_to_rgb(i / n, saturation, value)) for i in range(n)]


def main(data):
    shapes = {
        "Disc": lambda u, v: 1.0 if u * u + v * v < 0.8 else 0.0,
        "Ring": lambda u, v: max(0.0, 1 - abs(math.hypot(u, v) - 0.6) * 6),
        "Square": lambda u, v: 1.0 if max(abs(u), abs(v)) < 0.7 else 0.0,
    }
    patterns = data / "Textures" / "patterns"
    patterns.mkdir(parents=True, exist_ok=True)
    for name, fn in shapes.items():
        (patterns / f"{name}.tga").write_bytes(tga(stamp(fn)))
    greys = [(g, g, g) for g in (0, 64, 128, 192, 255)]
    basic = greys + spectrum(12, 1.0, 1.0) + spectrum(12, 0.5, 0.8)
    (data / "default.aco").write_bytes(aco(basic))
    (data / "Palette").mkdir(exist_ok=True)
    (data / "Palette" / "Earth.aco").write_bytes(aco([(94, 63, 44), (140, 98, 57), (186, 150, 98), (107, 120, 60),
                                                       (63, 82, 46), (150, 150, 140), (90, 90, 86), (220, 205, 170)]))
    # The circle: white, black, then four rings of 16 hues, darker towards the centre.
    rings = [spectrum(16, s, v) for s, v in ((1.0, 0.45), (1.0, 0.75), (1.0, 1.0), (0.5, 1.0))]
    circle = [0xFFFFFFFF, 0xFF000000]
    for p in range(16):
        for q in range(4):
            r, g, b = rings[q][p]
            circle.append(0xFF000000 | r << 16 | g << 8 | b)
    (data / "ToolsPresets" / "palette64_def.dat").write_bytes(struct.pack("<66I", *circle))


if __name__ == "__main__":
    main(Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data")
