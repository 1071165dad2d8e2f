#!/usr/bin/python3
"""Paints the installer's welcome and finish picture: three of the saver's own
fish on its blue, at the size the installer's wizard pages show (164 x 314),
as a 24-bit Windows bitmap.

    /usr/bin/python3 tools/spritegen/make_installer_picture.py OUT.bmp

tools/release.sh runs it for each release; the same bytes on every run.
"""

import sys
from pathlib import Path

import numpy as np
from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parent))

import fish_kinds  # noqa: E402
from make_sprites import place  # noqa: E402
from painter import BLUE, Painter  # noqa: E402

SIZE = (164, 314)  # the wizard's welcome and finish pages' picture
POSE = 1
# Which sheet's fish, facing which way, and the height of its cell's centre.
FISH = [(0, 1, 62), (3, -1, 157), (1, 1, 258)]


def paint_fish(canvas, sheet, facing, centre_y):
    size, draw = fish_kinds.SHEETS[sheet]
    cell = (size[0] // 3, size[1] // 2)
    ox, oy = place(cell, draw, 1)
    origin = (ox, oy) if facing == 1 else (cell[0] - ox, oy)
    p = Painter(*cell, origin=origin, facing=facing)
    draw(p, POSE, np.zeros((8, 2)))
    rgb, cover = p.finish()
    x = (SIZE[0] - cell[0]) // 2
    y = centre_y - cell[1] // 2
    area = canvas[y:y + cell[1], x:x + cell[0]]
    area[cover] = rgb[cover]


def main(out):
    canvas = np.empty((SIZE[1], SIZE[0], 3), np.uint8)
    canvas[:] = BLUE
    for sheet, facing, centre_y in FISH:
        paint_fish(canvas, sheet, facing, centre_y)
    Image.fromarray(canvas, "RGB").save(out, "BMP")


if __name__ == "__main__":
    main(sys.argv[1])
