#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vantrel developers
# SPDX-License-Identifier: MIT
"""Draws the button pictures of the main window as 16-colour XPM files.

Each picture is described once, in units of its 18-pixel grid, and
rasterised twice: at its own size and at twice the size for screens with a
device pixel ratio of 2, so that both are real drawings rather than one
scaled from the other. No anti-aliasing: a pixel takes the colour of the
last shape that covers at least half of it. The background is olive, which
the buttons draw transparent (the bottom-left pixel gives the colour).

Run from the top of the tree:  python3 tools/make-pictures.py
"""
import math
import os

PALETTE = {  # the 16 colours of the old desktop palette, as far as we use them
    '.': (128, 128, 0),    # olive: background, drawn transparent
    'k': (0, 0, 0),
    'm': (128, 0, 0),
    'g': (0, 128, 0),
    't': (0, 128, 128),
    'd': (128, 128, 128),
    's': (192, 192, 192),
    'l': (0, 255, 0),
    'y': (255, 255, 0),
    'w': (255, 255, 255),
}


def seg_dist(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    wx, wy = px - ax, py - ay
    t = max(0.0, min(1.0, (wx * vx + wy * vy) / (vx * vx + vy * vy or 1)))
    return math.hypot(px - (ax + t * vx), py - (ay + t * vy))


def stroke(points, width, colour):
    def inside(x, y):
        return any(seg_dist(x, y, *points[i], *points[i + 1]) <= width / 2
                   for i in range(len(points) - 1))
    return inside, colour


def polygon(points, colour):
    def inside(x, y):
        hit = False
        for i in range(len(points)):
            (x1, y1), (x2, y2) = points[i], points[(i + 1) % len(points)]
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit
    return inside, colour


def rect(x0, y0, x1, y1, colour):
    return (lambda x, y: x0 <= x < x1 and y0 <= y < y1), colour


def disc(cx, cy, r, colour):
    return (lambda x, y: math.hypot(x - cx, y - cy) <= r), colour


def check(dx, dy):
    pts = [(3.5 + dx, 9.5 + dy), (7 + dx, 13 + dy), (14.5 + dx, 4.5 + dy)]
    return [stroke(pts, 3.4, 'g'), stroke(pts, 1.3, 'l')]


PICTURES = {
    'bbok': (18, 18, check(0, 0)),
    'bball': (18, 19, check(-2, -2) + check(2, 3)),
    'bbignore': (18, 18, [
        disc(11.5, 3.2, 2.0, 'g'),
        stroke([(10.8, 6.0), (8.6, 11.0)], 2.2, 'g'),                 # body
        stroke([(10.4, 7.0), (12.8, 9.2), (15.4, 8.2)], 1.6, 'g'),    # front arm
        stroke([(10.4, 7.0), (7.6, 7.8), (5.4, 6.2)], 1.6, 'g'),      # back arm
        stroke([(8.6, 11.0), (11.8, 13.0), (11.2, 16.6)], 1.8, 'g'),  # front leg
        stroke([(8.6, 11.0), (6.2, 14.2), (2.8, 14.6)], 1.8, 'g'),    # back leg
    ]),
    'bbclose': (18, 18, [
        rect(3, 0.5, 15, 4.5, 'k'),                                   # exit sign
        rect(4, 1.5, 14, 3.5, 'g'),
        rect(6, 2.2, 12, 2.8, 'l'),
        rect(4, 6, 14, 17.5, 'k'),                                    # door frame
        rect(5, 7, 13, 17.5, 'w'),                                    # daylight
        polygon([(5, 7), (9.5, 8.5), (9.5, 17.5), (5, 17.5)], 'k'),   # open leaf
        polygon([(5.6, 7.9), (8.9, 9.0), (8.9, 17.5), (5.6, 17.5)], 'm'),
        disc(8.0, 12.6, 0.6, 'y'),                                    # handle
    ]),
}


def render(width, height, shapes, scale):
    sub = 4
    rows = []
    for j in range(height * scale):
        row = []
        for i in range(width * scale):
            colour = '.'
            for inside, c in shapes:
                hits = sum(inside((i + (a + 0.5) / sub) / scale, (j + (b + 0.5) / sub) / scale)
                           for a in range(sub) for b in range(sub))
                if hits * 2 >= sub * sub:
                    colour = c
            row.append(colour)
        rows.append(''.join(row))
    return rows


def write_xpm(path, name, rows):
    used = sorted({c for r in rows for c in r} | {'.'})
    with open(path, 'w') as f:
        f.write('/* XPM */\n')
        f.write('static const char *const %s[] = {\n' % name)
        f.write('"%d %d %d 1",\n' % (len(rows[0]), len(rows), len(used)))
        for c in used:
            f.write('"%s c #%02X%02X%02X",\n' % ((c,) + PALETTE[c]))
        f.write(',\n'.join('"%s"' % r for r in rows))
        f.write('\n};\n')


def main():
    out = os.path.join('ui', 'pictures')
    os.makedirs(out, exist_ok=True)
    for name, (w, h, shapes) in PICTURES.items():
        for scale, suffix in ((1, ''), (2, '@2x')):
            rows = render(w, h, shapes, scale)
            assert rows[-1][0] == '.', name + ': the bottom-left pixel must stay background'
            write_xpm(os.path.join(out, name + suffix + '.xpm'),
                      name + ('_2x' if scale == 2 else ''), rows)


if __name__ == '__main__':
    main()
