#!/usr/bin/env python3
"""Writes the surface the unwrap benchmark works on: a sculpted sphere of 100,000 triangles
(a latitude-longitude grid of 250 x 201 quads, each cut into two triangles, with ridges and
bumps pushed out of the surface), as an OBJ file without texture coordinates.

Usage: make_unwrap_surface.py [output path]   (default: /tmp/morv_unwrap_surface.obj)"""
import math
import sys

LON = 250
LAT = 201


def radius(theta, phi):
    return 1.0 + 0.08 * math.sin(5 * theta) * math.sin(4 * phi) + 0.03 * math.cos(13 * theta + 7 * phi)


def surface():
    lines = ["# sculpted sphere, %d triangles" % (2 * LON * (LAT - 2) + 2 * LON), "o UnwrapSurface"]
    # Rows 1 .. LAT-1 of the grid plus the two poles.
    for j in range(1, LAT):
        phi = math.pi * j / LAT
        for i in range(LON):
            theta = 2 * math.pi * i / LON
            r = radius(theta, phi)
            lines.append("v %.6f %.6f %.6f" % (r * math.sin(phi) * math.cos(theta), r * math.cos(phi),
                                                r * math.sin(phi) * math.sin(theta)))
    north = (LAT - 1) * LON + 1
    south = north + 1
    lines.append("v 0 %.6f 0" % radius(0, 0))
    lines.append("v 0 %.6f 0" % -radius(0, math.pi))

    def vid(j, i):
        return (j - 1) * LON + (i % LON) + 1

    for i in range(LON):
        lines.append("f %d %d %d" % (north, vid(1, i + 1), vid(1, i)))
    for j in range(1, LAT - 1):
        for i in range(LON):
            a, b, c, d = vid(j, i), vid(j, i + 1), vid(j + 1, i + 1), vid(j + 1, i)
            lines.append("f %d %d %d" % (a, b, c))
            lines.append("f %d %d %d" % (a, c, d))
    for i in range(LON):
        lines.append("f %d %d %d" % (south, vid(LAT - 1, i), vid(LAT - 1, i + 1)))
    return "\n".join(lines) + "\n"


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/morv_unwrap_surface.obj"
    with open(out, "w") as f:
        f.write(surface())


if __name__ == "__main__":
    main()
