#!/usr/bin/env python3
"""Writes the small pen library and palette files the program ships in data/: three pen shapes
(32 x 32 stamps) in Textures/patterns as multi-channel pattern files, the palette "default.aco" and a second
swatch file in Palette/, and the colour circle's defaults ToolsPresets/palette64_def.dat."""
import colorsys
import math
import struct
import sys
from pathlib import Path

SIDE = 32


def mclp(grey):
    # The pattern the program would make of a white stamp with the grey as alpha: tag, width,
    # height, then per texel (bottom row first) the colour word (alpha |v - v0| over white), the
    # height (v - v0) / 255, specular 1 and erase mask 0, v0 being the first texel's value. Shipped
    # ready-made, the shapes need no conversion (and no writing) at start.
    rows = [grey[y * SIDE:(y + 1) * SIDE] for y in range(SIDE)][::-1]
    values = [a for row in rows for a in row]
    v0 = values[0]
    body = struct.pack("<III", ord("M") << 24 | ord("C") << 16 | ord("L") << 8 | ord("P"), SIDE, SIDE)
    for v in values:
        body += struct.pack("<Ifff", abs(v - v0) << 24 | 0xFFFFFF, (v - v0) / 255, 1.0, 0.0)
    return body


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
        (patterns / f"{name}.tga").unlink(missing_ok=True)
        (patterns / f"{name}.mclp").write_bytes(mclp(stamp(fn)))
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
