"""The padlock of the password windows: a steel shackle over a brass body
with a keyhole, in the 16 standard colours, at 32 and 16 pixels."""

import numpy as np

import shapes as s
from palette16 import BLACK, GREY, OLIVE, SILVER, WHITE, YELLOW


def shackle_path(left, right, top, bottom):
    """The centre line of the shackle: two legs joined by a half circle."""
    cx, r = (left + right) / 2, (right - left) / 2
    arch = s.arc(cx, top + r, r, np.pi, 2 * np.pi)
    return np.vstack([[(left, bottom)], arch, [(right, bottom)]])


def paint_shackle(c, path, width, glint):
    tube = c.mask(s.stroke(path, width))
    c.paint(tube, BLACK)
    steel = c.shrink(tube)
    c.paint(steel, SILVER)
    c.paint(c.facing(steel, 1, 0) | c.facing(steel, 0, 1) & ~c.facing(steel, -1, 0), GREY)
    c.paint(c.mask(glint) & steel, WHITE)


def paint_body(c, body, keyhole):
    m = c.paint(body, BLACK)
    brass = c.shrink(m)
    c.paint(brass, YELLOW)
    c.paint(c.facing(brass, 1, 0) | c.facing(brass, 0, 1), OLIVE)
    c.paint(c.facing(brass, 0, -1) & ~c.facing(brass, 1, 0), WHITE)
    c.paint(keyhole, BLACK)


def draw_32(c):
    path = shackle_path(10, 22, 3.5, 16)
    paint_shackle(c, path, 4, s.stroke(shackle_path(9.6, 22.4, 3.1, 16)[:30], 1.0))
    keyhole = s.union(s.ellipse(16, 19.5, 2.3),
                      s.polygon([(15, 21), (17, 21), (17.8, 26), (14.2, 26)]))
    paint_body(c, s.round_rect(4, 14, 28, 30, 2.5), keyhole)


# At 16 pixels the shackle is laid out row by row: a three-row arch over legs
# three pixels wide, so that its outline keeps one pixel of steel inside.
SHACKLE_16 = [(1, 5, 11), (2, 4, 12), (3, 3, 13), (4, 3, 6), (4, 10, 13), (5, 3, 6), (5, 10, 13),
              (6, 3, 6), (6, 10, 13)]


def draw_16(c):
    tube = c.paint(s.rows(SHACKLE_16), BLACK)
    steel = c.shrink(tube)
    c.paint(steel, SILVER)
    c.paint(steel & c.mask(s.rect(8, 0, 16, 16)), GREY)
    paint_body(c, s.rect(1, 7, 15, 15), s.rect(7, 9, 9, 12))


IMAGES = [(32, 4, draw_32, 32), (16, 4, draw_16, 16)]
