"""images.py: screen captures and pictures as plain pixel arrays: XWD and BMP in, PNG out."""

import struct
import zlib

# The fields of an XWD header, all 32-bit big-endian, in file order.
_XWD_FIELDS = ("header_size file_version pixmap_format pixmap_depth width height xoffset "
               "byte_order bitmap_unit bitmap_bit_order bitmap_pad bits_per_pixel "
               "bytes_per_line visual_class red_mask green_mask blue_mask bits_per_rgb "
               "colormap_entries ncolors").split()


class Image:
    """An RGB picture with rows top to bottom, three bytes a pixel."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, bytes(rgb)

    def pixel(self, x, y):
        """Returns the (r, g, b) of one pixel."""
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def crop(self, x, y, width, height):
        """Returns the part of the picture in the given rectangle."""
        rows = [self.rgb[((y + r) * self.width + x) * 3:((y + r) * self.width + x + width) * 3]
                for r in range(height)]
        return Image(width, height, b"".join(rows))

    def colors(self):
        """Returns the set of colours that occur in the picture."""
        return {self.rgb[i:i + 3] for i in range(0, len(self.rgb), 3)}

    def count(self, predicate):
        """Returns how many pixels satisfy predicate(rgb), rgb being three bytes."""
        return sum(1 for i in range(0, len(self.rgb), 3) if predicate(self.rgb[i:i + 3]))

    def save_png(self, path):
        """Writes the picture as an 8-bit RGB PNG file."""
        stride = self.width * 3
        raw = b"".join(b"\0" + self.rgb[r * stride:(r + 1) * stride] for r in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                      chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def read_xwd(data):
    """Reads an XWD dump of a 24- or 32-bit TrueColor screen, as xwd writes it."""
    head = dict(zip(_XWD_FIELDS, struct.unpack_from(">20I", data, 0)))
    if head["bits_per_pixel"] != 32 or head["red_mask"] != 0xFF0000:
        raise ValueError("unsupported XWD layout: %r" % head)
    start = head["header_size"] + head["ncolors"] * 12
    width, height, stride = head["width"], head["height"], head["bytes_per_line"]
    # xwd writes the pixels in the server's byte order: LSB first means B, G, R, pad.
    red, green, blue = (2, 1, 0) if head["byte_order"] == 0 else (1, 2, 3)
    rgb = bytearray(width * height * 3)
    for y in range(height):
        row = data[start + y * stride:start + y * stride + width * 4]
        out = y * width * 3
        rgb[out:out + width * 3:3] = row[red::4]
        rgb[out + 1:out + width * 3:3] = row[green::4]
        rgb[out + 2:out + width * 3:3] = row[blue::4]
    return Image(width, height, rgb)


def read_bmp(path):
    """Reads an uncompressed 24-bit Windows bitmap file."""
    with open(path, "rb") as f:
        data = f.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    if bits != 24:
        raise ValueError("%s: only 24-bit bitmaps are read" % path)
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        # Rows are stored bottom up unless the height is negative.
        src = height - 1 - y if height > 0 else y
        row = data[offset + src * stride:offset + src * stride + width * 3]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::3], row[1::3], row[0::3]
        rows.append(bytes(rgb))
    return Image(width, abs(height), b"".join(rows))
