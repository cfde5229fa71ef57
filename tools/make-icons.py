#!/usr/bin/env python3
"""Draws the program icon: a green knock-out bracket of four entries on a
black tile, ending in a red champion's disc. Writes vantrel-<size>.png for
each size, using only zlib and struct, so it runs on a bare Python.

    python3 tools/make-icons.py app/icons
"""
import math
import struct
import sys
import zlib

SIZES = (16, 32, 48, 256)
BLACK = (0, 0, 0)
GREEN = (0, 200, 60)
RED = (230, 30, 30)


def segments(size):
    # Bracket lines in unit coordinates; thickness never thinner than 1.2 px.
    t = max(0.07, 1.2 / size)
    ys = (0.22, 0.40, 0.60, 0.78)
    segs = []
    for y in ys:
        segs.append((0.14, y, 0.38, y))
    segs += [(0.38, 0.22, 0.38, 0.40), (0.38, 0.60, 0.38, 0.78),
             (0.38, 0.31, 0.58, 0.31), (0.38, 0.69, 0.58, 0.69),
             (0.58, 0.31, 0.58, 0.69), (0.58, 0.50, 0.70, 0.50)]
    return segs, t


def inside_rounded_tile(x, y, r=0.16):
    cx = min(max(x, r), 1 - r)
    cy = min(max(y, r), 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def colour_at(x, y, segs, t):
    if not inside_rounded_tile(x, y):
        return None
    if (x - 0.80) ** 2 + (y - 0.50) ** 2 <= 0.12 ** 2:
        return RED
    h = t / 2
    for x0, y0, x1, y1 in segs:
        if min(x0, x1) - h <= x <= max(x0, x1) + h and min(y0, y1) - h <= y <= max(y0, y1) + h:
            return GREEN
    return BLACK


def render(size, samples=4):
    segs, t = segments(size)
    rows = []
    n = samples * samples
    for py in range(size):
        row = bytearray([0])  # PNG filter type: none
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / size
                    y = (py + (sy + 0.5) / samples) / size
                    c = colour_at(x, y, segs, t)
                    if c is not None:
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                        acc[3] += 255
            alpha = acc[3] // n
            if alpha:
                covered = acc[3] / 255
                row += bytes((round(acc[0] / covered), round(acc[1] / covered),
                              round(acc[2] / covered), alpha))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    for size in SIZES:
        with open(f"{out}/vantrel-{size}.png", "wb") as f:
            f.write(png(size, render(size)))


if __name__ == "__main__":
    main()
