#!/usr/bin/python3
"""Paints the five fish sprite sheets and a contact sheet of all their cells.

    /usr/bin/python3 tools/spritegen/make_sprites.py

writes assets/sprites/sheet0.bmp .. sheet4.bmp and docs/sprites.png, and the
same five fish for 144 and 192 dpi as sheet0_144.bmp .. sheet4_192.bmp. The
output is the same on every run: nothing is random but seeded jitter.

A sheet is 2 rows x 3 cells of (width div 3) x (height div 2) pixels; the top
row faces right with poses 0, 1, 2, the bottom row faces left with poses 2, 1,
0, each drawn afresh in mirrored geometry. Left over pixels stay background.

At 144 and 192 dpi the shapes are painted afresh on a grid 1.5 or 2 times as
fine, not enlarged from the 96-dpi cells. A cell is the 96-dpi cell times the
scale, rounded to the nearest pixel with halves to even, as the saver turns
twips into pixels; those sheets are exactly 3 x 2 cells, with nothing left over.
"""

import random
import sys
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parent))

import bmp8  # noqa: E402
import contact_sheet  # noqa: E402
import fish_kinds  # noqa: E402
from painter import Painter  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
POSES = 3
MARGIN = 2  # blank pixels kept round every fish inside its cell
JITTER = 0.45  # how far a bubble may stray from its spot, in 96-dpi pixels
# File suffix, scale and pixels per metre; the 96-dpi sheets keep the values they always had.
RESOLUTIONS = [("", 1, bmp8.PELS_PER_METRE), ("_144", 1.5, (5669, 5669)),
               ("_192", 2, (7559, 7559))]


def place(cell, draw, scale):
    """Where the fish's origin goes in a right-facing cell, in 96-dpi pixels:
    the fish (with its bubbles) centred across, the fish alone centred up and
    down, and the same for every pose so that the body never jumps."""
    fish, bubbles = None, None
    for pose in range(POSES):
        p = Painter(*cell, origin=(0, 0), facing=1, supersample=1, scale=scale)
        draw(p, pose, np.zeros((8, 2)))
        e = p.extents
        fish = e["fish"] if fish is None else fish.union(e["fish"])
        bubbles = e["bubble"] if bubbles is None else bubbles.union(e["bubble"])
    across = fish.union(bubbles)
    ox = cell[0] / scale / 2 - (across.lo[0] + across.hi[0]) / 2
    oy = cell[1] / scale / 2 - (fish.lo[1] + fish.hi[1]) / 2
    return ox, oy


def scaled_size(size, scale):
    """The sheet's size at a scale: the 96-dpi size itself, or 3 x 2 scaled cells."""
    if scale == 1:
        return size
    cell = (round(size[0] // 3 * scale), round(size[1] // 2 * scale))
    return cell[0] * 3, cell[1] * 2


def render_sheet(index, size, draw, scale):
    cell = (size[0] // 3, size[1] // 2)
    ox, oy = place(cell, draw, scale)
    rgb = np.zeros((size[1], size[0], 3), np.uint8)
    cover = np.zeros((size[1], size[0]), bool)
    for n in range(6):
        row, col = divmod(n, 3)
        facing = 1 if row == 0 else -1
        pose = col if row == 0 else POSES - 1 - col
        origin = (ox, oy) if row == 0 else (cell[0] / scale - ox, oy)
        jitter_rng = random.Random(index * 16 + n)
        jitter = np.array([[jitter_rng.uniform(-JITTER, JITTER) for _ in range(2)]
                           for _ in range(8)])
        p = Painter(*cell, origin=origin, facing=facing, scale=scale)
        draw(p, pose, jitter)
        cell_rgb, cell_cover = p.finish()
        check_margin(index, n, cell_cover)
        y, x = row * cell[1], col * cell[0]
        rgb[y:y + cell[1], x:x + cell[0]] = cell_rgb
        cover[y:y + cell[1], x:x + cell[0]] = cell_cover
    return rgb, cover


def check_margin(sheet, cell, cover):
    ring = cover.copy()
    ring[MARGIN:-MARGIN, MARGIN:-MARGIN] = False
    if ring.any():
        raise SystemExit(f"sheet {sheet} cell {cell}: the fish reaches the cell's edge")


def main():
    sheets = []
    for suffix, scale, pels in RESOLUTIONS:
        for index, (size, draw) in enumerate(fish_kinds.SHEETS):
            size = scaled_size(size, scale)
            rgb, cover = render_sheet(index, size, draw, scale)
            indices, palette = bmp8.quantise(rgb, cover)
            data = bmp8.encode(indices, palette, pels)
            name = f"sheet{index}{suffix}.bmp"
            (ROOT / "assets" / "sprites" / name).write_bytes(data)
            share = 1.0 - cover.mean()
            print(f"{name} {size[0]}x{size[1]}: background {share:.3f}")
            if not 1 / 2 <= share <= 2 / 3:
                raise SystemExit(f"{name}: background share {share:.3f} is outside 1/2..2/3")
            if scale == 1:
                sheets.append(bmp8.decode(data))
    out = ROOT / "docs" / "sprites.png"
    contact_sheet.write(sheets, out)
    print(f"{out.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
