"""Shapes as predicates over sample coordinates, in pixel units.

Pixel (i, j) covers [i, i + 1) x [j, j + 1), so its centre is (i + 0.5, j + 0.5).
A shape is a function of two coordinate arrays that says which samples it
covers; a canvas evaluates it at pixel centres (hard, pixel-exact edges) or at
many samples per pixel (smooth edges).
"""

import numpy as np


def rect(x0, y0, x1, y1):
    return lambda x, y: (x >= x0) & (x < x1) & (y >= y0) & (y < y1)


def round_rect(x0, y0, x1, y1, r):
    """A rectangle whose corners are quarter circles of radius r."""

    def covers(x, y):
        dx = np.maximum(np.maximum(x0 + r - x, x - (x1 - r)), 0.0)
        dy = np.maximum(np.maximum(y0 + r - y, y - (y1 - r)), 0.0)
        return rect(x0, y0, x1, y1)(x, y) & (dx * dx + dy * dy <= r * r)

    return covers


def ellipse(cx, cy, rx, ry=None, angle=0.0):
    """An ellipse, turned by angle (radians, clockwise on screen)."""
    ry = rx if ry is None else ry
    c, s = np.cos(angle), np.sin(angle)

    def covers(x, y):
        u = (x - cx) * c + (y - cy) * s
        v = (y - cy) * c - (x - cx) * s
        return (u / rx) ** 2 + (v / ry) ** 2 <= 1.0

    return covers


def ring(cx, cy, r, width):
    return minus(ellipse(cx, cy, r), ellipse(cx, cy, r - width))


def polygon(points):
    """The inside of a closed polygon, by the even-odd rule."""
    pts = np.asarray(points, float)

    def covers(x, y):
        inside = np.zeros(np.shape(x), bool)
        for (ax, ay), (bx, by) in zip(pts, np.roll(pts, -1, axis=0)):
            if ay == by:
                continue
            crosses = (ay > y) != (by > y)
            at = ax + (y - ay) * (bx - ax) / (by - ay)
            inside ^= crosses & (x < at)
        return inside

    return covers


def stroke(points, width, closed=False):
    """Everything within width / 2 of a polyline: a pen with a round nib."""
    pts = np.asarray(points, float)
    segments = list(zip(pts[:-1], pts[1:]))
    if closed:
        segments.append((pts[-1], pts[0]))
    half = width / 2.0

    def covers(x, y):
        near = np.zeros(np.shape(x), bool)
        for a, b in segments:
            d = b - a
            length2 = max(float(d @ d), 1e-12)
            t = np.clip(((x - a[0]) * d[0] + (y - a[1]) * d[1]) / length2, 0.0, 1.0)
            px, py = x - (a[0] + t * d[0]), y - (a[1] + t * d[1])
            near |= px * px + py * py <= half * half
        return near

    return covers


def rounded(points, radius):
    """A polygon with its corners rounded off; the points are the centres of
    the corner circles, so the shape reaches radius beyond them."""
    return union(polygon(points), stroke(points, 2 * radius, closed=True))


def arc(cx, cy, r, start, end, steps=48):
    """Points along a circular arc, angles in radians (0 is +x, positive turns
    clockwise on screen because y grows downwards)."""
    t = np.linspace(start, end, steps)
    return np.stack([cx + r * np.cos(t), cy + r * np.sin(t)], axis=1)


def union(*shapes):
    def covers(x, y):
        out = np.zeros(np.shape(x), bool)
        for s in shapes:
            out |= s(x, y)
        return out

    return covers


def minus(a, b):
    return lambda x, y: a(x, y) & ~b(x, y)


def intersect(a, b):
    return lambda x, y: a(x, y) & b(x, y)


def rows(spans):
    """A shape laid out on the pixel grid row by row: (y, x0, x1) covers the
    pixels x0 .. x1 - 1 of row y. For pictures too small to leave to curves."""
    return union(*(rect(x0, y, x1, y + 1) for y, x0, x1 in spans))
