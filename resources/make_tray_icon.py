#!/usr/bin/env python3
"""Draws the tray icon: a dark rounded plate with the strip's own lines on it (an orange time bar,
a thin yellow separator, two green event bars), written as a 64 x 64 RGBA PNG for the tray, and the
same picture at the icon theme's sizes as PNG files for the desktop.
Run it to regenerate tray_icon.png and icons/; the build embeds and installs the committed files."""

import os
import struct
import sys
import zlib

SIZE = 64  # the tray icon's, and the unit the shapes are drawn in
SAMPLES = 4  # per axis, for smooth edges
THEME_SIZES = (64, 128, 256)
APP_ID = "io.github.orrinvale.Orrinvale"


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


# Shapes from the bottom up: (test, (r, g, b, a)).
SHAPES = [
    (rounded_rect(2, 2, 62, 62, 11), (34, 40, 49, 235)),
    (rounded_rect(9, 11, 46, 21, 5), (255, 102, 0, 255)),
    (rounded_rect(9, 26, 55, 28, 1), (255, 255, 102, 255)),
    (rounded_rect(9, 33, 55, 43, 5), (0, 153, 102, 255)),
    (rounded_rect(17, 48, 55, 58, 5), (0, 153, 102, 255)),
]


def pixel(px, py, size=SIZE):
    acc = [0.0, 0.0, 0.0, 0.0]  # premultiplied
    n = SAMPLES * SAMPLES
    scale = SIZE / size
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = (px + (sx + 0.5) / SAMPLES) * scale
            y = (py + (sy + 0.5) / SAMPLES) * scale
            c = [0.0, 0.0, 0.0, 0.0]
            for test, (r, g, b, a) in SHAPES:
                if test(x, y):
                    al = a / 255.0
                    c = [r * al + c[0] * (1 - al), g * al + c[1] * (1 - al), b * al + c[2] * (1 - al),
                         al + c[3] * (1 - al)]
            for i in range(4):
                acc[i] += c[i] / n
    alpha = acc[3]
    if alpha <= 0:
        return (0, 0, 0, 0)
    return tuple(int(round(min(255.0, v / alpha))) for v in acc[:3]) + (int(round(alpha * 255)),)


def png_bytes(size):
    rows = b"".join(b"\0" + bytes(v for col in range(size) for v in pixel(col, row, size)) for row in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "tray_icon.png"), "wb") as f:
        f.write(png_bytes(SIZE))
    for size in THEME_SIZES:
        folder = os.path.join(here, "icons", "hicolor", "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, APP_ID + ".png"), "wb") as f:
            f.write(png_bytes(size))


if __name__ == "__main__":
    main()
