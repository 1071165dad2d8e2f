"""The standard 16-colour Windows palette, and mapping pictures onto it."""

import numpy as np

BLACK = (0, 0, 0)
MAROON = (128, 0, 0)
GREEN = (0, 128, 0)
OLIVE = (128, 128, 0)
NAVY = (0, 0, 128)
PURPLE = (128, 0, 128)
TEAL = (0, 128, 128)
SILVER = (192, 192, 192)
GREY = (128, 128, 128)
RED = (255, 0, 0)
LIME = (0, 255, 0)
YELLOW = (255, 255, 0)
BLUE = (0, 0, 255)
FUCHSIA = (255, 0, 255)
AQUA = (0, 255, 255)
WHITE = (255, 255, 255)

PALETTE = np.array([BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER, GREY, RED, LIME,
                    YELLOW, BLUE, FUCHSIA, AQUA, WHITE], np.uint8)


def indices(rgba):
    """Palette indices and a transparency mask for a picture painted in the
    palette's colours with hard edges. Anything else is a drawing mistake and
    stops the run rather than being rounded to a near colour."""
    alpha = rgba[..., 3]
    if not np.isin(alpha, (0, 255)).all():
        raise ValueError("a 16-colour picture has partly transparent pixels")
    transparent = alpha == 0
    match = np.all(rgba[..., None, :3] == PALETTE[None, None], axis=-1)
    found = match.any(axis=-1)
    if not (found | transparent).all():
        y, x = np.argwhere(~(found | transparent))[0]
        raise ValueError(f"pixel ({x}, {y}) {tuple(rgba[y, x, :3])} is not a palette colour")
    out = match.argmax(axis=-1).astype(np.uint8)
    out[transparent] = 0  # black under the mask leaves the screen as it is
    return out, transparent
