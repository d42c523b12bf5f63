#!/usr/bin/env python3
"""Draws the program's icon and writes it as a Windows .ico file.

    make_icon.py OUT.ico [OUT.png]

A rounded square in the program's blue with a white "K" whose arms end in
an amber link dot: the converter joining two networks. Drawn here from
shapes, so the repository holds no picture; each size is drawn on its own
(several samples a pixel) rather than scaled, so small sizes stay sharp.
Sizes 16, 24, 32 and 48 are stored as bitmaps, 256 as PNG, as Windows expects.
"""
import math
import struct
import sys
import zlib

TOP = (0x2A, 0x6F, 0xA3)
BOTTOM = (0x12, 0x3A, 0x5E)
WHITE = (0xFF, 0xFF, 0xFF)
AMBER = (0xF2, 0xA5, 0x1A)


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def inside_rounded_square(x, y, margin=0.03, radius=0.2):
    lo, hi = margin + radius, 1.0 - margin - radius
    cx, cy = min(max(x, lo), hi), min(max(y, lo), hi)
    return math.hypot(x - cx, y - cy) <= radius


def colour_at(x, y):
    """The icon's colour (r, g, b, a) at (x, y) in the unit square, y down."""
    if not inside_rounded_square(x, y):
        return (0, 0, 0, 0)
    # The letter: a stem and two arms, with round ends.
    half = 0.065
    if (0.24 <= x <= 0.24 + 2 * half and 0.2 <= y <= 0.8) or \
            segment_distance(x, y, 0.37, 0.52, 0.66, 0.25) <= half or \
            segment_distance(x, y, 0.42, 0.47, 0.66, 0.75) <= half:
        return WHITE + (255,)
    if math.hypot(x - 0.79, y - 0.5) <= 0.075:
        return AMBER + (255,)
    t = y
    return tuple(round(a + (b - a) * t) for a, b in zip(TOP, BOTTOM)) + (255,)


def render(size):
    """Rows of (r, g, b, a), top row first, premultiplied-free average."""
    n = 4 if size <= 64 else 2
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(n):
                for sx in range(n):
                    r, g, b, a = colour_at((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            alpha = acc[3]
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((round(acc[0] / alpha), round(acc[1] / alpha), round(acc[2] / alpha),
                            round(alpha / (n * n))))
        rows.append(row)
    return rows


def png(rows):
    size = len(rows)
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def bitmap(rows):
    """A 32-bit DIB as icons store it: bottom-up, with an all-clear AND mask."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_row = ((size + 31) // 32) * 4
    return header + pixels + b"\x00" * (mask_row * size)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    sizes = [16, 24, 32, 48, 256]
    images = []
    big = None
    for s in sizes:
        rows = render(s)
        if s == 256:
            big = rows
        images.append(png(rows) if s == 256 else bitmap(rows))
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    with open(sys.argv[1], "wb") as f:
        f.write(out)
    if len(sys.argv) == 3:
        with open(sys.argv[2], "wb") as f:
            f.write(png(big))


if __name__ == "__main__":
    main()
