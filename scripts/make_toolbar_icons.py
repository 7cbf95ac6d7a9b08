#!/usr/bin/env python3
"""Writes the standard skin's tool-bar sheet "data/Textures/WindowsStandard/ToolBar.tga": a
512 x 32 image (a power of two, so the renderer keeps its size) whose top row holds 13 pictograms
of 24 x 24 pixels, one per tool-bar command, left to right: 0 Clear, 1 Load, 2 Save, 3 Back,
4 Forward, 5 Undo, 6 Redo, 7 Copy, 8 Paste, 9 Delete, 10 Add, 11 Move Up, 12 Move Down. The
rest of the sheet is transparent. Each picture is built from a few filled shapes with a dark
outline so that it reads on the grey face of a button."""
import math
import sys
from pathlib import Path

from make_skin_textures import tga

WIDTH, HEIGHT, CELL, COUNT = 512, 32, 24, 13
CLEAR = (0, 0, 0, 0)
INK = (40, 40, 48, 255)
PAPER = (250, 250, 246, 255)
FOLDER = (236, 196, 84, 255)
DISK = (64, 92, 168, 255)
LABEL = (226, 226, 232, 255)
ARROW = (46, 132, 64, 255)
TURN = (40, 96, 176, 255)
BOARD = (176, 124, 72, 255)
CROSS = (200, 40, 36, 255)
PLUS = (44, 150, 60, 255)
MOVE = (52, 104, 188, 255)


class Cell:
    """A 24 x 24 picture, x right and y down from its top-left pixel."""

    def __init__(self):
        self.px = [[CLEAR] * CELL for _ in range(CELL)]

    def put(self, x, y, c):
        if 0 <= x < CELL and 0 <= y < CELL:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, fill, edge=INK):
        """A filled box from (x0, y0) to (x1, y1), both included, with a one-pixel edge."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                border = x in (x0, x1) or y in (y0, y1)
                self.put(x, y, edge if border and edge else fill)

    def polygon(self, points, fill, edge=INK):
        """A filled polygon (pixel centres inside) with its outline drawn over it."""
        for y in range(CELL):
            for x in range(CELL):
                if inside(points, x + 0.5, y + 0.5):
                    self.put(x, y, fill)
        if edge:
            for a, b in zip(points, points[1:] + points[:1]):
                self.line(a, b, edge)

    def line(self, a, b, c, width=1.0):
        """Pixels whose centre lies within width / 2 of the segment a-b."""
        for y in range(CELL):
            for x in range(CELL):
                if segment_distance((x + 0.5, y + 0.5), a, b) <= width / 2 + 0.15:
                    self.put(x, y, c)

    def arc(self, cx, cy, r, start, end, c, width=3.0):
        """A band of the given width along a circle, from angle start to end (degrees, y down)."""
        for y in range(CELL):
            for x in range(CELL):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                angle = math.degrees(math.atan2(dy, dx)) % 360
                within = (start <= angle <= end) if start <= end else (angle >= start or angle <= end)
                if within and abs(math.hypot(dx, dy) - r) <= width / 2:
                    self.put(x, y, c)


def inside(points, x, y):
    hit = False
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def segment_distance(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    t = 0.0 if dx == dy == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def page(c, x0, y0, x1, y1):
    """A sheet of paper with its top-right corner folded down."""
    fold = 5
    c.polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)], PAPER)
    c.polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)], LABEL)


def clear(c):
    page(c, 5, 2, 19, 21)


def load(c):
    c.polygon([(2, 6), (9, 6), (11, 8), (20, 8), (20, 19), (2, 19)], FOLDER)
    c.polygon([(5, 11), (22, 11), (19, 19), (2, 19)], (248, 220, 120, 255))


def save(c):
    c.rect(3, 3, 20, 20, DISK)
    c.rect(7, 3, 16, 9, LABEL)
    c.rect(13, 4, 15, 8, INK, None)
    c.rect(6, 13, 17, 20, PAPER)


def arrow_left(c, colour):
    c.polygon([(3, 12), (11, 4), (11, 8), (20, 8), (20, 16), (11, 16), (11, 20)], colour)


def back(c):
    arrow_left(c, ARROW)


def mirrored(draw):
    def mirror(c):
        draw(c)
        c.px = [list(reversed(row)) for row in c.px]
    return mirror


def undo(c):
    # A turning band from the right back over the top, ending in a head that points left.
    c.arc(12, 14, 7, 180, 20, TURN, width=3.2)
    c.polygon([(1, 14), (9, 14), (5, 20)], TURN)


def copy(c):
    page(c, 3, 2, 14, 15)
    page(c, 9, 8, 20, 21)


def paste(c):
    c.rect(4, 4, 19, 21, BOARD)
    c.rect(8, 2, 15, 6, LABEL)
    c.rect(7, 9, 16, 19, PAPER)
    for y in (12, 15):
        c.line((9, y), (14, y), INK)


def delete(c):
    c.line((5, 5), (18, 18), CROSS, width=3.6)
    c.line((18, 5), (5, 18), CROSS, width=3.6)


def add(c):
    c.rect(9, 3, 14, 20, PLUS)
    c.rect(3, 9, 20, 14, PLUS)
    c.rect(10, 4, 13, 19, PLUS, None)


def move_up(c):
    c.polygon([(12, 3), (20, 12), (15, 12), (15, 20), (9, 20), (9, 12), (4, 12)], MOVE)


def move_down(c):
    move_up(c)
    c.px = list(reversed(c.px))


PICTURES = [clear, load, save, back, mirrored(back), undo, mirrored(undo), copy, paste, delete, add, move_up,
            move_down]


def sheet():
    """The sheet's rows, top row first."""
    rows = [[CLEAR] * WIDTH for _ in range(HEIGHT)]
    assert len(PICTURES) == COUNT
    for index, draw in enumerate(PICTURES):
        c = Cell()
        draw(c)
        for y in range(CELL):
            rows[y][index * CELL:(index + 1) * CELL] = c.px[y]
    return rows


def main(folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    # Stored top row first and marked so (bit 5 of the descriptor), which every reader of the
    # format, the program's included, turns the right way up.
    data = bytearray(tga(sheet()))
    data[17] |= 0x20
    (out / "ToolBar.tga").write_bytes(bytes(data))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else
         str(Path(__file__).resolve().parent.parent / "data" / "Textures" / "WindowsStandard"))
