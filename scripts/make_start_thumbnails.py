#!/usr/bin/env python3
"""Writes the start window's thumbnails into data/Textures: four per kind of work (VoxThumbs,
DPThumbs, PThumbs), each a 16 x 16 solid colour of its kind shading from light to dark, in the
same uncompressed 32-bit form as the other small textures."""
import sys
from pathlib import Path

from make_paint_textures import dds, pattern

KINDS = {"VoxThumbs": (90, 140, 200), "DPThumbs": (200, 140, 80), "PThumbs": (110, 180, 110)}
PER_KIND = 4


def main(folder):
    for kind, (r, g, b) in KINDS.items():
        out = Path(folder) / kind
        out.mkdir(parents=True, exist_ok=True)
        for k in range(PER_KIND):
            shade = 1.0 - 0.18 * k
            colour = (int(r * shade), int(g * shade), int(b * shade), 255)
            (out / f"thumb{k}.dds").write_bytes(dds(pattern(lambda x, y, c=colour: c)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else str(Path(__file__).resolve().parent.parent / "data" / "Textures"))
