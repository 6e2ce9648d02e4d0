#!/usr/bin/env python3
"""make_icon.py: draws the menu icon, the orange figure on a board tile, as PNG files."""

import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
FIGURE = os.path.join(HERE, "..", "assets", "pop1.bmp")
# Icon sizes and the whole-number enlargement of the figure for each, so its pixels stay sharp.
SIZES = {48: 1, 64: 1, 128: 3, 256: 6}
TOP, BOTTOM = (176, 176, 255), (144, 238, 144)  # the sky above and the grass below
EDGE = (90, 20, 10)  # the dark red of the wall outlines


def read_figure():
    """Returns the figure's rows of (r, g, b) or None where it is transparent, cut to its extent."""
    with open(FIGURE, "rb") as f:
        data = f.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height):
        row = data[offset + (height - 1 - y) * stride:]
        rows.append([tuple(row[x * 3:x * 3 + 3][::-1]) for x in range(width)])
    clear = rows[-1][0]
    rows = [[None if p == clear else p for p in row] for row in rows]
    used = [y for y, row in enumerate(rows) if any(row)]
    cols = [x for x in range(width) if any(row[x] for row in rows)]
    return [row[cols[0]:cols[-1] + 1] for row in rows[used[0]:used[-1] + 1]]


def background(size, x, y):
    """Returns the tile's colour: a rounded square with an outline and a sky-to-grass fade."""
    radius, border = size // 6, max(1, size // 32)
    cx = min(max(x, radius), size - 1 - radius)
    cy = min(max(y, radius), size - 1 - radius)
    distance = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
    if distance > radius:
        return None
    if distance > radius - border or min(x, y, size - 1 - x, size - 1 - y) < border:
        return EDGE
    t = y / (size - 1)
    return tuple(round(a + (b - a) * t) for a, b in zip(TOP, BOTTOM))


def draw(size, scale, figure):
    """Returns the icon's RGBA rows."""
    height, width = len(figure) * scale, len(figure[0]) * scale
    left, top = (size - width) // 2, (size - height) // 2
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            fy, fx = (y - top) // scale, (x - left) // scale
            inside = 0 <= y - top < height and 0 <= x - left < width
            colour = figure[fy][fx] if inside else None
            colour = colour or background(size, x, y)
            row += bytes(colour + (255,)) if colour else b"\0\0\0\0"
        rows.append(bytes(row))
    return rows


def write_png(path, size, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body))

    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" +
                  chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "icons")
    os.makedirs(out, exist_ok=True)
    figure = read_figure()
    for size, scale in SIZES.items():
        write_png(os.path.join(out, "wendeloop-%d.png" % size), size, draw(size, scale, figure))


if __name__ == "__main__":
    main()
