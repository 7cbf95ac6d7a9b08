#!/usr/bin/env python3
"""Writes the interface skin into data/Textures: the nine-piece frames of buttons, tabs and dock
headers (an 8 x 8 grid: the outer eighth lies outside the drawn rectangle, the next eighth is the
border, the middle half is the tiled centre), the backgrounds they are multiplied with, and the
icon atlases, check boxes and arrows of the widgets. Plain shapes in neutral greys; the widgets
tint them with the interface colours. The pictograms of the icon atlases are drawn as SVG files
in scripts/icons (white on transparent, 32 x 32 units) and rasterised with rsvg-convert at the
cell size; an icon named here without its SVG file stops the script before anything is written. Rows are written in screen order, top row first: TGA files
bottom-up as the program keeps them, DDS files top-down (their reader turns them over). TGA files
are run-length packed to keep them small."""
import math
import shutil
import struct
import subprocess
import sys
import zlib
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


# Plain marks for the widgets' own glyphs (close, pin, small arrows): only their difference from
# their neighbours matters.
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


def atlas(columns, rows, cell, tone):
    def px(x, y):
        index = (y // cell) * columns + x // cell
        return grey(tone) if shape(index, x % cell, y % cell, cell) else CLEAR

    return image(columns * cell, rows * cell, px)


# The icon atlases: for each file its grid, cell size and the SVG source of each used cell. The
# cells follow the numbers the tools and panels ask for; cells nothing shows stay empty.
BASE_ICONS = {
    1: "open_file", 2: "add", 3: "delete", 4: "empty_slot", 5: "text_tool", 7: "symmetry",
    10: "brush", 11: "airbrush", 12: "color_picker", 13: "fill", 14: "stroke_default",
    15: "stroke_soft", 16: "stroke_constant", 17: "stroke_points", 18: "curve_tool", 19: "freeze",
    20: "measure", 21: "picture_tool", 22: "stroke_double_soft", 24: "stroke_middle_narrow",
    27: "plane", 28: "voxel_sculpt", 29: "smudge", 30: "change_color", 35: "sculpt", 36: "stroke_lines",
    37: "select_by_polygons", 39: "select_by_spline", 40: "clone", 41: "select_by_contour",
    42: "visible", 43: "hidden", 45: "eraser", 46: "stroke_curves", 47: "no_texture", 48: "transform",
    49: "select_by_rectangle", 50: "select_by_lasso", 51: "select_by_circle", 52: "copy_paste",
    53: "warning", 54: "question", 56: "occlusion", 57: "depth_channel", 58: "color_channel",
    59: "specular_channel", 60: "uv_map", 61: "stroke_preview", 62: "cut_faces", 63: "change_height",
}
SMALL_ICONS = {0: "pressure_on", 1: "pressure_off", 2: "voxel_mode", 3: "surface_mode"}
LAYER_ICONS = {
    0: "add_layer", 1: "delete_layer", 2: "merge_down", 3: "duplicate_layer", 4: "layer_up",
    5: "layer_down", 8: "symmetry", 9: "subdivide_layer", 11: "clear_layer", 12: "select_layer",
    13: "selection_to_layer", 14: "cache_to_disk", 15: "restore_from_cache",
}
NAVIGATION_ICONS = {
    0: "reset_view", 1: "rotate_view", 2: "move_view", 3: "zoom_view", 4: "light_direction",
    5: "brightness", 6: "ambient_light", 7: "perspective", 10: "field_of_view", 11: "orthographic",
    12: "frame_scene", 13: "frame_pen_point",
}
LOCK_ICONS = {0: "locked", 1: "unlocked"}
PROPERTY_ICONS = {0: "properties"}
ICON_ATLASES = {
    # name: (columns, rows, cell side, cells)
    "baseicons.tga": (4, 16, 32, BASE_ICONS),
    "Icons16.tga": (4, 4, 16, SMALL_ICONS),
    "LayersIcons.tga": (16, 1, 16, LAYER_ICONS),
    "Navigation.tga": (4, 4, 32, NAVIGATION_ICONS),
    "Locks.tga": (2, 1, 16, LOCK_ICONS),
    "property.tga": (1, 1, 16, PROPERTY_ICONS),
}


def missing_sources(folder):
    names = sorted({n for _, _, _, cells in ICON_ATLASES.values() for n in cells.values()})
    return [n for n in names if not (folder / (n + ".svg")).is_file()]


def png_rows(data):
    """The RGBA rows of an 8-bit, non-interlaced RGBA PNG (what rsvg-convert writes)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG picture")
    pos, idat, width, height = 8, bytearray(), 0, 0
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour, interlace) != (8, 6, 0):
                raise ValueError("only 8-bit RGBA PNG pictures are read")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(bytes(idat))
    stride, rows, prev = width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        prev = line
    return rows


def rasterise(path, side):
    out = subprocess.run(["rsvg-convert", "--format=png", "-w", str(side), "-h", str(side), str(path)],
                         check=True, capture_output=True).stdout
    return png_rows(out)


def icon_atlas(columns, rows, side, cells, tone, folder, first_full=False):
    """The atlas with each cell's pictogram in the theme's grey, its coverage kept as alpha."""
    sheet = [[CLEAR] * (columns * side) for _ in range(rows * side)]
    if first_full:
        for y in range(side):
            sheet[y][:side] = [grey(tone)] * side
    for index, name in cells.items():
        picture = rasterise(folder / (name + ".svg"), side)
        x0, y0 = (index % columns) * side, (index // columns) * side
        for y in range(side):
            for x in range(side):
                a = picture[y][x][3]
                if a:
                    sheet[y0 + y][x0 + x] = grey(tone, a)
    return sheet


def arrow(direction, s=16, shift=0.0, half=4):
    """A solid triangle pointing 'down', 'right' or 'left', 2 x `half` + 1 pixels long, its
    centre moved `shift` pixels along x."""
    def px(x, y):
        c = (s - 1) / 2
        u, v = (x - c - shift, y - c)
        if direction == "right":
            u, v = v, u
        elif direction == "left":
            u, v = v, -u
        # u across, v along the point: the triangle narrows as v grows.
        return grey(255) if -half <= v <= half and abs(u) <= (half - v) * 0.9 else CLEAR

    return image(s, s, px)


def scroll_arrows(side=64):
    """The scroll bar's two buttons side by side: the left half points up, the right half down;
    each half is stretched over its button."""
    half = side // 2

    def px(x, y):
        u, v = (x % half) - (half - 1) / 2, y - (side - 1) / 2
        if x < half:
            v = -v
        # v runs along the point: the triangle narrows as v grows.
        return grey(235) if -8 <= v <= 8 and abs(u) <= (8 - v) * 0.9 else CLEAR

    return image(side, side, px)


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


def icons(dark, folder):
    tone = 60 if dark else 235
    # Cell 0 of the base atlas is a full square: the veil laid over disabled modes and channels.
    files = {name: icon_atlas(c, r, side, cells, tone, folder, first_full=name == "baseicons.tga")
             for name, (c, r, side, cells) in ICON_ATLASES.items()}
    files.update({"checkers.tga": checkers(tone), "DownArrow.tga": arrow("down")})
    return files


def main(folder, sources):
    missing = missing_sources(sources)
    if missing:
        sys.exit("no SVG source in %s for the icons: %s" % (sources, ", ".join(missing)))
    if shutil.which("rsvg-convert") is None:
        sys.exit("rsvg-convert (package librsvg2-bin) is needed to rasterise the icons")
    out = Path(folder)
    for theme in ("dark", "light"):
        (out / theme).mkdir(parents=True, exist_ok=True)
        files = dict(frames(theme == "dark"))
        files.update(icons(theme == "dark", sources))
        for name, rows in files.items():
            (out / theme / name).write_bytes(tga(rows))
    shared = {
        "stdbutton.tga": frames(False)["stdbutton.tga"],
        "dock_header_close.tga": frames(False)["dock_header.tga"],
        "dock_header_dock.tga": frames(False)["dock_header.tga"],
        # The slider draws its caption between the two cells, which overlap the caption's ends:
        # each arrow keeps to the outer side of its cell, clear of the letters.
        "BothSideArrows.tga": [a + b for a, b in zip(arrow("left", shift=-4.5, half=3), arrow("right", shift=4.5, half=3))],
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
        "smallicons.dds": scroll_arrows(),
        "smallwhiteicons.dds": image(64, 16, lambda x, y: grey(255) if shape(4 + x // 16, x % 16, y, 16) else CLEAR),
    })
    (out / "icons").mkdir(parents=True, exist_ok=True)
    (out / "icons" / "smallicons.dds").write_bytes(dds_rows(pictures["smallicons.dds"]))
    for name, rows in pictures.items():
        (out / name).write_bytes(dds_rows(rows))


if __name__ == "__main__":
    # make_skin_textures.py [textures folder [icon sources folder]]
    here = Path(__file__).resolve().parent
    main(sys.argv[1] if len(sys.argv) > 1 else str(here.parent / "data" / "Textures"),
         Path(sys.argv[2]) if len(sys.argv) > 2 else here / "icons")
