"""Palette quantisation and the 8-bit Windows bitmap files the saver embeds.

Index 0 of every palette is the background blue, and only background pixels
use it: the saver draws cells as opaque rectangles, so the fish looks free-
standing only where the background matches the window's blue exactly.
"""

import struct

import numpy as np
from PIL import Image

from painter import BLUE

PALETTE_SIZE = 256
PELS_PER_METRE = (3790, 3800)  # about 96 dots per inch
_FILE_HEADER = struct.Struct("<2sIHHI")
_INFO_HEADER = struct.Struct("<IiiHHIIiiII")


def quantise(rgb, cover):
    """Indices and a 256-entry palette: blue for uncovered pixels, the other
    255 entries fitted to the fish's own colours by median cut."""
    fish = rgb[cover].reshape(1, -1, 3)
    quant = Image.fromarray(fish, "RGB").quantize(colors=PALETTE_SIZE - 1,
                                                  method=Image.Quantize.MEDIANCUT,
                                                  dither=Image.Dither.NONE)
    fish_palette = np.array(quant.getpalette()[:3 * (PALETTE_SIZE - 1)], np.uint8).reshape(-1, 3)
    # A fish pixel may never read as background, however faint it is.
    is_blue = np.all(fish_palette == BLUE, axis=1)
    fish_palette[is_blue] = (BLUE[0], BLUE[1] + 4, BLUE[2] - 4)
    palette = np.zeros((PALETTE_SIZE, 3), np.uint8)
    palette[0] = BLUE
    palette[1:1 + len(fish_palette)] = fish_palette
    indices = np.zeros(cover.shape, np.uint8)
    indices[cover] = np.asarray(quant, np.uint8).ravel() + 1
    return indices, palette


def encode(indices, palette, pels_per_metre=PELS_PER_METRE):
    """A BITMAPFILEHEADER, a 40-byte BITMAPINFOHEADER (BI_RGB, 8 bpp, all 256
    colours used), the palette and bottom-up rows padded to 4 bytes."""
    height, width = indices.shape
    stride = (width + 3) & ~3
    rows = np.zeros((height, stride), np.uint8)
    rows[:, :width] = indices
    pixels = rows[::-1].tobytes()
    quads = np.zeros((PALETTE_SIZE, 4), np.uint8)
    quads[:, :3] = palette[:, ::-1]  # RGBQUAD is blue, green, red, reserved
    offset = _FILE_HEADER.size + _INFO_HEADER.size + quads.nbytes
    file_header = _FILE_HEADER.pack(b"BM", offset + len(pixels), 0, 0, offset)
    info_header = _INFO_HEADER.pack(_INFO_HEADER.size, width, height, 1, 8, 0, len(pixels),
                                    pels_per_metre[0], pels_per_metre[1], PALETTE_SIZE, 0)
    return file_header + info_header + quads.tobytes() + pixels


def decode(data):
    """Reads back what encode writes, as an RGB array (for checks and the
    contact sheet)."""
    _, _, _, _, offset = _FILE_HEADER.unpack_from(data, 0)
    _, width, height, _, _, _, _, _, _, used, _ = _INFO_HEADER.unpack_from(data, _FILE_HEADER.size)
    quads = np.frombuffer(data, np.uint8, used * 4, _FILE_HEADER.size + _INFO_HEADER.size)
    palette = quads.reshape(-1, 4)[:, 2::-1]
    stride = (width + 3) & ~3
    rows = np.frombuffer(data, np.uint8, stride * height, offset).reshape(height, stride)
    return palette[rows[::-1, :width]]
