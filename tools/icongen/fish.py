"""The program's own icon: a small red fish with bubbles rising from its
mouth. The 16-colour pictures at 32 and 16 pixels are each laid out on their
own pixel grid; the true-colour one is drawn once for 32 and 48 pixels."""

import fish_true_colour
import shapes as s
from palette16 import AQUA, BLACK, MAROON, RED, WHITE


def outlined(c, shape, fill, line=BLACK):
    m = c.paint(shape, line)
    inner = c.shrink(m)
    c.paint(inner, fill)
    return inner


def bubble(c, cx, cy, r, glint=False):
    """A ring one pixel wide, with a glint inside at its upper left."""
    c.paint(c.edge(s.ellipse(cx, cy, r)), AQUA)
    if glint:
        c.paint(s.rect(cx - r + 1, cy - r + 1, cx - r + 2, cy - r + 2), WHITE)


def draw_32(c):
    outlined(c, s.rounded([(12, 18), (2.5, 10.5), (4.5, 18), (2.5, 25.5)], 1.1), MAROON)
    outlined(c, s.union(s.polygon([(9, 14), (13, 6.5), (21, 12)]),
                        s.polygon([(12, 22), (9.5, 27.5), (18, 24)])), MAROON)
    flesh = outlined(c, s.ellipse(16.5, 18, 10.5, 6.8), RED)
    c.paint(c.facing(flesh, 0, 1, 2), MAROON)
    gill = c.edge(s.ellipse(13, 18, 6, 5.5)) & c.mask(s.rect(14, 0, 32, 32))
    c.paint(gill & flesh, MAROON)
    c.paint(s.ellipse(22.5, 16, 1.6), WHITE)
    c.paint(s.rect(22, 15, 24, 17), BLACK)
    bubble(c, 28, 11, 2.0)
    bubble(c, 28, 4, 3.2, glint=True)


# At 16 pixels every pixel shows, so the outlines are set row by row.
BODY_16 = [(6, 7, 12), (7, 5, 14), (8, 4, 15), (9, 3, 16), (10, 3, 16), (11, 4, 15), (12, 5, 14),
           (13, 7, 12)]
TAIL_16 = [(5, 0, 2), (6, 0, 3), (7, 1, 4), (8, 2, 5), (9, 2, 4), (10, 2, 4), (11, 2, 5),
           (12, 1, 4), (13, 0, 3), (14, 0, 2)]
FIN_16 = [(4, 8, 10), (5, 7, 11)]
BUBBLES_16 = [(1, 13, 14), (2, 12, 13), (2, 14, 15), (3, 13, 14), (5, 15, 16)]


def draw_16(c):
    c.paint(s.rows(TAIL_16), MAROON)
    c.paint(s.rows(FIN_16), MAROON)
    flesh = c.paint(s.rows(BODY_16), RED)
    c.paint(c.facing(flesh, 0, 1), MAROON)
    c.paint(s.rect(11, 8, 12, 9), WHITE)
    c.paint(s.rect(12, 8, 13, 9), BLACK)
    c.paint(s.rows(BUBBLES_16), AQUA)


IMAGES = [(32, 4, draw_32, 32), (16, 4, draw_16, 16), (48, 32, fish_true_colour.draw, 32),
          (32, 32, fish_true_colour.draw, 32)]
