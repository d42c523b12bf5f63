#!/usr/bin/env python3
"""Draws the flag pictures of the language page: LANGUAGE/German.bmp,
Italian.bmp and DefaultFlag.bmp.

Each is a 48 x 48 picture (the size of a flag slot in the software options)
holding a 48 x 32 flag of plain bands between two strips of a key colour. The
options dialog takes the colour of the bottom-left pixel as transparent, so
the key is a colour no flag uses and the flag sits on the dialog's own
background.

With --check it writes nothing and fails when a picture in LANGUAGE/ is not
what it would draw."""
import pathlib
import struct
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SIZE = 48
FLAG_HEIGHT = 32
KEY = (255, 0, 255)
OUTLINE = (64, 64, 64)

# Bands from top to bottom ("h") or left to right ("v").
FLAGS = {
    "German": ("h", [(0, 0, 0), (221, 0, 0), (255, 206, 0)]),
    "Italian": ("v", [(0, 146, 70), (255, 255, 255), (206, 43, 55)]),
    "DefaultFlag": ("h", [(96, 125, 139), (176, 190, 197), (96, 125, 139)]),
}


def pixels(direction, bands):
    top = (SIZE - FLAG_HEIGHT) // 2
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            fy = y - top
            if fy < 0 or fy >= FLAG_HEIGHT:
                row.append(KEY)
            elif x in (0, SIZE - 1) or fy in (0, FLAG_HEIGHT - 1):
                row.append(OUTLINE)
            elif direction == "h":
                row.append(bands[fy * len(bands) // FLAG_HEIGHT])
            else:
                row.append(bands[x * len(bands) // SIZE])
        rows.append(row)
    return rows


def bmp(rows):
    """A 24-bit uncompressed BMP, rows stored bottom-up."""
    width, height = len(rows[0]), len(rows)
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        data += line + bytes(stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + bytes(data)


def main():
    out = ROOT / "LANGUAGE"
    pictures = {out / f"{name}.bmp": bmp(pixels(direction, bands)) for name, (direction, bands) in FLAGS.items()}
    if "--check" in sys.argv[1:]:
        stale = [p.name for p, data in pictures.items() if not p.exists() or p.read_bytes() != data]
        if stale:
            print("not drawn by translations/make_flags.py: " + ", ".join(stale), file=sys.stderr)
            return 1
        return 0
    out.mkdir(exist_ok=True)
    for path, data in pictures.items():
        path.write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
