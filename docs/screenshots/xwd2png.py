#!/usr/bin/env python3
"""xwd2png.py IN.xwd OUT.png: a 24/32-bit window dump (xwd) as a PNG."""
import struct
import sys
import zlib


def main():
    data = open(sys.argv[1], "rb").read()
    h = struct.unpack(">25I", data[:100])
    header_size, width, height, byte_order, bytes_per_line, ncolors = h[0], h[4], h[5], h[7], h[12], h[19]
    if h[11] != 32:
        raise SystemExit("only 32 bits per pixel are read")
    start = header_size + ncolors * 12
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line: start + y * bytes_per_line + width * 4]
        px = bytearray(b"\x00")
        for x in range(width):
            p = line[4 * x: 4 * x + 4]
            b, g, r, _ = p if byte_order == 0 else p[::-1]
            px += bytes((r, g, b))
        rows.append(bytes(px))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))
    open(sys.argv[2], "wb").write(png)


if __name__ == "__main__":
    main()
