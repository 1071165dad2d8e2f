#!/usr/bin/python3
"""Paints the five fish sprite sheets and a contact sheet of all their cells.

    /usr/bin/python3 tools/spritegen/make_sprites.py

writes assets/sprites/sheet0.bmp .. sheet4.bmp and docs/sprites.png. The
output is the same on every run: nothing is random but seeded jitter.

A sheet is 2 rows x 3 cells of (width div 3) x (height div 2) pixels; the top
row faces right with poses 0, 1, 2, the bottom row faces left with poses 2, 1,
0, each drawn afresh in mirrored geometry. Left over pixels stay background.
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
JITTER = 0.45  # how far a bubble may stray from its spot, in pixels


def place(cell, draw):
    """Where the fish's origin goes in a right-facing cell: the fish (with its
    bubbles) centred across, the fish alone centred up and down, and the same
    for every pose so that the body never jumps."""
    fish, bubbles = None, None
    for pose in range(POSES):
        p = Painter(*cell, origin=(0, 0), facing=1, supersample=1)
        draw(p, pose, np.zeros((8, 2)))
        e = p.extents
        fish = e["fish"] if fish is None else fish.union(e["fish"])
        bubbles = e["bubble"] if bubbles is None else bubbles.union(e["bubble"])
    across = fish.union(bubbles)
    ox = cell[0] / 2 - (across.lo[0] + across.hi[0]) / 2
    oy = cell[1] / 2 - (fish.lo[1] + fish.hi[1]) / 2
    return ox, oy


def render_sheet(index, size, draw):
    cell = (size[0] // 3, size[1] // 2)
    ox, oy = place(cell, draw)
    rgb = np.zeros((size[1], size[0], 3), np.uint8)
    cover = np.zeros((size[1], size[0]), bool)
    for n in range(6):
        row, col = divmod(n, 3)
        facing = 1 if row == 0 else -1
        pose = col if row == 0 else POSES - 1 - col
        origin = (ox, oy) if row == 0 else (cell[0] - ox, oy)
        jitter_rng = random.Random(index * 16 + n)
        jitter = np.array([[jitter_rng.uniform(-JITTER, JITTER) for _ in range(2)]
                           for _ in range(8)])
        p = Painter(*cell, origin=origin, facing=facing)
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
    for index, (size, draw) in enumerate(fish_kinds.SHEETS):
        rgb, cover = render_sheet(index, size, draw)
        indices, palette = bmp8.quantise(rgb, cover)
        data = bmp8.encode(indices, palette)
        (ROOT / "assets" / "sprites" / f"sheet{index}.bmp").write_bytes(data)
        share = 1.0 - cover.mean()
        print(f"sheet{index}.bmp {size[0]}x{size[1]}: background {share:.3f}")
        if not 1 / 2 <= share <= 2 / 3:
            raise SystemExit(f"sheet {index}: background share {share:.3f} is outside 1/2..2/3")
        sheets.append(bmp8.decode(data))
    out = ROOT / "docs" / "sprites.png"
    contact_sheet.write(sheets, out)
    print(f"{out.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
