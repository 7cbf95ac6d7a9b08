#!/usr/bin/env python3
"""Writes data/Samples/planeGridFall.obj, the plane that the voxel tool's cloth mode drops when no
raw mesh is open: a square of 32 x 32 quads, 2 units wide, lying in the x-z plane at y = 0, with
texture coordinates over the whole square and normals facing up."""
import sys
from pathlib import Path

CELLS = 32
HALF = 1.0


def plane():
    lines = ["# cloth plane, %d x %d quads" % (CELLS, CELLS), "o planeGridFall"]
    n = CELLS + 1
    for j in range(n):
        for i in range(n):
            x = -HALF + 2 * HALF * i / CELLS
            z = -HALF + 2 * HALF * j / CELLS
            lines.append("v %.6f 0.000000 %.6f" % (x, z))
    for j in range(n):
        for i in range(n):
            lines.append("vt %.6f %.6f" % (i / CELLS, j / CELLS))
    lines.append("vn 0 1 0")
    for j in range(CELLS):
        for i in range(CELLS):
            a = j * n + i + 1
            # Counter-clockwise seen from above, so the face normal points up.
            corners = [a, a + n, a + n + 1, a + 1]
            lines.append("f " + " ".join("%d/%d/1" % (c, c) for c in corners))
    return "\n".join(lines) + "\n"


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    out = root / "data" / "Samples" / "planeGridFall.obj"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(plane())


if __name__ == "__main__":
    main()
