"""Icon files: an ICONDIR, one ICONDIRENTRY per image, then the images as
headerless bitmaps (BITMAPINFOHEADER with twice the height, colours, AND mask).

Pillow writes only PNG or 32-bit entries, so the 4-bit ones with their
palette and mask are written here, and 32-bit ones alongside for one format.
"""

import struct

import numpy as np

import palette16

_DIR = struct.Struct("<HHH")  # reserved, type (1: icon), image count
_ENTRY = struct.Struct("<BBBBHHII")  # width, height, colours, reserved, planes, bits, size, offset
_INFO = struct.Struct("<IiiHHIIiiII")  # BITMAPINFOHEADER


def _stride(bits, width):
    """Bitmap rows are padded to whole 32-bit words."""
    return (bits * width + 31) // 32 * 4


def _rows(packed_rows, width_bytes, stride):
    """Bottom-up rows, each padded to its stride."""
    height = packed_rows.shape[0]
    out = np.zeros((height, stride), np.uint8)
    out[:, :width_bytes] = packed_rows
    return out[::-1].tobytes()


def _and_mask(transparent):
    w = transparent.shape[1]
    packed = np.packbits(transparent, axis=1)  # most significant bit is the leftmost pixel
    return _rows(packed, packed.shape[1], _stride(1, w))


def _info_header(width, height, bits, colours, xor, mask):
    """The height counts the colour rows and the mask rows together."""
    return _INFO.pack(_INFO.size, width, 2 * height, 1, bits, 0, len(xor) + len(mask), 0, 0,
                      colours, 0)


def four_bit(rgba):
    """A 16-colour entry in the standard palette: (colour count, bits, bytes)."""
    index, transparent = palette16.indices(rgba)
    h, w = index.shape
    padded = np.zeros((h, w + (w & 1)), np.uint8)
    padded[:, :w] = index
    nibbles = (padded[:, 0::2] << 4) | padded[:, 1::2]
    xor = _rows(nibbles, nibbles.shape[1], _stride(4, w))
    mask = _and_mask(transparent)
    quads = np.zeros((16, 4), np.uint8)
    quads[:, :3] = palette16.PALETTE[:, ::-1]  # RGBQUAD is blue, green, red, reserved
    info = _info_header(w, h, 4, 16, xor, mask)
    return 16, 4, info + quads.tobytes() + xor + mask


def thirty_two_bit(rgba):
    """A true-colour entry with straight alpha; the AND mask marks the fully
    transparent pixels for whatever draws without alpha."""
    h, w = rgba.shape[:2]
    transparent = rgba[..., 3] == 0
    bgra = rgba[..., [2, 1, 0, 3]].copy()
    bgra[transparent] = 0
    xor = _rows(bgra.reshape(h, 4 * w), 4 * w, 4 * w)
    mask = _and_mask(transparent)
    return 0, 32, _info_header(w, h, 32, 0, xor, mask) + xor + mask


ENCODERS = {4: four_bit, 32: thirty_two_bit}


def encode(images):
    """images: (rgba, bits) pairs, in the order the file should list them."""
    entries, blobs = [], []
    offset = _DIR.size + _ENTRY.size * len(images)
    for rgba, bits in images:
        h, w = rgba.shape[:2]
        colours, bits, blob = ENCODERS[bits](rgba)
        entries.append(_ENTRY.pack(w % 256, h % 256, colours, 0, 1, bits, len(blob), offset))
        blobs.append(blob)
        offset += len(blob)
    return _DIR.pack(0, 1, len(images)) + b"".join(entries) + b"".join(blobs)


def decode(data):
    """Reads back what encode writes: a list of (bits, RGBA array), with the
    AND mask turned into alpha for the 4-bit images."""
    _, kind, count = _DIR.unpack_from(data, 0)
    if kind != 1:
        raise ValueError("not an icon file")
    images = []
    for n in range(count):
        offset = _ENTRY.unpack_from(data, _DIR.size + n * _ENTRY.size)[7]
        _, w, h2, _, bits, _, _, _, _, _, _ = _INFO.unpack_from(data, offset)
        h = h2 // 2
        at = offset + _INFO.size
        if bits == 4:
            quads = np.frombuffer(data, np.uint8, 64, at).reshape(16, 4)
            at += 64
            stride = _stride(4, w)
            rows = np.frombuffer(data, np.uint8, stride * h, at).reshape(h, stride)[::-1]
            nibbles = np.stack([rows >> 4, rows & 15], axis=-1).reshape(h, -1)[:, :w]
            rgba = np.zeros((h, w, 4), np.uint8)
            rgba[..., :3] = quads[nibbles][..., 2::-1]
            rgba[..., 3] = 255
        else:
            stride = 4 * w
            rows = np.frombuffer(data, np.uint8, stride * h, at).reshape(h, w, 4)[::-1]
            rgba = rows[..., [2, 1, 0, 3]].copy()
        at += stride * h
        mstride = _stride(1, w)
        mrows = np.frombuffer(data, np.uint8, mstride * h, at).reshape(h, mstride)[::-1]
        transparent = np.unpackbits(mrows, axis=1)[:, :w].astype(bool)
        if bits == 4:
            rgba[transparent, 3] = 0
        images.append((bits, rgba))
    return images
