#!/usr/bin/env python3
"""Writes the sample models that the welcome window's paint thumbnails open into data/Samples:
thumb0.obj a plane, thumb1.obj a cube, thumb2.obj a sphere and thumb3.obj a rounded figure (a
capsule), each with texture coordinates that do not overlap, so that every pixel of a painted
texture belongs to one place of the surface, and with normals. Sizes match the thumbnails that
scripts/make_start_thumbnails.py draws of them."""
import math
import sys
from pathlib import Path


class Mesh:
    def __init__(self):
        self.v, self.vt, self.vn, self.f = [], [], [], []

    def vertex(self, p, uv, n):
        self.v.append(p)
        self.vt.append(uv)
        self.vn.append(n)
        return len(self.v)

    def text(self, name):
        lines = [f"# {name}, written by scripts/make_sample_models.py"]
        lines += ["v %.5f %.5f %.5f" % p for p in self.v]
        lines += ["vt %.5f %.5f" % uv for uv in self.vt]
        lines += ["vn %.5f %.5f %.5f" % n for n in self.vn]
        lines += ["f " + " ".join(f"{i}/{i}/{i}" for i in face) for face in self.f]
        return "\n".join(lines) + "\n"


def grid(mesh, columns, rows, at, poles=False):
    """Quads over a grid of (columns + 1) x (rows + 1) points given by at(s, t) -> (p, uv, n);
    with poles, the first and last rows meet in a point and make triangles instead."""
    first = len(mesh.v) + 1
    for j in range(rows + 1):
        for i in range(columns + 1):
            mesh.vertex(*at(i / columns, j / rows))
    for j in range(rows):
        for i in range(columns):
            a = first + j * (columns + 1) + i
            b, c, d = a + 1, a + columns + 2, a + columns + 1
            if poles and j == 0:
                mesh.f.append((a, c, d))
            elif poles and j == rows - 1:
                mesh.f.append((a, b, c))
            else:
                mesh.f.append((a, b, c, d))


def plane():
    m = Mesh()
    # Upright, facing the view that an opened model is first seen in.
    grid(m, 16, 16, lambda s, t: ((1.5 * s - 0.75, 1.5 * t - 0.75, 0.0), (s, t), (0.0, 0.0, 1.0)))
    return m


def cube():
    # Each face its own cell of a 3 x 2 atlas, with a margin so that painting does not bleed.
    m = Mesh()
    h = 0.45
    faces = [((1, 0, 0), (0, 0, -1), (0, 1, 0)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
             ((0, 1, 0), (1, 0, 0), (0, 0, -1)), ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
             ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (-1, 0, 0), (0, 1, 0))]
    for k, (n, u, v) in enumerate(faces):
        cu, cv = (k % 3) / 3, (k // 3) / 2

        def at(s, t, n=n, u=u, v=v, cu=cu, cv=cv):
            p = tuple(h * (n[i] + (2 * s - 1) * u[i] + (2 * t - 1) * v[i]) for i in range(3))
            return p, (cu + (0.02 + 0.96 * s) / 3, cv + (0.02 + 0.96 * t) / 2), tuple(float(c) for c in n)
        grid(m, 4, 4, at)
    return m


def sphere():
    m = Mesh()
    r = 0.55

    def at(s, t):
        lon, lat = 2 * math.pi * s, math.pi * (t - 0.5)
        n = (math.cos(lat) * math.cos(lon), math.sin(lat), -math.cos(lat) * math.sin(lon))
        return tuple(r * c for c in n), (s, t), n
    grid(m, 32, 16, at, poles=True)
    return m


def capsule():
    # A cylinder of radius 0.32 and height 0.64 closed by half spheres; the texture's rows run
    # from the bottom pole to the top one in proportion to the length along the surface.
    m = Mesh()
    r, h = 0.32, 0.32
    length = 2 * h + math.pi * r

    def at(s, t):
        along = t * length
        lon = 2 * math.pi * s
        if along < math.pi * r / 2:
            lat = along / r - math.pi / 2
            y = -h + r * math.sin(lat)
        elif along > length - math.pi * r / 2:
            lat = (along - (length - math.pi * r / 2)) / r
            y = h + r * math.sin(lat)
        else:
            lat = 0.0
            y = -h + (along - math.pi * r / 2)
        n = (math.cos(lat) * math.cos(lon), math.sin(lat), -math.cos(lat) * math.sin(lon))
        return (r * n[0], y, r * n[2]), (s, t), n
    grid(m, 32, 20, at, poles=True)
    return m


def main(folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    for k, (name, make) in enumerate([("a plane", plane), ("a cube", cube), ("a sphere", sphere), ("a capsule", capsule)]):
        (out / f"thumb{k}.obj").write_text(make().text(name))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data" / "Samples")
