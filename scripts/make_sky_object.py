#!/usr/bin/env python3
"""Writes data/Textures/sky_object.obj: the sphere the panorama background is drawn on, seen
from inside, with a longitude-latitude texture layout (u around, v from the top down). The seam
column has texture coordinates of its own, so the picture wraps without a jump."""
import math
import sys
from pathlib import Path

RADIUS = 50.0
COLUMNS, ROWS = 32, 16


def main(path):
    lines = ["# The panorama sphere: %d x %d cells, radius %g" % (COLUMNS, ROWS, RADIUS)]
    for r in range(ROWS + 1):
        theta = math.pi * r / ROWS
        for c in range(COLUMNS):
            phi = 2 * math.pi * c / COLUMNS
            x = RADIUS * math.sin(theta) * math.cos(phi)
            y = RADIUS * math.cos(theta)
            z = RADIUS * math.sin(theta) * math.sin(phi)
            lines.append("v %.5f %.5f %.5f" % (x, y, z))
    for r in range(ROWS + 1):
        for c in range(COLUMNS + 1):
            lines.append("vt %.5f %.5f" % (c / COLUMNS, 1 - r / ROWS))
    for r in range(ROWS):
        for c in range(COLUMNS):
            def corner(rr, cc):
                return "%d/%d" % (rr * COLUMNS + cc % COLUMNS + 1, rr * (COLUMNS + 1) + cc + 1)
            # Wound to face the centre, where the eye is.
            lines.append("f %s %s %s %s" % (corner(r, c), corner(r + 1, c), corner(r + 1, c + 1), corner(r, c + 1)))
    Path(path).write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else str(Path(__file__).resolve().parent.parent / "data" / "Textures" / "sky_object.obj"))
