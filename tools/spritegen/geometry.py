"""Curves and point transforms for the fish outlines.

Points are NumPy arrays of shape (n, 2) in a fish's own frame: u runs from
tail to head, v runs downwards, one unit is one pixel of the 96-dpi sheet.
"""

import math

import numpy as np


def pts(*xy):
    """Points from a flat list of coordinate pairs."""
    return np.asarray(xy, dtype=float).reshape(-1, 2)


def catmull_rom(points, closed=True, samples=10):
    """A smooth curve through every control point (uniform Catmull-Rom)."""
    p = np.asarray(points, dtype=float)
    if closed:
        ext = np.vstack([p[-1:], p, p[:2]])
        segments = len(p)
    else:
        ext = np.vstack([2 * p[:1] - p[1:2], p, 2 * p[-1:] - p[-2:-1]])
        segments = len(p) - 1
    t = np.linspace(0.0, 1.0, samples, endpoint=False)[:, None]
    out = []
    for i in range(segments):
        p0, p1, p2, p3 = ext[i], ext[i + 1], ext[i + 2], ext[i + 3]
        out.append(0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t**2 +
                          (-p0 + 3 * p1 - 3 * p2 + p3) * t**3))
    if not closed:
        out.append(p[-1:])
    return np.vstack(out)


def bezier(p0, p1, p2, p3, samples=24):
    """A cubic Bezier segment, end points included."""
    t = np.linspace(0.0, 1.0, samples)[:, None]
    p0, p1, p2, p3 = (np.asarray(p, dtype=float) for p in (p0, p1, p2, p3))
    return ((1 - t)**3 * p0 + 3 * (1 - t)**2 * t * p1 + 3 * (1 - t) * t**2 * p2 + t**3 * p3)


def ellipse(center, rx, ry, angle=0.0, samples=48):
    a = np.linspace(0.0, 2 * math.pi, samples, endpoint=False)
    e = np.stack([rx * np.cos(a), ry * np.sin(a)], axis=1)
    return rotate(e, angle) + np.asarray(center, dtype=float)


def rotate(points, angle, about=(0.0, 0.0)):
    """Turns points by angle radians; positive turns +u towards +v (downwards)."""
    c, s = math.cos(angle), math.sin(angle)
    about = np.asarray(about, dtype=float)
    d = np.asarray(points, dtype=float) - about
    return np.stack([d[:, 0] * c - d[:, 1] * s, d[:, 0] * s + d[:, 1] * c], axis=1) + about


def bend(points, pivot_u, amount, span):
    """Shifts points behind pivot_u vertically, growing with the square of the
    distance: the whole rear of a fish sways as one piece."""
    p = np.array(points, dtype=float)
    behind = np.clip((pivot_u - p[:, 0]) / span, 0.0, None)
    p[:, 1] += amount * behind**2
    return p


def heading_curve(start, heading, lengths, turns):
    """A path that starts at start, pointing at heading (radians, v down), and
    turns by turns[i] before each step of lengths[i]: tails and curls."""
    out = [np.asarray(start, dtype=float)]
    angle = heading
    for step, turn in zip(lengths, turns):
        angle += turn
        out.append(out[-1] + step * np.array([math.cos(angle), math.sin(angle)]))
    return np.vstack(out)


def ribbon(spine, widths):
    """An outline of a band along spine, widths[i] wide at spine[i]."""
    s = np.asarray(spine, dtype=float)
    w = np.asarray(widths, dtype=float)
    d = np.gradient(s, axis=0)
    n = np.stack([-d[:, 1], d[:, 0]], axis=1)
    n /= np.maximum(np.linalg.norm(n, axis=1, keepdims=True), 1e-9)
    left = s + n * (w[:, None] / 2)
    right = s - n * (w[:, None] / 2)
    return np.vstack([left, right[::-1]])


def resample(path, count):
    """count points spread evenly by length along an open path."""
    p = np.asarray(path, dtype=float)
    seg = np.linalg.norm(np.diff(p, axis=0), axis=1)
    at = np.concatenate([[0.0], np.cumsum(seg)])
    want = np.linspace(0.0, at[-1], count)
    return np.stack([np.interp(want, at, p[:, 0]), np.interp(want, at, p[:, 1])], axis=1)
