#!/usr/bin/env python3
"""Writes the preset meshes of the primitives tool and of the on-screen handles into
data/ToolsPresets: the ball and the cube about the origin with radius or half size 1; the
cylinder family, the cone, pyramid, octahedron and ring along y from -1 to 1 with radius 1; the
hemisphere on y >= 0, open at its base where the capsule's open body meets it, with the body's
48 segments so that the three parts close into one solid; the sector and the gear, handle
shapes modelled along y. Faces wind counter-clockwise seen from outside. Also writes the sample free-form preset "Block" under
FreeFormPrimitives/Volume: a cube surface, a 2 x 2 x 2 lattice cage and an inner radius."""
import math
import sys
from pathlib import Path


class Mesh:
    def __init__(self, name):
        self.name, self.v, self.f = name, [], []

    def vert(self, x, y, z):
        self.v.append((x, y, z))
        return len(self.v)

    def face(self, *ids):
        self.f.append(ids)

    def text(self):
        lines = ["# %s: %d vertices, %d faces" % (self.name, len(self.v), len(self.f)), "o " + self.name]
        lines += ["v %.6f %.6f %.6f" % p for p in self.v]
        lines += ["f " + " ".join(str(i) for i in face) for face in self.f]
        return "\n".join(lines) + "\n"


def sphere(name, rings, segs, top_only=False):
    m = Mesh(name)
    last = rings // 2 if top_only else rings
    north = m.vert(0, 1, 0)
    grid = []
    for r in range(1, last):
        phi = math.pi * r / rings
        grid.append([m.vert(math.sin(phi) * math.cos(2 * math.pi * s / segs), math.cos(phi),
                            -math.sin(phi) * math.sin(2 * math.pi * s / segs)) for s in range(segs)])
    if top_only:
        grid.append([m.vert(math.cos(2 * math.pi * s / segs), 0, -math.sin(2 * math.pi * s / segs))
                     for s in range(segs)])
    for s in range(segs):
        m.face(north, grid[0][s], grid[0][(s + 1) % segs])
    for a, b in zip(grid, grid[1:]):
        for s in range(segs):
            t = (s + 1) % segs
            m.face(a[s], b[s], b[t], a[t])
    if not top_only:
        south = m.vert(0, -1, 0)
        for s in range(segs):
            m.face(grid[-1][s], south, grid[-1][(s + 1) % segs])
    return m


def cube(name, n):
    m = Mesh(name)
    # Each side is an n x n grid of quads; axes (u, v, w) span it with w the outward normal.
    sides = [((0, 0, -1), (0, 1, 0), (1, 0, 0)), ((0, 0, 1), (0, 1, 0), (-1, 0, 0)),
             ((1, 0, 0), (0, 0, -1), (0, 1, 0)), ((1, 0, 0), (0, 0, 1), (0, -1, 0)),
             ((1, 0, 0), (0, 1, 0), (0, 0, 1)), ((-1, 0, 0), (0, 1, 0), (0, 0, -1))]
    for u, v, w in sides:
        ids = [[m.vert(*[w[k] + u[k] * (2 * i / n - 1) + v[k] * (2 * j / n - 1) for k in range(3)])
                for i in range(n + 1)] for j in range(n + 1)]
        for j in range(n):
            for i in range(n):
                m.face(ids[j][i], ids[j][i + 1], ids[j + 1][i + 1], ids[j + 1][i])
    return m


def lathe(name, profile, segs, cap_bottom=False, cap_top=False):
    """Turns a profile of (radius, y) points, bottom to top, about the y axis."""
    m = Mesh(name)
    rings = []
    for r, y in profile:
        if r == 0:
            rings.append([m.vert(0, y, 0)] * segs)
        else:
            rings.append([m.vert(r * math.cos(2 * math.pi * s / segs), y, -r * math.sin(2 * math.pi * s / segs))
                          for s in range(segs)])
    for a, b in zip(rings, rings[1:]):
        for s in range(segs):
            t = (s + 1) % segs
            quad = [a[s], a[t], b[t], b[s]]
            unique = [q for k, q in enumerate(quad) if q not in quad[:k]]
            if len(unique) >= 3:
                m.face(*unique)
    if cap_bottom:
        m.face(*reversed(rings[0]))
    if cap_top:
        m.face(*rings[-1])
    return m


def ring(name, segs, tube_segs, major=1.0, minor=0.08):
    m = Mesh(name)
    ids = [[m.vert((major + minor * math.cos(2 * math.pi * j / tube_segs)) * math.cos(2 * math.pi * i / segs),
                   minor * math.sin(2 * math.pi * j / tube_segs),
                   -(major + minor * math.cos(2 * math.pi * j / tube_segs)) * math.sin(2 * math.pi * i / segs))
            for j in range(tube_segs)] for i in range(segs)]
    for i in range(segs):
        for j in range(tube_segs):
            a, b = ids[i], ids[(i + 1) % segs]
            m.face(a[j], b[j], b[(j + 1) % tube_segs], a[(j + 1) % tube_segs])
    return m


def prism(name, outline, y0, y1):
    """Extrudes a closed outline of (x, z) points, counter-clockwise seen from +y, along y."""
    m = Mesh(name)
    low = [m.vert(x, y0, z) for x, z in outline]
    high = [m.vert(x, y1, z) for x, z in outline]
    n = len(outline)
    for i in range(n):
        j = (i + 1) % n
        m.face(low[i], low[j], high[j], high[i])
    m.face(*high)
    m.face(*reversed(low))
    return m


def sector(name):
    # A quarter disc in the x-y plane about the arm's end, thickened along z.
    pts = [(0.0, 0.0)] + [(math.sin(a), math.cos(a)) for a in (math.pi * (k / 8 - 0.25) for k in range(5))]
    m = Mesh(name)
    front = [m.vert(x, y, 0.15) for x, y in pts]
    back = [m.vert(x, y, -0.15) for x, y in pts]
    n = len(pts)
    m.face(*reversed(front))
    m.face(*back)
    for i in range(n):
        j = (i + 1) % n
        m.face(front[i], front[j], back[j], back[i])
    return m


def gear(name, teeth):
    outline = []
    for k in range(teeth * 4):
        a = 2 * math.pi * k / (teeth * 4)
        r = 1.0 if k % 4 in (1, 2) else 0.75
        outline.append((r * math.cos(a), -r * math.sin(a)))
    return prism(name, outline, -0.2, 0.2)


def meshes():
    yield sphere("Sphere", 12, 16)
    yield sphere("Sphere2", 24, 32)
    yield sphere("Hemisphere2", 24, 48, top_only=True)
    yield cube("Cube", 1)
    yield cube("Cube2", 4)
    yield lathe("Cylinder", [(0, -1), (1, -1), (1, 1), (0, 1)], 16)
    yield lathe("Cylinder2", [(0, -1), (1, -1)] + [(1, -1 + 2 * k / 8) for k in range(1, 9)] + [(0, 1)], 48)
    yield lathe("OpenCylinder", [(1, -1 + 2 * k / 8) for k in range(9)], 48)
    yield lathe("Cone", [(0, -1), (1, -1), (0, 1)], 24)
    yield lathe("Pyramid", [(0, -1), (1, -1), (0, 1)], 4)
    yield lathe("Octahedron", [(0, -1), (1, 0), (0, 1)], 4)
    yield ring("Ring", 48, 8)
    yield sector("Sector")
    yield gear("Gear", 10)


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    out = root / "data" / "ToolsPresets"
    out.mkdir(parents=True, exist_ok=True)
    for m in meshes():
        (out / (m.name + ".obj")).write_text(m.text())
    block = out / "FreeFormPrimitives" / "Volume" / "Block"
    block.mkdir(parents=True, exist_ok=True)
    (block / "Surface.obj").write_text(cube("Surface", 2).text())
    (block / "Cage.txt").write_text("2 2 2\n")
    (block / "Params.txt").write_text("InnerRadius 0.5\n")


if __name__ == "__main__":
    main()
