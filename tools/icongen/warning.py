"""The picture of the wrong-password notice: a red warning triangle with a
white exclamation mark, 32 pixels, 16 colours."""

import shapes as s
from palette16 import MAROON, RED, WHITE


def draw_32(c):
    # Sides that climb two pixels per pixel step evenly on the grid.
    sign = c.paint(s.rounded([(16, 4), (4, 28), (28, 28)], 2.6), MAROON)
    c.paint(c.shrink(sign), RED)
    c.paint(c.facing(c.shrink(sign), 0, 1), MAROON)
    # A bar that narrows from four pixels to two, and a round dot under it.
    c.paint(s.union(s.round_rect(14, 9, 18, 18, 1.2), s.rect(15, 17, 17, 21)), WHITE)
    c.paint(s.round_rect(14, 23, 18, 27, 1.2), WHITE)


IMAGES = [(32, 4, draw_32, 32)]
