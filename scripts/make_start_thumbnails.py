#!/usr/bin/env python3
"""Writes the welcome window's thumbnails into data/Textures: each one a shaded picture of what its
click starts, drawn by a small ray caster at the size the window shows it (768 pixels shared by
the row's thumbnails). VoxThumbs, in the order of the voxel start codes: a model merged into the
volume, a new empty layer, spheres of 20, 40 and 80 units, the box and the cylinder primitives.
DPThumbs and PThumbs: the sample models Samples/thumb<k>.obj (a plane, a cube, a sphere and a
rounded figure), painted per pixel (a checker over their texture coordinates) and per vertex (a
soft colour gradient). Uncompressed 32-bit DDS files, top row first."""
import math
import sys
from pathlib import Path

from make_paint_textures import dds

ROW_WIDTH = 768
BACKGROUND = (96, 52, 40)
# A point light near the viewer, so that flat faces shade across too.
LIGHT = (1.6, 2.4, 2.2)
CLAY = (0.76, 0.7, 0.56)
MODEL = (0.93, 0.58, 0.25)


def norm(v):
    n = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    return (v[0] / n, v[1] / n, v[2] / n)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def sphere(cx, cy, cz, r):
    def hit(o, d):
        oc = (o[0] - cx, o[1] - cy, o[2] - cz)
        b = dot(oc, d)
        disc = b * b - (dot(oc, oc) - r * r)
        if disc < 0:
            return None
        t = -b - math.sqrt(disc)
        if t <= 1e-4:
            return None
        p = (o[0] + t * d[0], o[1] + t * d[1], o[2] + t * d[2])
        n = ((p[0] - cx) / r, (p[1] - cy) / r, (p[2] - cz) / r)
        u = 0.5 + math.atan2(n[2], n[0]) / (2 * math.pi)
        v = 0.5 - math.asin(max(-1.0, min(1.0, n[1]))) / math.pi
        return t, n, (u, v)
    return hit


def box(cx, cy, cz, hx, hy, hz):
    lo, hi = (cx - hx, cy - hy, cz - hz), (cx + hx, cy + hy, cz + hz)

    def hit(o, d):
        tmin, tmax, axis = -1e9, 1e9, 0
        for a in range(3):
            if abs(d[a]) < 1e-9:
                if o[a] < lo[a] or o[a] > hi[a]:
                    return None
                continue
            t1, t2 = (lo[a] - o[a]) / d[a], (hi[a] - o[a]) / d[a]
            if t1 > t2:
                t1, t2 = t2, t1
            if t1 > tmin:
                tmin, axis = t1, a
            tmax = min(tmax, t2)
            if tmin > tmax:
                return None
        if tmin <= 1e-4:
            return None
        p = [o[i] + tmin * d[i] for i in range(3)]
        n = [0.0, 0.0, 0.0]
        n[axis] = -1.0 if d[axis] > 0 else 1.0
        a, b = [i for i in range(3) if i != axis]
        size = (2 * hx, 2 * hy, 2 * hz)
        return tmin, tuple(n), ((p[a] - lo[a]) / size[a], (p[b] - lo[b]) / size[b])
    return hit


def capsule(cx, cy, cz, r, h):
    """A vertical cylinder of radius r and half height h closed by half spheres."""
    return cylinder(cx, cy, cz, r, h, rounded=True)


def cylinder(cx, cy, cz, r, h, rounded=False):
    """A vertical cylinder of radius r and half height h, its ends flat or rounded."""
    ends = [sphere(cx, cy + h, cz, r), sphere(cx, cy - h, cz, r)] if rounded else []

    def hit(o, d):
        best = None
        ox, oz = o[0] - cx, o[2] - cz
        a = d[0] * d[0] + d[2] * d[2]
        if a > 1e-12:
            b = ox * d[0] + oz * d[2]
            disc = b * b - a * (ox * ox + oz * oz - r * r)
            if disc >= 0:
                t = (-b - math.sqrt(disc)) / a
                y = o[1] + t * d[1] - cy
                if t > 1e-4 and abs(y) <= h:
                    n = ((ox + t * d[0]) / r, 0.0, (oz + t * d[2]) / r)
                    best = (t, n, (0.5 + math.atan2(n[2], n[0]) / (2 * math.pi), 0.5 - y / (2 * h + 2 * r)))
        if rounded:
            for end in ends:
                e = end(o, d)
                if e is not None and (best is None or e[0] < best[0]):
                    best = e
        elif abs(d[1]) > 1e-9:
            for sign in (1, -1):
                t = (cy + sign * h - o[1]) / d[1]
                px, pz = o[0] + t * d[0] - cx, o[2] + t * d[2] - cz
                if t > 1e-4 and px * px + pz * pz <= r * r and (best is None or t < best[0]):
                    best = (t, (0.0, float(sign), 0.0), (0.5 + px / (2 * r), 0.5 + pz / (2 * r)))
        return best
    return hit


def checker(uv, colour):
    k = (int(uv[0] * 8) + int(uv[1] * 8)) % 2
    f = 1.0 if k else 0.55
    return (colour[0] * f, colour[1] * f, colour[2] * f)


def gradient(uv, _colour):
    # Paint laid on per vertex: soft bands of three colours across the model.
    s = 0.5 + 0.5 * math.sin(uv[0] * 2 * math.pi * 2 + uv[1] * 3)
    a, b = (0.35, 0.55, 0.95), (0.95, 0.35, 0.45)
    return tuple(a[i] * s + b[i] * (1 - s) for i in range(3))


def plain(_uv, colour):
    return colour


# One object of a scene: its intersector, base colour, surface pattern and opacity.
def item(hit, colour, paint=plain, alpha=1.0):
    return (hit, colour, paint, alpha)


def shade(scene, o, d):
    hits = []
    for hit, colour, paint, alpha in scene:
        h = hit(o, d)
        if h is not None:
            hits.append((h, colour, paint, alpha))
    hits.sort(key=lambda x: x[0][0])
    result = None
    # The nearest opaque surface, with the translucent ones before it laid over it.
    out = BACKGROUND
    layers = []
    for (t, n, uv), colour, paint, alpha in hits:
        n = norm(n)
        if dot(n, d) > 0:
            n = (-n[0], -n[1], -n[2])
        p = tuple(o[i] + t * d[i] for i in range(3))
        to_light = tuple(LIGHT[i] - p[i] for i in range(3))
        falloff = 6.0 / dot(to_light, to_light)
        l = norm(to_light)
        lamb = max(0.0, dot(n, l)) * falloff
        half = norm((l[0] - d[0], l[1] - d[1], l[2] - d[2]))
        spec = max(0.0, dot(n, half)) ** 30
        base = paint(uv, colour)
        c = tuple(min(1.0, base[i] * (0.4 + 0.6 * lamb) + 0.35 * spec) * 255 for i in range(3))
        layers.append((c, alpha))
        if alpha >= 1.0:
            result = c
            break
    if result is not None:
        out = result
        layers = layers[:-1]
    for c, alpha in reversed(layers):
        out = tuple(c[i] * alpha + out[i] * (1 - alpha) for i in range(3))
    return out


def render(scene, side, samples=2):
    eye = (0.0, 1.2, 2.7)
    forward = norm((-eye[0], -eye[1] + 0.05, -eye[2]))
    right = norm((-forward[2], 0.0, forward[0]))
    up = (right[1] * forward[2] - right[2] * forward[1], right[2] * forward[0] - right[0] * forward[2],
          right[0] * forward[1] - right[1] * forward[0])
    if up[1] < 0:
        up = (-up[0], -up[1], -up[2])
    scale = math.tan(math.radians(30) / 2)
    pixels = []
    for y in range(side):
        for x in range(side):
            acc = [0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    px = ((x + (sx + 0.5) / samples) / side * 2 - 1) * scale
                    py = (1 - (y + (sy + 0.5) / samples) / side * 2) * scale
                    d = norm(tuple(forward[i] + px * right[i] + py * up[i] for i in range(3)))
                    c = shade(scene, eye, d)
                    for i in range(3):
                        acc[i] += c[i]
            n = samples * samples
            pixels.append((int(acc[0] / n), int(acc[1] / n), int(acc[2] / n), 255))
    return pixels


def voxel_scenes():
    return [
        [item(sphere(-0.15, -0.05, 0, 0.5), CLAY), item(capsule(0.35, 0.1, 0.1, 0.22, 0.35), MODEL, checker)],
        [item(box(0, 0, 0, 0.42, 0.42, 0.42), (0.55, 0.75, 1.0), plain, 0.3)],
        [item(sphere(0, 0, 0, 0.43), CLAY)],
        [item(sphere(0, 0, 0, 0.52), CLAY)],
        [item(sphere(0, 0, 0, 0.64), CLAY)],
        [item(box(0, 0, 0, 0.42, 0.42, 0.42), CLAY)],
        [item(cylinder(0, 0, 0, 0.42, 0.5), CLAY)],
    ]


def model_scenes(paint, colour):
    # The sample models' shapes, as scripts/make_sample_models.py builds them.
    return [
        [item(box(0, 0, 0, 0.62, 0.62, 0.02), colour, paint)],
        [item(box(0, 0, 0, 0.45, 0.45, 0.45), colour, paint)],
        [item(sphere(0, 0, 0, 0.55), colour, paint)],
        [item(capsule(0, 0, 0, 0.32, 0.32), colour, paint)],
    ]


def main(folder):
    rows = {
        "VoxThumbs": voxel_scenes(),
        "DPThumbs": model_scenes(checker, MODEL),
        "PThumbs": model_scenes(gradient, None),
    }
    for kind, scenes in rows.items():
        side = ROW_WIDTH // len(scenes)
        out = Path(folder) / kind
        out.mkdir(parents=True, exist_ok=True)
        for old in out.glob("thumb*.dds"):
            old.unlink()
        for k, scene in enumerate(scenes):
            (out / f"thumb{k}.dds").write_bytes(dds(render(scene, side), side, side))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else str(Path(__file__).resolve().parent.parent / "data" / "Textures"))
