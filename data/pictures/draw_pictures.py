#!/usr/bin/env python3
"""Draws the entry form's animation pictures: five flowers (virag1..5.png) and five smileys
(mosoly1..5.png), and the wage card's two print buttons, a portrait and a landscape page
(allo.png, fekvo.png), 64x64 RGBA PNG files, with nothing but the standard library.

Run it in this folder to draw them again: python3 draw_pictures.py
"""
import math
import struct
import zlib

SIZE = 64
SUB = 4  # samples per pixel side, for smooth edges


def write_png(path, pixels):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(colour_at, path):
    """colour_at(x, y) gives (r, g, b) or None for a point of the unit square [-1, 1]^2."""
    pixels = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0]
            hits = 0
            for sy in range(SUB):
                for sx in range(SUB):
                    x = ((px + (sx + 0.5) / SUB) / SIZE) * 2 - 1
                    y = ((py + (sy + 0.5) / SUB) / SIZE) * 2 - 1
                    c = colour_at(x, y)
                    if c is not None:
                        hits += 1
                        for i in range(3):
                            acc[i] += c[i]
            if hits:
                row.append(tuple(int(acc[i] / hits) for i in range(3)) + (255 * hits // (SUB * SUB),))
            else:
                row.append((0, 0, 0, 0))
        pixels.append(row)
    write_png(path, pixels)


def flower(petals, petal_colour, centre_colour, turn):
    def at(x, y):
        r = math.hypot(x, y)
        if r < 0.28:
            return centre_colour
        a = math.atan2(y, x) + turn
        # Petals: a rose curve, a little thicker than the plain one.
        edge = 0.25 + 0.7 * abs(math.cos(petals * a / 2)) ** 0.6
        if r < edge:
            return petal_colour if r > 0.32 or r < 0.3 else (90, 60, 20)
        return None

    return at


def smiley(mouth, left_eye_open=True):
    yellow, dark = (250, 210, 40), (60, 40, 10)

    def at(x, y):
        r = math.hypot(x, y)
        if r > 0.95:
            return None
        if r > 0.88:
            return dark
        for ex, open_ in ((-0.33, left_eye_open), (0.33, True)):
            if open_ and math.hypot((x - ex) / 0.7, y + 0.3) < 0.12:
                return dark
            if not open_ and abs(x - ex) < 0.15 and abs(y + 0.3) < 0.04:
                return dark
        # The mouth: an arc y = -0.1 + bend * (1 - (x / 0.5)^2) ... between its ends.
        if abs(x) < 0.5:
            curve = 0.3 + mouth * (1 - (x / 0.5) ** 2)
            if abs(y - curve) < 0.05:
                return dark
            if mouth > 0.25 and 0.3 < y < curve:
                return (200, 40, 40)
        return yellow

    return at


def page(half_w, half_h):
    """A sheet of paper with a folded corner and lines of text, half_w x half_h of the square."""
    paper, edge, ink = (250, 250, 245), (70, 70, 90), (90, 110, 160)
    fold = 0.3 * min(half_w, half_h)

    def at(x, y):
        if abs(x) > half_w or abs(y) > half_h:
            return None
        # the folded top right corner
        if x + (-y) > half_w + half_h - fold:
            return None
        if x - y > half_w + half_h - fold - 0.06:
            return edge
        if abs(x) > half_w - 0.06 or abs(y) > half_h - 0.06:
            return edge
        # lines of text, every 0.18, inside a margin
        inner_w, top = half_w - 0.2, -half_h + 0.25
        if abs(x) < inner_w and y > top and y < half_h - 0.2:
            if (y - top) % 0.18 < 0.07:
                return ink
        return paper

    return at


FLOWERS = [
    (5, (230, 60, 80), (250, 220, 60), 0.0),
    (6, (250, 150, 40), (120, 70, 20), 0.3),
    (5, (150, 90, 220), (250, 240, 120), 0.6),
    (8, (250, 250, 250), (240, 190, 30), 0.0),
    (6, (60, 140, 230), (250, 250, 250), 0.5),
]
SMILEYS = [(0.0, True), (0.12, True), (0.22, True), (0.35, True), (0.35, False)]

if __name__ == "__main__":
    for i, (n, petal, centre, turn) in enumerate(FLOWERS, 1):
        render(flower(n, petal, centre, turn), f"virag{i}.png")
    for i, (mouth, eye) in enumerate(SMILEYS, 1):
        render(smiley(mouth, eye), f"mosoly{i}.png")
    render(page(0.62, 0.9), "allo.png")
    render(page(0.9, 0.62), "fekvo.png")
