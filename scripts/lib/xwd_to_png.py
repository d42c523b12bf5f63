#!/usr/bin/env python3
"""Crops an X window dump (xwd, 24 or 32 bits a pixel) to a rectangle and
writes it as PNG, so that a screenshot needs nothing beyond Debian's x11-apps.

    xwd -id WINDOW | xwd_to_png.py LEFT TOP RIGHT BOTTOM OUT.png
"""
import struct
import sys
import zlib


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    left, top, right, bottom = (int(v) for v in sys.argv[1:5])
    data = sys.stdin.buffer.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, _, _, _, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks = fields[14:17]
    ncolors = fields[19]
    if bits_per_pixel not in (24, 32):
        sys.exit("xwd_to_png: %d bits a pixel are not handled" % bits_per_pixel)
    pixels = data[header_size + 12 * ncolors:]
    step = bits_per_pixel // 8
    order = "<" if byte_order == 0 else ">"
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    left, top = max(left, 0), max(top, 0)
    right, bottom = min(right, width), min(bottom, height)
    rows = []
    for y in range(top, bottom):
        line = bytearray(b"\x00")
        base = y * bytes_per_line
        for x in range(left, right):
            raw = pixels[base + x * step: base + x * step + step]
            v = int.from_bytes(raw, "little" if order == "<" else "big")
            line += bytes(((v & m) >> s) & 0xFF for m, s in zip(masks, shifts))
        rows.append(bytes(line))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = (b"\x89PNG\r\n\x1a\n" +
           chunk(b"IHDR", struct.pack(">IIBBBBB", right - left, bottom - top, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))
    with open(sys.argv[5], "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
