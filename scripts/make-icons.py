#!/usr/bin/env python3
"""Writes the game's small generated icons into data/textures/ (RGBA PNG): the padlock the level
selection shows on a locked level. Run it again after changing an icon; the files are committed,
so the build does not need it."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "textures")
SAMPLES = 4  # per pixel and axis: soft edges


def write_png(name, width, height, pixel):
    rows = []
    for y in range(height):
        row = bytearray([0])  # no filter
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = pixel((x + (sx + 0.5) / SAMPLES) / width,
                                       (y + (sy + 0.5) / SAMPLES) / height)
                    acc = [acc[0] + r * a, acc[1] + g * a, acc[2] + b * a, acc[3] + a]
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            colour = [c / acc[3] if acc[3] else 0 for c in acc[:3]]
            row += bytes(int(round(max(0, min(1, v)) * 255)) for v in colour + [alpha])
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    png += chunk(b"IEND", b"")
    path = os.path.join(OUT, name)
    with open(path, "wb") as f:
        f.write(png)
    print(path, width, "x", height)


def rounded_box(x, y, x0, y0, x1, y1, r):
    # Whether the point lies in the box with corners rounded by r.
    cx, cy = min(max(x, x0 + r), x1 - r), min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and x0 <= x <= x1 and y0 <= y <= y1


def padlock(u, v):
    # u, v from the top-left corner, 0 to 1; the icon is 5 wide to 6 tall.
    x, y = u * 50, v * 60
    gold, dark, rim = (1.0, 0.8, 0.3, 1), (0.35, 0.22, 0.05, 1), (0.55, 0.36, 0.08, 1)
    # the keyhole: a round head and a short slot
    if (x - 25) ** 2 + (y - 40) ** 2 <= 4.2 ** 2 or (22.8 <= x <= 27.2 and 40 <= y <= 50):
        return dark
    if rounded_box(x, y, 4, 26, 46, 58, 6):
        return gold
    if rounded_box(x, y, 2, 24, 48, 60, 8):
        return rim
    # the shackle: a half ring over the body, with straight legs down into it
    d = math.hypot(x - 25, y - 20)
    if (y <= 20 and 10 <= d <= 17) or (20 < y < 26 and (8 <= x <= 15 or 35 <= x <= 42)):
        return (0.82, 0.84, 0.88, 1)
    return (0, 0, 0, 0)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_png("lock.png", 100, 120, padlock)
