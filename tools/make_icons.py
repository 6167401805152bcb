#!/usr/bin/env python3
"""Draws the programs' icons and writes them as .ico files (16, 32 and 48 pixels, 32-bit).

    python3 tools/make_icons.py        # rewrites main/Sarvinel.ico and update/update.ico

The shapes are functions of a point in the unit square; every pixel is sampled 4 x 4 times so
that the edges come out smooth without any imaging library.
"""
import math
import os
import struct

SIZES = (16, 32, 48)
SAMPLES = 4


def rounded_square(x, y, inset=0.03, radius=0.2):
    dx = max(abs(x - 0.5) - (0.5 - inset - radius), 0.0)
    dy = max(abs(y - 0.5) - (0.5 - inset - radius), 0.0)
    return dx * dx + dy * dy <= radius * radius


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def sarvinel(x, y, size):
    """A broadcast sign on a blue tile: a red recording dot between pairs of waves (one pair
    at 16 pixels, where two would blur into one)."""
    if not rounded_square(x, y):
        return None
    cx, cy = x - 0.5, y - 0.52
    r = math.hypot(cx, cy)
    if r <= 0.12:
        return (220, 40, 40)
    if r <= 0.15:
        return (255, 255, 255)
    angle = abs(math.degrees(math.atan2(cy, abs(cx))))
    waves = ((0.25, 0.37),) if size <= 16 else ((0.22, 0.28), (0.34, 0.40))
    if angle <= 42 and any(inner <= r <= outer for inner, outer in waves):
        return (255, 255, 255)
    return mix((70, 125, 195), (20, 52, 102), y)


def update(x, y, size):
    """A download arrow over a bar on a green tile."""
    if not rounded_square(x, y):
        return None
    white = (255, 255, 255)
    if abs(x - 0.5) <= 0.09 and 0.16 <= y <= 0.52:
        return white
    # Arrow head: a triangle pointing down from y 0.46 to 0.72.
    if 0.44 <= y <= 0.72 and abs(x - 0.5) <= (0.72 - y) * 0.95:
        return white
    if 0.76 <= y <= 0.84 and abs(x - 0.5) <= 0.28:
        return white
    return mix((90, 180, 80), (30, 110, 40), y)


def render(shape, size):
    """Returns rows of (b, g, r, a) from top to bottom."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0]
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = shape((px + (sx + 0.5) / SAMPLES) / size,
                                   (py + (sy + 0.5) / SAMPLES) / size, size)
                    if colour is not None:
                        hits += 1
                        for i in range(3):
                            acc[i] += colour[i]
            if hits == 0:
                row.append((0, 0, 0, 0))
            else:
                r, g, b = (round(acc[i] / hits) for i in range(3))
                row.append((b, g, r, round(255 * hits / (SAMPLES * SAMPLES))))
        rows.append(row)
    return rows


def icon_image(rows, size):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(struct.pack("<BBBB", *p) for row in reversed(rows) for p in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, p in enumerate(row):
            if p[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + pixels + bytes(mask)


def write_icon(path, shape):
    images = [icon_image(render(shape, size), size) for size in SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(SIZES, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    out += b"".join(images)
    with open(path, "wb") as f:
        f.write(out)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    write_icon(os.path.join(root, "main", "Sarvinel.ico"), sarvinel)
    write_icon(os.path.join(root, "update", "update.ico"), update)


if __name__ == "__main__":
    main()
