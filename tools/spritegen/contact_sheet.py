"""A picture of every cell of every sheet, enlarged, for people to look at."""

import numpy as np
from PIL import Image

ZOOM = 3
CELL_GAP = 3  # pixels between cells, after enlarging
SHEET_GAP = 12  # pixels between sheets
BACKDROP = (0, 0, 110)  # darker than the cells' blue so that their edges show


def write(sheets, path):
    """sheets are RGB arrays; each is cut into its 2 x 3 cells and laid out
    in that grid, one sheet below the other."""
    grids = []
    for sheet in sheets:
        ch, cw = sheet.shape[0] // 2, sheet.shape[1] // 3
        zh, zw = ch * ZOOM, cw * ZOOM
        grid = np.empty((2 * zh + CELL_GAP, 3 * zw + 2 * CELL_GAP, 3), np.uint8)
        grid[:] = BACKDROP
        for n in range(6):
            row, col = divmod(n, 3)
            cell = sheet[row * ch:(row + 1) * ch, col * cw:(col + 1) * cw]
            big = cell.repeat(ZOOM, axis=0).repeat(ZOOM, axis=1)
            y, x = row * (zh + CELL_GAP), col * (zw + CELL_GAP)
            grid[y:y + zh, x:x + zw] = big
        grids.append(grid)
    width = max(g.shape[1] for g in grids) + 2 * SHEET_GAP
    height = sum(g.shape[0] for g in grids) + SHEET_GAP * (len(grids) + 1)
    out = np.empty((height, width, 3), np.uint8)
    out[:] = BACKDROP
    y = SHEET_GAP
    for grid in grids:
        out[y:y + grid.shape[0], SHEET_GAP:SHEET_GAP + grid.shape[1]] = grid
        y += grid.shape[0] + SHEET_GAP
    path.parent.mkdir(parents=True, exist_ok=True)
    Image.fromarray(out, "RGB").save(path, optimize=True)
