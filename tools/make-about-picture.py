#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
"""Draws the about window's picture: an eight-player knock-out bracket whose
winning path runs in red into a gold trophy, on a dark blue gradient.

Pure Python (no imaging library): shapes are signed distance functions, so
edges get one pixel of anti-aliasing; the result goes as a PPM into cjpeg
(libjpeg-turbo-progs), which writes a baseline JFIF file.

    tools/make-about-picture.py [output.jpg]    (default ui/pictures/about.jpg)

The colours and places below are what tests/ui/tst_jpegimage.cpp probes.
"""
import math
import os
import subprocess
import sys

WIDTH, HEIGHT = 316, 238

BACKGROUND_TOP = (18, 26, 46)
BACKGROUND_BOTTOM = (6, 8, 16)
GLOW = (90, 60, 20)            # warm light behind the trophy, added at its centre
GREEN = (40, 190, 100)         # the bracket
RED = (225, 50, 45)            # the champion's path
GOLD = (232, 182, 60)          # the trophy
GOLD_DARK = (170, 120, 30)     # its stem and plinth

ROW_TOP, ROW_STEP = 21, 28     # entry rows: y = 21 + 28 * i
WINNER = 2                     # the entry whose path is red
BAR_HALF_HEIGHT = 5
LINE_HALF_WIDTH = 1.25

# Columns: (left, right) of the bars of each round and the x of the joins.
COLUMNS = [(12, 70), (96, 146), (172, 214)]
JOINS = [84, 160, 228]
TROPHY_X, TROPHY_Y = 280, 119   # the final's line runs into the cup's left handle
GLOW_CENTRE, GLOW_RADIUS = (TROPHY_X, TROPHY_Y + 12), 80.0


def rounded_box(cx, cy, hw, hh, r):
    def sdf(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r
    return sdf, (cx - hw, cy - hh, cx + hw, cy + hh)


def segment(x0, y0, x1, y1, half_width):
    def sdf(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)
        t = min(max(t, 0.0), 1.0)
        return math.hypot(x - x0 - t * dx, y - y0 - t * dy) - half_width
    return sdf, (min(x0, x1) - half_width, min(y0, y1) - half_width,
                 max(x0, x1) + half_width, max(y0, y1) + half_width)


def ring(cx, cy, r, half_width):
    def sdf(x, y):
        return abs(math.hypot(x - cx, y - cy) - r) - half_width
    e = r + half_width
    return sdf, (cx - e, cy - e, cx + e, cy + e)


def cup(cx, cy, r, rim_y):
    # The lower part of a disc, cut flat at the rim.
    def sdf(x, y):
        return max(math.hypot(x - cx, y - cy) - r, rim_y - y)
    return sdf, (cx - r, rim_y, cx + r, cy + r)


def shapes():
    """Every shape with its colour, in drawing order (later ones on top)."""
    out = []
    rows = [ROW_TOP + ROW_STEP * i for i in range(8)]
    winner = WINNER
    for column, (left, right) in enumerate(COLUMNS):
        cx, hw = (left + right) / 2, (right - left) / 2
        for i, y in enumerate(rows):
            colour = RED if i == winner else GREEN
            out.append((rounded_box(cx, y, hw, BAR_HALF_HEIGHT, 3.0), colour))
        join = JOINS[column]
        nxt = COLUMNS[column + 1][0] if column + 1 < len(COLUMNS) else TROPHY_X - 30
        next_rows = [(rows[2 * k] + rows[2 * k + 1]) / 2 for k in range(len(rows) // 2)]
        for k, y in enumerate(next_rows):
            for i in (2 * k, 2 * k + 1):
                colour = RED if i == winner else GREEN
                out.append((segment(right, rows[i], join, rows[i], LINE_HALF_WIDTH), colour))
                out.append((segment(join, rows[i], join, y, LINE_HALF_WIDTH), colour))
            colour = RED if k == winner // 2 else GREEN
            out.append((segment(join, y, nxt, y, LINE_HALF_WIDTH), colour))
        rows, winner = next_rows, winner // 2
    # The trophy: handles, cup, stem, base and plinth.
    out.append((ring(TROPHY_X - 22, TROPHY_Y, 9, 2.2), GOLD))
    out.append((ring(TROPHY_X + 22, TROPHY_Y, 9, 2.2), GOLD))
    out.append((cup(TROPHY_X, TROPHY_Y - 8, 24, TROPHY_Y - 12), GOLD))
    out.append((rounded_box(TROPHY_X, TROPHY_Y - 11, 25, 2.5, 1.5), GOLD))
    out.append((rounded_box(TROPHY_X, TROPHY_Y + 26, 4, 10, 1.0), GOLD_DARK))
    out.append((rounded_box(TROPHY_X, TROPHY_Y + 37, 12, 3, 1.5), GOLD))
    out.append((rounded_box(TROPHY_X, TROPHY_Y + 45, 18, 5, 2.0), GOLD_DARK))
    return out


def background(x, y):
    t = y / (HEIGHT - 1)
    base = [a + (b - a) * t for a, b in zip(BACKGROUND_TOP, BACKGROUND_BOTTOM)]
    d = math.hypot(x - GLOW_CENTRE[0], y - GLOW_CENTRE[1]) / GLOW_RADIUS
    glow = max(0.0, 1.0 - d) ** 2
    return [c + g * glow for c, g in zip(base, GLOW)]


def render():
    drawn = shapes()
    pixels = bytearray()
    for py in range(HEIGHT):
        y = py + 0.5
        for px in range(WIDTH):
            x = px + 0.5
            colour = background(x, y)
            for (sdf, (x0, y0, x1, y1)), paint in drawn:
                if x < x0 - 1 or x > x1 + 1 or y < y0 - 1 or y > y1 + 1:
                    continue
                coverage = min(max(0.5 - sdf(x, y), 0.0), 1.0)
                if coverage > 0.0:
                    colour = [c + (p - c) * coverage for c, p in zip(colour, paint)]
            pixels += bytes(min(255, max(0, round(c))) for c in colour)
    return b"P6\n%d %d\n255\n" % (WIDTH, HEIGHT) + bytes(pixels)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "ui", "pictures", "about.jpg")
    # Full-resolution chroma keeps the thin red and green lines clean.
    with open(target, "wb") as out:
        subprocess.run(["cjpeg", "-baseline", "-optimize", "-quality", "92", "-sample", "1x1"],
                       input=render(), stdout=out, check=True)


if __name__ == "__main__":
    main()
