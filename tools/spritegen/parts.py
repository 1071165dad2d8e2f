"""Pieces that every fish is built from: bodies, fins, tails, eyes, stripes,
bubbles and the shading that makes them look round.

All coordinates are in the fish's own frame (u towards the head, v down).
Light comes from above and in front, so highlights sit towards +u, -v.
"""

import math

import numpy as np

import geometry as g


def darker(color, f=0.55):
    return tuple(c * f for c in color)


def vertical_gradient(stops):
    """Colour by height: stops are (v, colour) pairs, top to bottom."""
    vs = np.array([s[0] for s in stops], dtype=float)
    cols = np.array([s[1] for s in stops], dtype=float)

    def field(u, v):
        vv = np.broadcast_to(v, np.broadcast(u, v).shape)
        out = np.stack([np.interp(vv, vs, cols[:, k]) for k in range(3)], axis=-1)
        return out

    return field


def glow(center, radius, strength):
    """A soft round falloff, for highlights laid over a shape."""
    cu, cv = center

    def alpha(u, v):
        d2 = ((u - cu)**2 + (v - cv)**2) / (radius * radius)
        return strength * np.clip(1.0 - d2, 0.0, 1.0)**2

    return alpha


def shaded_body(p, outline, top, bottom, back, flank, belly, highlight=None, rim=(2.0, 0.35)):
    """A body filled dark at the back and light at the belly, darkened
    towards its edge and lit at the front of the back."""
    shade = vertical_gradient([(top, back), (top + (bottom - top) * 0.45, flank), (bottom, belly)])
    body = p.fill(outline, shade)
    p.darken_rim(body, *rim)
    if highlight is not None:
        center, radius, strength = highlight
        p.paint(body, (255, 255, 255), glow(center, radius, strength))
    return body


def countershade(p, body, boundary, color, softness=3.0, strength=0.6):
    """Darkens the body above a curve (points (u, v), ordered by u) that runs
    along its flank, fading across `softness` pixels: a dark back that follows
    the body's shape rather than the cell's rows."""
    b = np.asarray(boundary, dtype=float)
    order = np.argsort(b[:, 0])
    bu, bv = b[order, 0], b[order, 1]

    def alpha(u, v):
        edge = np.interp(u, bu, bv)
        return strength * np.clip((edge - v) / softness + 0.5, 0.0, 1.0)

    p.paint(body, color, alpha)


def outline(p, polygon, color, width=0.7, clip=None):
    p.stroke(polygon, color, width, closed=True, clip=clip)


def fin(p, polygon, color, root, ray_color=None, rays=7, alpha=1.0, edge=None, edge_width=0.9,
        line=None):
    """A fin: a filled outline with rays fanning out from root, an optional
    coloured edge, and a thin dark outline."""
    region = p.fill(polygon, color, alpha)
    if ray_color is not None and rays:
        polygon = np.asarray(polygon, dtype=float)
        root = np.asarray(root, dtype=float)
        far = np.linalg.norm(polygon - root, axis=1)
        keep = polygon[far > far.max() * 0.55]
        for k in np.linspace(0, len(keep) - 1, rays).round().astype(int):
            p.stroke(np.vstack([root, keep[k]]), ray_color, 0.45, alpha=0.55, clip=region)
    if edge is not None:
        p.stroke(polygon, edge, edge_width, closed=True, clip=region)
    if line is not None:
        outline(p, polygon, line, 0.75)
    return region


def fan(root, length, half_width, angle=0.0, notch=0.0, lobes=1.0, samples=8):
    """A fan or forked tail fin growing from root towards -u: the outer edge
    runs from the top lobe through a notch of depth `notch` to the bottom lobe."""
    r = np.asarray(root, dtype=float)
    hw = half_width
    base = 0.28 * hw
    top = g.pts(0, -base, -length * 0.45, -hw * 0.8, -length * lobes, -hw)
    bottom = top[::-1] * (1, -1)
    edge = g.bezier((-length * lobes, -hw), (-length * (1 - notch) * 0.95, -hw * 0.4),
                    (-length * (1 - notch) * 0.95, hw * 0.4), (-length * lobes, hw), samples)
    shape = np.vstack([g.catmull_rom(top, closed=False, samples=6), edge[1:-1],
                       g.catmull_rom(bottom, closed=False, samples=6)])
    return g.rotate(shape, angle) + r


def stripe(top, bottom, width, lean=0.0, sway=0.0):
    """A band from a point above the body to one below it, leaning back by
    `lean` at the bottom and bowed by `sway` in the middle: clip it to a body."""
    a = np.asarray(top, dtype=float)
    b = np.asarray(bottom, dtype=float) + (lean, 0)
    mid = (a + b) / 2 + (sway, 0)
    spine = g.bezier(a, mid, mid, b, 16)
    widths = np.full(len(spine), width)
    widths[[0, -1]] *= 0.8
    return g.ribbon(spine, widths)


def stripes(p, clip, us, top, bottom, width, color, alpha=0.85, lean=0.0, sway=0.0):
    for u in us:
        p.fill(stripe((u, top), (u, bottom), width, lean, sway), color, alpha, clip=clip)


def bands_across(p, clip, spine, width_at, count, color, width, skip=0):
    """Bands across a ribbon (rings on a tail), evenly spread along its spine
    and as long as the ribbon is wide there: width_at is (positions 0..1,
    widths) as given to the ribbon."""
    marks = g.resample(spine, count)
    for k in range(max(1, skip), count - 1):
        d = marks[k + 1] - marks[k - 1]
        n = np.array([-d[1], d[0]]) / np.linalg.norm(d)
        half = np.interp(k / (count - 1), *width_at) / 2 + 1
        p.stroke(np.vstack([marks[k] - n * half, marks[k] + n * half]), color, width, alpha=0.9,
                 clip=clip)


def eye(p, center, radius, iris, pupil=(12, 10, 14), ring=None):
    """An eye: a coloured iris with a dark rim, a pupil set a little forward,
    and a highlight towards the light."""
    c = np.asarray(center, dtype=float)
    if ring is not None:
        p.fill(g.ellipse(c, radius * 1.25, radius * 1.25), ring)
    iris_region = p.fill(g.ellipse(c, radius, radius), iris, outline=darker(iris, 0.35),
                         width=max(0.5, radius * 0.22))
    p.paint(iris_region, (255, 255, 255), glow(c + (-0.3 * radius, -0.3 * radius), radius, 0.25))
    p.fill(g.ellipse(c + (0.12 * radius, 0.05 * radius), radius * 0.58, radius * 0.6), pupil)
    p.fill(g.ellipse(c + (0.38 * radius, -0.38 * radius), radius * 0.26, radius * 0.26),
           (255, 255, 255))


def bubble(p, center, radius):
    """A small air bubble: faint inside, a bright rim, a glint at the top."""
    c = np.asarray(center, dtype=float)
    inside = p.fill(g.ellipse(c, radius, radius, samples=32), (170, 205, 255), 0.35, tag="bubble")
    p.stroke(g.ellipse(c, radius, radius, samples=32), (215, 235, 255), max(0.5, radius * 0.3),
             closed=True, tag="bubble")
    p.fill(g.ellipse(c + (radius * 0.35, -radius * 0.35), radius * 0.3, radius * 0.3),
           (255, 255, 255), clip=inside, tag="bubble")


def bubbles(p, spots, jitter):
    """Bubbles at spots (u, v, r), each nudged by a per-cell jitter so that a
    row's mirror is drawn afresh rather than copied."""
    for (u, v, r), (du, dv) in zip(spots, jitter):
        bubble(p, (u + du, v + dv), r)


def mouth(p, points, color, width=0.7):
    p.stroke(g.catmull_rom(points, closed=False, samples=6), color, width)


def gill(p, points, color, width=0.8, clip=None):
    p.stroke(g.catmull_rom(points, closed=False, samples=8), color, width, alpha=0.8, clip=clip)


def scales(p, clip, u_range, v_range, step, color, alpha=0.22, width=0.5):
    """Faint rows of scale arcs, offset row by row, clipped to the body."""
    u0, u1 = u_range
    v0, v1 = v_range
    row = 0
    for v in np.arange(v0, v1, step * 0.8):
        shift = (row % 2) * step / 2
        for u in np.arange(u0 + shift, u1, step):
            a = np.linspace(-0.5 * math.pi, 0.5 * math.pi, 7)
            arc = np.stack([u - step * 0.5 * np.cos(a), v + step * 0.55 * np.sin(a)], axis=1)
            p.stroke(arc, color, width, alpha=alpha, clip=clip)
        row += 1
