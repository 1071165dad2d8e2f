"""The fish of the program's icon in true colour, for today's lists and
title bars: drawn in a 32-unit frame and smoothed at whatever size it is
rendered, with a shaded body, fin rays and see-through bubbles."""

import numpy as np

import shapes as s

LINE = (96, 8, 8)
FIN = (236, 72, 44)
RAY = (176, 28, 20)
BUBBLE_RIM = (84, 168, 236)
BUBBLE_FILL = (214, 238, 255)
BODY = ((188, 14, 14), (240, 44, 30), (255, 150, 112))  # back, flank, belly


def body_colour(x, y):
    """Dark red along the back, bright along the flank, pale at the belly."""
    t = np.clip((y - 11.0) / 14.0, 0.0, 1.0)
    back, flank, belly = (np.array(rgb, float) for rgb in BODY)
    lower = np.clip(2 * t - 1, 0, 1)[..., None]
    upper = np.clip(2 * t, 0, 1)[..., None]
    rgb = np.where(t[..., None] < 0.5, back + (flank - back) * upper,
                   flank + (belly - flank) * lower)
    return np.moveaxis(rgb, -1, 0)


def outlined(c, shape, fill, width=0.9):
    m = c.paint(shape, LINE)
    inner = c.shrink(m, width)
    c.paint(inner, fill)
    return inner


def fin_rays(c, inside, root, tips):
    for tip in tips:
        c.paint(c.mask(s.stroke([root, tip], 0.5)) & inside, RAY)


def bubble(c, cx, cy, r):
    disc = c.mask(s.ellipse(cx, cy, r))
    c.glaze(disc, BUBBLE_FILL, 0.35)
    c.paint(c.edge(disc, 0.75), BUBBLE_RIM)
    c.paint(s.ellipse(cx - 0.4 * r, cy - 0.4 * r, 0.28 * r), (255, 255, 255))


def draw(c):
    inside = outlined(c, s.rounded([(11, 18), (2.5, 10.5), (5, 18), (2.5, 25.5)], 1.0), FIN)
    fin_rays(c, inside, (10, 18), [(2.5, 11), (3.5, 14.5), (4.5, 18), (3.5, 21.5), (2.5, 25)])
    dorsal = [(21, 13), (17.5, 9.5), (13.5, 7.2), (11.2, 7.6), (10.2, 10), (9.5, 14.5)]
    inside = outlined(c, s.rounded(dorsal, 0.5), FIN)
    fin_rays(c, inside, (15, 15), [(11, 8.5), (13.5, 7.5), (16.5, 9), (19.5, 11.5)])
    pelvic = s.polygon([(12.5, 22), (10, 27.5), (12, 27.5), (18, 24)])
    outlined(c, pelvic, FIN)
    flesh = outlined(c, s.ellipse(16.5, 18, 10.5, 6.8), body_colour)
    c.shade(flesh, (255, 255, 255), lambda x, y: 0.55 * np.clip(
        1 - ((x - 19) / 6.5) ** 2 - ((y - 14) / 2.6) ** 2, 0, 1))
    c.paint(c.mask(s.stroke(s.arc(12.5, 18, 6, -0.75, 0.75, 16), 0.7)) & flesh, RAY)  # gill
    c.paint(s.stroke([(26.2, 19.6), (24.6, 19.9)], 0.6), LINE)  # mouth
    c.paint(s.ellipse(22.5, 16, 2.0), LINE)
    c.paint(s.ellipse(22.5, 16, 1.45), (255, 255, 255))
    c.paint(s.ellipse(23.0, 16, 0.95), (16, 8, 8))
    c.paint(s.ellipse(22.6, 15.5, 0.35), (255, 255, 255))
    bubble(c, 28.2, 11.5, 1.9)
    bubble(c, 27.8, 4.2, 3.0)
