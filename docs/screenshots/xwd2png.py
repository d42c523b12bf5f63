#!/usr/bin/env python3
"""xwd2png.py IN.xwd OUT.png [LEFT TOP RIGHT BOTTOM]: a 24/32-bit window dump
(xwd) as a PNG, or the part of it within that rectangle."""
import struct
import sys
import zlib


def main():
    data = open(sys.argv[1], "rb").read()
    h = struct.unpack(">25I", data[:100])
    header_size, width, height, byte_order, bytes_per_line, ncolors = h[0], h[4], h[5], h[7], h[12], h[19]
    if h[11] not in (24, 32):
        raise SystemExit("only 24 or 32 bits per pixel are read")
    # A Wine desktop under Xvfb dumps packed 24-bit pixels.
    step = h[11] // 8
    start = header_size + ncolors * 12
    left, top, right, bottom = 0, 0, width, height
    if len(sys.argv) == 7:
        left, top, right, bottom = (int(v) for v in sys.argv[3:7])
        left, top, right, bottom = max(left, 0), max(top, 0), min(right, width), min(bottom, height)
    rows = []
    for y in range(top, bottom):
        line = data[start + y * bytes_per_line: start + y * bytes_per_line + width * step]
        px = bytearray(b"\x00")
        for x in range(left, right):
            p = line[step * x: step * x + step]
            # Least significant byte first: B G R (X); else (X) R G B.
            b, g, r = (p[0], p[1], p[2]) if byte_order == 0 else (p[-1], p[-2], p[-3])
            px += bytes((r, g, b))
        rows.append(bytes(px))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", right - left, bottom - top, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))
    open(sys.argv[2], "wb").write(png)


if __name__ == "__main__":
    main()
