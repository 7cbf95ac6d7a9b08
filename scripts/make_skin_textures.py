#!/usr/bin/env python3
"""Writes the interface skin into data/Textures: the nine-piece frames of buttons, tabs and dock
headers (an 8 x 8 grid: the outer eighth lies outside the drawn rectangle, the next eighth is the
border, the middle half is the tiled centre), the backgrounds they are multiplied with, and the
icon atlases, check boxes and arrows of the widgets. Plain shapes in neutral greys; the widgets
tint them with the interface colours. Rows are written in screen order, top row first: TGA files
bottom-up as the program keeps them, DDS files top-down (their reader turns them over). TGA files
are run-length packed to keep them small."""
import math
import struct
import sys
from pathlib import Path

from make_paint_textures import dds

CLEAR = (0, 0, 0, 0)


def grey(v, a=255):
    v = max(0, min(255, int(v)))
    return (v, v, v, a)


def image(width, height, fn):
    return [[fn(x, y) for x in range(width)] for y in range(height)]


def tga(rows):
    """Run-length packed 32-bit TGA whose first stored row is rows[0]."""
    height, width = len(rows), len(rows[0])
    # id length, no colour map, type 10 (packed true colour), map spec, origin, size, 32 bits,
    # 8 alpha bits, rows stored bottom-up.
    header = struct.pack("<BBB5xHHHHBB", 0, 0, 10, 0, 0, width, height, 32, 8)
    body = bytearray()
    for row in rows:
        x = 0
        while x < width:
            run = 1
            while x + run < width and run < 128 and row[x + run] == row[x]:
                run += 1
            if run > 1:
                r, g, b, a = row[x]
                body += struct.pack("<5B", 0x80 | (run - 1), b, g, r, a)
                x += run
                continue
            # A raw packet runs until the next repeat begins.
            start = x
            x += 1
            while x < width and x - start < 128 and (x + 1 >= width or row[x + 1] != row[x]):
                x += 1
            body.append(x - start - 1)
            for r, g, b, a in row[start:x]:
                body += struct.pack("<4B", b, g, r, a)
    return header + bytes(body)


def dds_rows(rows):
    height, width = len(rows), len(rows[0])
    # The reader puts the first stored row at the bottom, so the screen's top row goes last.
    pixels = [p for row in reversed(rows) for p in row]
    return dds(pixels, width, height)


# Frames: 32 x 32, eighths of 4 pixels.
FRAME = 32
E = FRAME // 8


def frame(fill, border, open_bottom=False, line_only=False):
    """fill(y) gives the centre grey at row y; border is the grey of the one-pixel outline. The
    drawn rectangle runs from the first eighth's end to the seventh eighth's end, both included."""
    lo, hi = E, FRAME - E

    def px(x, y):
        if x < lo or x > hi or y < lo or (y > hi and not open_bottom):
            return CLEAR
        if line_only:
            return grey(border) if y == hi else CLEAR
        edge = x in (lo, hi) or y == lo or (y == hi and not open_bottom)
        return grey(border) if edge else grey(fill(y))

    return image(FRAME, FRAME, px)


def frames(dark):
    k = 0.8 if dark else 1.0

    def gradient(top, bottom):
        return lambda y: k * (top + (bottom - top) * y / (FRAME - 1))

    edge = 70 if dark else 110
    return {
        "stdbutton.tga": frame(gradient(250, 215), edge),
        "stdbutton2.tga": frame(lambda y: 235 * k, edge),
        "tabbutton.tga": frame(gradient(255, 230), edge, open_bottom=True),
        "tabbutton_inactive.tga": frame(gradient(215, 190), edge, open_bottom=True),
        "tabbutton_line.tga": frame(lambda y: 0, edge, line_only=True),
        "dock_header.tga": frame(gradient(240, 220), edge),
        "dock_header_plane.tga": frame(lambda y: 228 * k, edge),
    }


def backgrounds():
    flat = image(16, 16, lambda x, y: grey(240))
    return {
        "grey3.dds": flat,
        "vista.dds": image(16, 16, lambda x, y: grey(255 - 3 * y)),
        "vista2.dds": image(16, 16, lambda x, y: grey(250 - 2 * y)),
        "vista3.dds": image(16, 16, lambda x, y: grey(235 + y)),
        "grad2.dds": image(16, 16, lambda x, y: grey(255 - 4 * y)),
        "default.dds": image(16, 16, lambda x, y: grey(200 if (x // 4 + y // 4) % 2 else 150)),
        # Behind the view: the environment, the sky box and the background picture.
        "sky.dds": image(16, 16, lambda x, y: (150 + 5 * y, 170 + 4 * y, 200 + 3 * y, 255)),
        "skybox.dds": image(16, 16, lambda x, y: grey(120 + 6 * y)),
        "stdimage.dds": image(16, 16, lambda x, y: grey(90 + 4 * y)),
    }


# Icon shapes inside a cell of side s, chosen by the cell index: the widgets only need a visible
# mark that differs from its neighbours.
def shape(index, x, y, s):
    c = (s - 1) / 2
    dx, dy = x - c, y - c
    r = math.hypot(dx, dy)
    m = s * 0.36
    kind = index % 8
    if kind == 0:
        return abs(dx) <= m and abs(dy) <= m
    if kind == 1:
        return r <= m
    if kind == 2:
        return m * 0.6 <= r <= m
    if kind == 3:
        return abs(dy) <= s * 0.12 and abs(dx) <= m
    if kind == 4:
        return (abs(dx - dy) <= s * 0.1 or abs(dx + dy) <= s * 0.1) and r <= m * 1.3
    if kind == 5:
        return dy >= -m and abs(dx) <= (dy + m) / 2 and dy <= m
    if kind == 6:
        return (abs(dx) <= s * 0.12 or abs(dy) <= s * 0.12) and abs(dx) <= m and abs(dy) <= m
    return abs(dx) + abs(dy) <= m


def atlas(columns, rows, cell, tone, first_full=False):
    def px(x, y):
        index = (y // cell) * columns + x // cell
        if first_full and index == 0:
            return grey(tone)
        return grey(tone) if shape(index, x % cell, y % cell, cell) else CLEAR

    return image(columns * cell, rows * cell, px)


def arrow(direction, s=16):
    """A solid triangle pointing 'down', 'right' or 'left'."""
    def px(x, y):
        c = (s - 1) / 2
        u, v = (x - c, y - c)
        if direction == "right":
            u, v = v, u
        elif direction == "left":
            u, v = v, -u
        # u across, v along the point: the triangle narrows as v grows.
        return grey(255) if -4 <= v <= 4 and abs(u) <= (4 - v) * 0.9 else CLEAR

    return image(s, s, px)


def checkers(tone):
    def px(x, y):
        cell, u, v = x // 16, x % 16, y
        r = math.hypot(u - 7.5, v - 7.5)
        if cell < 2:
            box = 2 <= u <= 13 and 2 <= v <= 13
            outline = box and (u in (2, 13) or v in (2, 13))
            return grey(tone) if outline or (cell == 1 and 5 <= u <= 10 and 5 <= v <= 10) else CLEAR
        return grey(tone) if 4.5 <= r <= 6 or (cell == 3 and r <= 2.5) else CLEAR

    return image(64, 16, px)


def icons(dark):
    tone = 60 if dark else 235
    return {
        "baseicons.tga": atlas(4, 16, 32, tone, first_full=True),
        "Icons16.tga": atlas(4, 4, 16, tone),
        "LayersIcons.tga": atlas(16, 1, 16, tone),
        "Navigation.tga": atlas(4, 4, 32, tone),
        # Cell 0 locked (a filled square), cell 1 free (a ring).
        "Locks.tga": image(32, 16, lambda x, y: grey(tone) if shape(0 if x < 16 else 2, x % 16, y, 16) else CLEAR),
        "checkers.tga": checkers(tone),
        "DownArrow.tga": arrow("down"),
        "property.tga": atlas(1, 1, 16, tone),
    }


def main(folder):
    out = Path(folder)
    for theme in ("dark", "light"):
        (out / theme).mkdir(parents=True, exist_ok=True)
        files = dict(frames(theme == "dark"))
        files.update(icons(theme == "dark"))
        for name, rows in files.items():
            (out / theme / name).write_bytes(tga(rows))
    shared = {
        "stdbutton.tga": frames(False)["stdbutton.tga"],
        "dock_header_close.tga": frames(False)["dock_header.tga"],
        "dock_header_dock.tga": frames(False)["dock_header.tga"],
        "BothSideArrows.tga": [a + b for a, b in zip(arrow("left"), arrow("right"))],
        "close.tga": image(16, 16, lambda x, y: grey(255) if shape(4, x, y, 16) else CLEAR),
        "2knopki.tga": atlas(2, 1, 16, 255),
    }
    for name, rows in shared.items():
        (out / name).write_bytes(tga(rows))
    pictures = dict(backgrounds())
    pictures.update({
        "DownArrow.dds": arrow("down"),
        "RightArrow.dds": arrow("right"),
        "circle.dds": image(32, 32, lambda x, y: grey(255, 200) if math.hypot(x - 15.5, y - 15.5) <= 15.5 else CLEAR),
        "smallicons.dds": atlas(2, 2, 32, 235),
        "smallwhiteicons.dds": image(64, 16, lambda x, y: grey(255) if shape(4 + x // 16, x % 16, y, 16) else CLEAR),
    })
    (out / "icons").mkdir(parents=True, exist_ok=True)
    (out / "icons" / "smallicons.dds").write_bytes(dds_rows(pictures["smallicons.dds"]))
    for name, rows in pictures.items():
        (out / name).write_bytes(dds_rows(rows))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else str(Path(__file__).resolve().parent.parent / "data" / "Textures"))
