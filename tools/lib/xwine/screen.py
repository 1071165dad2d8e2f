"""The X display read back as pixels: the root window grabbed with xwd, rows
compared against the saver's blue (whether it covers the screen), and a
frame saved as a PNG file.

Only whole rows are compared, with byte-string equality, so that a
full-screen grab is checked in milliseconds without any image library.
"""

import struct
import subprocess
import time
import zlib

BLUE = (0, 0, 255)  # the saver's blue

_XWD_HEADER = struct.Struct(">25I")
_COLORMAP_ENTRY_SIZE = 12
_LSB_FIRST = 0
_TRUE_COLOR = 4
_DIRECT_COLOR = 5


class Frame:
    """One grab of the root window: width x height pixels, each stored as four
    bytes in the order R, G, B, 0, whatever the server's own layout was."""

    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels
        self._blue_row = bytes(BLUE + (0,)) * width

    def row(self, y):
        stride = 4 * self.width
        return self.pixels[y * stride:(y + 1) * stride]

    def pixel(self, x, y):
        offset = 4 * (y * self.width + x)
        return tuple(self.pixels[offset:offset + 3])

    def rows(self, area=None):
        """The rows of the frame, or of an area of it ((left, top, width,
        height)), each as its pixels' bytes."""
        if area is None:
            return [self.row(y) for y in range(self.height)]
        left, top, width, height = area
        return [self.row(y)[4 * left:4 * (left + width)] for y in range(top, top + height)]

    def non_blue_rows(self):
        """Indices of the rows that hold any pixel other than pure blue."""
        return [y for y in range(self.height) if self.row(y) != self._blue_row]

    def rows_differing_from(self, other):
        return [y for y in range(self.height) if self.row(y) != other.row(y)]

    def save_png(self, path):
        raw = bytearray()
        for y in range(self.height):
            rgba = self.row(y)
            rgb = bytearray(3 * self.width)
            for channel in range(3):
                rgb[channel::3] = rgba[channel::4]
            raw += b"\0" + rgb  # filter type 0 for every scan line

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body)))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                      chunk(b"IDAT", zlib.compress(bytes(raw), 6)) + chunk(b"IEND", b""))


def covered(frame, area=None):
    """Whether the saver's blue covers the screen, or that area of it
    ((left, top, width, height)): it reaches every row, and at least a
    quarter of the rows are wholly blue (the fish and any window over them
    may take the rest). No desktop, and no saver window that covers only a
    part of the screen, passes for it."""
    rows = frame.rows(area)
    blue = bytes(BLUE + (0,))
    wholly_blue = blue * (len(rows[0]) // 4)
    # "in" also finds the bytes of a pure green pixel after any other: the
    # saver's fish may hold one, a desktop none.
    return (all(blue in row for row in rows) and
            sum(row == wholly_blue for row in rows) >= len(rows) // 4)


def grab(display=None):
    """The whole root window of the display (DISPLAY when none is given)."""
    command = ["xwd", "-root", "-silent"] + (["-display", display] if display else [])
    # xwd walks the window tree, and fails when a window vanishes meanwhile.
    return parse_xwd(run_x_client(command, retry_any_error=True).stdout)


def grab_for_report():
    """The screen for a failure report, or None: while a dialog is up, Wine's
    windows use a visual of their own (Wine 8.0 over Xorg's dummy driver), and
    xwd then writes a mixed image that parse_xwd refuses."""
    try:
        return grab()
    except ValueError:
        return None


def run_x_client(command, attempts=40, retry_any_error=False):
    """Runs an X client, trying again while the server refuses connections:
    an X server resets itself when its last client leaves, as it does between
    two runs of Wine, and turns clients away for a moment meanwhile."""
    for attempt in range(attempts):
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        retry = retry_any_error or b"open display" in result.stderr
        if result.returncode == 0 or not retry or attempt == attempts - 1:
            break
        time.sleep(0.05)
    if result.returncode != 0:
        error = result.stderr.decode(errors="replace").strip()
        raise RuntimeError(f"{command[0]} failed: {error}")
    return result


def parse_xwd(data):
    (header_size, _version, _format, _depth, width, height, _xoffset, byte_order, _unit,
     _bit_order, _pad, bits_per_pixel, bytes_per_line, visual_class, red_mask, green_mask,
     blue_mask, _bits_per_rgb, _entries, ncolors, *_window) = _XWD_HEADER.unpack_from(data)
    # Xvfb's root is true colour; over Xorg's dummy driver Wine 8.0's windows take a
    # direct-colour visual, packed three bytes a pixel, whose colour map the file holds.
    if (visual_class not in (_TRUE_COLOR, _DIRECT_COLOR) or bits_per_pixel not in (24, 32) or
            (red_mask, green_mask, blue_mask) != (0xFF0000, 0xFF00, 0xFF)):
        raise ValueError("expected a 24-bit true-colour display (Xvfb -screen 0 WxHx24), got "
                         f"{bits_per_pixel} bits per pixel, visual class {visual_class}")
    step = bits_per_pixel // 8
    start = header_size + ncolors * _COLORMAP_ENTRY_SIZE
    body = data[start:start + bytes_per_line * height]
    if bytes_per_line != step * width:
        body = b"".join(body[y * bytes_per_line:y * bytes_per_line + step * width]
                        for y in range(height))
    # Byte offsets of red, green and blue inside one pixel.
    offsets = (2, 1, 0) if byte_order == _LSB_FIRST else (step - 3, step - 2, step - 1)
    pixels = bytearray(4 * width * height)
    for channel, offset in enumerate(offsets):
        pixels[channel::4] = body[offset::step]
    if visual_class == _DIRECT_COLOR:
        pixels = _through_colour_map(pixels, data[header_size:start])
    return Frame(width, height, bytes(pixels))


def _through_colour_map(pixels, entries):
    """Each channel's value looked up in the direct-colour map (16-bit levels)."""
    tables = [bytearray(range(256)) for _ in range(3)]
    for offset in range(0, len(entries) - _COLORMAP_ENTRY_SIZE + 1, _COLORMAP_ENTRY_SIZE):
        pixel, red, green, blue = struct.unpack_from(">IHHH", entries, offset)
        for table, level in zip(tables, (red, green, blue)):
            table[pixel & 0xFF] = level >> 8
    mapped = bytearray(pixels)
    for channel, table in enumerate(tables):
        mapped[channel::4] = bytes(pixels[channel::4]).translate(bytes(table))
    return mapped


def bands(rows):
    """Runs of consecutive row indices, as (first, last) pairs."""
    runs = []
    for y in rows:
        if runs and y == runs[-1][1] + 1:
            runs[-1][1] = y
        else:
            runs.append([y, y])
    return [tuple(run) for run in runs]
