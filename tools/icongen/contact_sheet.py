"""Every image of every icon, enlarged and at its real size, on light grey
and on the saver's blue, for people to judge."""

import numpy as np
from PIL import Image

ZOOM = 8
GAP = 8
BACKDROPS = ((192, 192, 192), (0, 0, 255))
SHEET = (64, 64, 64)


def _over(rgba, backdrop):
    a = rgba[..., 3:4] / 255.0
    return np.rint(rgba[..., :3] * a + np.array(backdrop) * (1 - a)).astype(np.uint8)


def write(images, path):
    """images: RGBA arrays, one row each: the enlarged image on each backdrop,
    then the real-size image on each."""
    widest = max(img.shape[1] for img in images)
    width = GAP + len(BACKDROPS) * (widest * ZOOM + GAP) + len(BACKDROPS) * (2 * widest + GAP)
    height = GAP + sum(img.shape[0] * ZOOM + GAP for img in images)
    out = np.empty((height, width, 3), np.uint8)
    out[:] = SHEET
    y = GAP
    for img in images:
        h, w = img.shape[:2]
        x = GAP
        for backdrop in BACKDROPS:
            big = _over(img, backdrop).repeat(ZOOM, axis=0).repeat(ZOOM, axis=1)
            out[y:y + h * ZOOM, x:x + w * ZOOM] = big
            x += widest * ZOOM + GAP
        for backdrop in BACKDROPS:
            out[y:y + 2 * h, x:x + 2 * w] = backdrop
            out[y + h // 2:y + h // 2 + h, x + w // 2:x + w // 2 + w] = _over(img, backdrop)
            x += 2 * widest + GAP
        y += h * ZOOM + GAP
    path.parent.mkdir(parents=True, exist_ok=True)
    Image.fromarray(out, "RGB").save(path, optimize=True)
