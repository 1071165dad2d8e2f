"""One drawing function per kind of fish, and the table of sheets.

Each function draws pose 0, 1 or 2 of a right-facing fish in its own frame
(u towards the head, v down, origin near the middle of the body); the caller
places and mirrors it. Where a tail swings, poses 1 and 2 are the opposite
ends of its stroke and pose 0 lies between them, so the left-facing loop
(poses 2, 1, 2, 1, ...) swims as well as the right-facing one (0, 1, 2, 0, ...).
jitter holds small per-cell offsets for bubbles.
"""

import math

import numpy as np

import geometry as g
import parts

DARK_OUTLINE = (14, 30, 18)


def barred_green(p, pose, jitter):
    """A deep-bodied green fish with dark bars, a yellow-brown belly and a dark
    side fin; three bubbles rise in front of its mouth in the middle pose."""
    swing = (0.0, -1.0, 1.0)[pose]
    pivot = -6

    def rear(points):
        return g.bend(points, pivot, 2.0 * swing, 24)

    back, flank, belly = (26, 78, 36), (72, 150, 58), (200, 165, 62)
    fin_green, ray = (44, 104, 44), (20, 52, 24)

    root = rear(g.pts(-28, 0))[0]
    tail = parts.fan(root, 18, 15, angle=0.3 * swing, notch=0.3)
    parts.fin(p, tail, (96, 150, 56), root + (3, 0), ray, rays=9, edge=(52, 102, 40),
              line=DARK_OUTLINE)

    dorsal = rear(g.catmull_rom(g.pts(0, -19, -5, -30, -14, -32, -22, -25, -26, -12, -10, -14),
                                samples=6))
    parts.fin(p, dorsal, fin_green, (-12, -12), ray, rays=6, line=DARK_OUTLINE)
    anal = rear(g.catmull_rom(g.pts(-10, 15, -17, 25, -24, 25, -28, 8, -18, 10), samples=6))
    parts.fin(p, anal, fin_green, (-18, 10), ray, rays=5, line=DARK_OUTLINE)
    pelvic = g.rotate(g.catmull_rom(g.pts(6, 16, 1, 26, -4, 28, -3, 16), samples=6),
                      0.06 * swing, (4, 17))
    parts.fin(p, pelvic, (36, 80, 36), (4, 17), ray, rays=4, line=DARK_OUTLINE)

    outline = rear(g.catmull_rom(
        g.pts(33, 1.5, 30, -6, 24, -14, 13, -21, 0, -23, -13, -20, -23, -12, -29, -6, -31, -3,
              -31, 3, -28, 6, -21, 12, -8, 20, 8, 21, 21, 15, 29, 8), samples=8))
    body = parts.shaded_body(p, outline, -23, 21, back, flank, belly,
                             highlight=((12, -15), 15, 0.32))
    parts.scales(p, body, (-26, 18), (-16, 18), 5, (20, 60, 26), alpha=0.25)
    parts.stripes(p, body, (21, 6, -9, -23), -32, 32, 5.5, (16, 40, 22), alpha=0.85, lean=-2,
                  sway=-1.5)
    p.paint(body, (255, 255, 255), parts.glow((10, -16), 12, 0.18))
    parts.gill(p, g.pts(17, -13, 14.5, -3, 15.5, 8), (18, 44, 22), 0.9, clip=body)
    parts.outline(p, outline, DARK_OUTLINE, 0.8)

    pectoral_root = np.array([13.0, 5.0])
    pectoral = g.rotate(g.catmull_rom(g.pts(1, -1.5, -6, -4, -13, -2.5, -14, 1, -8, 3, 1, 2),
                                      samples=6), (-0.35, -0.12, -0.6)[pose]) + pectoral_root
    parts.fin(p, pectoral, (22, 50, 28), pectoral_root, (60, 100, 58), rays=5,
              line=DARK_OUTLINE)

    parts.eye(p, (23, -5), 4.2, (226, 190, 64))
    parts.mouth(p, g.pts(33.2, 1.8, 30.5, 3, 28.5, 2.6), DARK_OUTLINE, 0.8)

    if pose == 1:
        parts.bubbles(p, [(38.5, -3, 2.0), (41, -10, 2.4), (39.5, -17.5, 2.9)], jitter)


def curled_orange(p, pose, jitter):
    """A slim orange fish with dark green stripes and a curled tail that swings
    up and down; one bubble, then two, in front of its mouth."""
    swing = (0.0, -1.0, 1.0)[pose]
    pivot = -4

    def rear(points):
        return g.bend(points, pivot, 1.6 * swing, 26)

    back, flank, belly = (200, 74, 14), (246, 134, 34), (255, 204, 120)
    green, fin_orange = (18, 82, 40), (236, 112, 28)

    root = rear(g.pts(-27, 0))[0]
    heading = math.pi - 0.4 * swing
    curl = (0.22, 0.3, -0.3)[pose]  # tightening towards the tip, up or down
    spine = g.heading_curve(root, heading, [3.0] * 8, curl * np.arange(8) * 0.55)
    spine = g.catmull_rom(spine, closed=False, samples=4)
    widths = np.interp(np.linspace(0, 1, len(spine)), (0, 0.3, 0.7, 1), (8, 14, 9, 2.5))
    tail = g.ribbon(spine, widths)
    parts.fin(p, tail, fin_orange, root + (2, 0), (170, 66, 10), rays=7, edge=green,
              edge_width=2.4, line=DARK_OUTLINE)

    dorsal = rear(g.catmull_rom(g.pts(14, -9, 4, -16.5, -8, -19, -19, -17.5, -26, -10, -22, -5,
                                      0, -6), samples=6))
    parts.fin(p, dorsal, fin_orange, (-6, -4), (170, 66, 10), rays=8, edge=green,
              edge_width=2.2, line=DARK_OUTLINE)
    anal = rear(g.catmull_rom(g.pts(2, 9, -7, 15.5, -17, 17, -25, 11, -22, 5), samples=6))
    parts.fin(p, anal, fin_orange, (-10, 4), (170, 66, 10), rays=6, edge=green,
              edge_width=2.2, line=DARK_OUTLINE)

    outline = rear(g.catmull_rom(
        g.pts(34, 1, 29, -6, 18, -10.5, 4, -12, -10, -11, -21, -6.5, -28, -3.5, -28, 3.5,
              -21, 6.5, -10, 10.5, 4, 12, 19, 10.5, 30, 5), samples=8))
    body = parts.shaded_body(p, outline, -12, 12, back, flank, belly,
                             highlight=((16, -7), 13, 0.35))
    parts.countershade(p, body, rear(g.pts(40, -3, 10, -5, -15, -3, -35, -1)), back, 4.0, 0.45)
    parts.scales(p, body, (-25, 24), (-9, 11), 4.5, (150, 50, 8), alpha=0.25)
    parts.stripes(p, body, (20, 10, 0, -10, -19), -14, 14, 3.6, green, alpha=0.9, lean=-1.5,
                  sway=-1)
    parts.gill(p, g.pts(23, -8, 21, 0, 22.5, 7), (160, 60, 10), 0.9, clip=body)
    parts.outline(p, outline, DARK_OUTLINE, 0.8)

    pectoral_root = np.array([18.0, 3.0])
    pectoral = g.rotate(g.catmull_rom(g.pts(1, -1.2, -5, -3, -10, -1.5, -10, 1, -5, 2.5, 1, 1.5),
                                      samples=6), (-0.3, 0.05, -0.6)[pose]) + pectoral_root
    parts.fin(p, pectoral, (250, 160, 60), pectoral_root, (190, 80, 20), rays=4,
              line=DARK_OUTLINE)

    parts.eye(p, (26.5, -2.5), 3.4, (250, 236, 190))
    parts.mouth(p, g.pts(34.2, 1.2, 31.5, 2.4, 29.8, 2), DARK_OUTLINE, 0.8)

    spots = {0: [], 1: [(38, -3.5, 2.2)], 2: [(39, -11, 2.6), (37.5, -2.5, 2.0)]}[pose]
    parts.bubbles(p, spots, jitter)


def forked_silver(p, pose, jitter):
    """A long silver-blue fish with a dark back and a tall forked tail that
    bends from pose to pose; bubbles in front of its mouth in some poses."""
    swing = (0.0, -1.0, 1.0)[pose]
    pivot = -20

    def rear(points):
        return g.bend(points, pivot, 2.4 * swing, 38)

    back, flank, belly = (24, 44, 92), (132, 164, 206), (236, 242, 250)
    fin_grey, ray = (88, 110, 150), (40, 56, 90)
    line = (10, 18, 40)

    root = rear(g.pts(-57, 0))[0]
    tail = parts.fan(root, 25, 29, angle=0.2 * swing, notch=0.62, lobes=1.0, samples=12)
    tail = g.bend(tail, root[0], 5.0 * swing, 24)  # the lobes trail behind the turn
    parts.fin(p, tail, fin_grey, root + (4, 0), ray, rays=10, edge=(50, 70, 110),
              line=line)

    finlets = [rear(g.pts(u, -8 + u * 0.05, u - 4, -11 + u * 0.05, u - 4, -7 + u * 0.05))
               for u in (-38, -44, -50)]
    finlets += [rear(g.pts(u, 8, u - 4, 11, u - 4, 7)) for u in (-40, -46, -52)]
    for f in finlets:
        parts.fin(p, f, (150, 160, 80), f[0], line=line)
    dorsal = rear(g.catmull_rom(g.pts(14, -19, 6, -28, -2, -31, -8, -26, -14, -17, 0, -14),
                                samples=6))
    parts.fin(p, dorsal, fin_grey, (-2, -14), ray, rays=6, line=line)
    second = rear(g.catmull_rom(g.pts(-20, -15, -26, -22, -32, -20, -33, -10, -24, -9),
                                samples=6))
    parts.fin(p, second, fin_grey, (-26, -10), ray, rays=4, line=line)
    anal = rear(g.catmull_rom(g.pts(-20, 14, -27, 21, -33, 19, -34, 9, -24, 9), samples=6))
    parts.fin(p, anal, fin_grey, (-26, 9), ray, rays=4, line=line)

    outline = rear(g.catmull_rom(
        g.pts(63, 2, 57, -8, 44, -17, 22, -22, 0, -22.5, -22, -18, -40, -11, -54, -5, -58, -3,
              -58, 3, -54, 5, -40, 11, -20, 17.5, 0, 21, 22, 20.5, 42, 16, 56, 9), samples=8))
    body = parts.shaded_body(p, outline, -22, 21, back, flank, belly,
                             highlight=((30, -9), 22, 0.3))
    parts.countershade(p, body, rear(g.pts(66, -4, 40, -6, 10, -6, -20, -4, -45, -1.5, -70, 0)),
                       back, 4.0, 0.75)
    # Wavy dark bars along the back, the lateral line and a silver sheen.
    for k, u in enumerate(range(-48, 40, 9)):
        wave = g.catmull_rom(g.pts(u, -22, u - 2.5, -14, u + 0.5, -6 - (k % 2) * 2), closed=False,
                             samples=6)
        p.stroke(wave, (16, 30, 70), 2.0, alpha=0.8, clip=body)
    lateral = rear(g.catmull_rom(g.pts(40, -6, 10, -5, -25, -2, -56, 0), closed=False,
                                 samples=8))
    p.stroke(lateral, (70, 90, 130), 0.7, alpha=0.7, clip=body)
    p.paint(body, (255, 255, 255), parts.glow((10, 8), 30, 0.2))
    parts.gill(p, g.pts(41, -11, 37, -2, 39, 9), (60, 80, 120), 1.0, clip=body)
    parts.outline(p, outline, line, 0.8)

    pectoral_root = np.array([34.0, 2.0])
    pectoral = g.rotate(g.catmull_rom(g.pts(1, -1.5, -7, -3.5, -16, -3, -16, -1, -7, 2, 1, 1.5),
                                      samples=6), (-0.25, -0.05, -0.45)[pose]) + pectoral_root
    parts.fin(p, pectoral, (60, 84, 130), pectoral_root, (120, 150, 190), rays=5, line=line)

    parts.eye(p, (50, -3), 4.4, (222, 226, 236))
    parts.mouth(p, g.pts(63.2, 2.2, 59, 4, 55, 3.5), line, 0.9)

    spots = {0: [(68, -2, 2.2)], 1: [], 2: [(70, -11, 2.8), (67.5, -2, 2.1)]}[pose]
    parts.bubbles(p, spots, jitter)


def angelfish(p, pose, jitter):
    """A tall yellow-green angelfish with blue markings, an orange tail and long
    trailing fins; only its side fin and the fin tips move, so the first and
    third poses are nearly the same."""
    sway = (0.0, 1.0, 0.15)[pose]
    back, flank, belly = (120, 150, 30), (190, 206, 60), (236, 230, 120)
    blue, bright_blue, pale_blue = (24, 74, 200), (50, 150, 255), (120, 190, 255)
    orange, line = (246, 132, 26), (20, 34, 40)

    root = np.array([-32.0, 0.0])
    tail = parts.fan(root, 24, 21, angle=0.05 * sway, notch=-0.15, samples=10)
    parts.fin(p, tail, orange, root + (3, 0), (190, 80, 10), rays=9, edge=(255, 196, 80),
              edge_width=1.6, line=line)

    def trailing(points):  # the long tips drift with the water
        return g.bend(points, -24, 1.8 * sway, 40)

    fin_green, fin_ray = (160, 190, 46), (106, 128, 28)
    dorsal = trailing(g.catmull_rom(
        g.pts(18, -27, 6, -39, -12, -45.5, -36, -45, -58, -43, -74, -41, -52, -36, -36, -26,
              -28, -18, -6, -24), samples=7))
    anal = trailing(g.catmull_rom(
        g.pts(15, 27, 4, 38, -12, 45, -36, 45, -58, 43, -73, 41, -52, 35, -36, 25, -28, 17,
              -6, 23), samples=7))
    for fin_outline, fin_root in ((dorsal, (-4, -20)), (anal, (-4, 20))):
        parts.fin(p, fin_outline, fin_green, fin_root, fin_ray, rays=9, edge=bright_blue,
                  edge_width=3.0, line=line)
    pelvic = trailing(g.catmull_rom(g.pts(14, 24, 8, 34, -2, 45, -5, 45.5, 2, 34, 9, 24),
                                    samples=6))
    parts.fin(p, pelvic, (236, 226, 100), (11, 25), (150, 140, 40), rays=3, edge=bright_blue,
              edge_width=1.6, line=line)

    outline = g.catmull_rom(
        g.pts(36, 3, 32, -7, 24, -19, 11, -30, -4, -33, -19, -28, -28, -16, -32, -5, -32, 5,
              -28, 16, -19, 28, -4, 33, 11, 30, 24, 19, 32, 10), samples=8)
    body = parts.shaded_body(p, outline, -33, 33, back, flank, belly,
                             highlight=((14, -15), 20, 0.35))
    parts.countershade(p, body, g.pts(40, -8, 10, -10, -20, -8, -40, -4), back, 8.0, 0.5)
    parts.scales(p, body, (-30, 24), (-30, 30), 5, (110, 120, 30), alpha=0.28)
    # Blue markings: bars across the body, a crown on the forehead, face lines.
    parts.stripes(p, body, (7, -10), -36, 36, 3.2, blue, alpha=0.85, lean=-3, sway=-3)
    crown = g.ellipse((17, -20), 5.0, 4.0, angle=-0.6)
    p.fill(crown, blue, clip=body)
    p.fill(g.ellipse((17, -20), 2.8, 2.0, angle=-0.6), pale_blue, clip=body)
    for v0 in (2, 8):
        p.stroke(g.catmull_rom(g.pts(33, v0, 27, v0 + 1.5, 20, v0 + 1), closed=False, samples=6),
                 pale_blue, 1.0, clip=body)
    parts.gill(p, g.pts(21, -11, 18, 0, 20, 11), blue, 1.2, clip=body)
    parts.outline(p, outline, line, 0.8)

    pectoral_root = np.array([15.0, 5.0])
    pectoral = g.rotate(g.catmull_rom(g.pts(1, -2, -7, -5, -16, -3.5, -17, 0, -8, 3, 1, 2),
                                      samples=6), (-0.4, 0.15, -0.44)[pose]) + pectoral_root
    parts.fin(p, pectoral, (250, 200, 70), pectoral_root, (200, 130, 20), rays=5, alpha=0.9,
              edge=(40, 100, 220), edge_width=1.0, line=line)

    parts.eye(p, (25, -5), 4.0, (236, 120, 30), ring=blue)
    parts.mouth(p, g.pts(36.2, 3.2, 33, 4.8, 31, 4.2), line, 0.8)


def seahorse(p, pose, jitter):
    """An upright red seahorse with yellow stripes, a yellow crest and a yellow
    back fin; its tail is curled in the first and third poses and stretched
    down in the middle one."""
    stretched = pose == 1
    back, flank, belly = (150, 16, 22), (214, 38, 34), (246, 110, 80)
    yellow, line = (250, 212, 40), (60, 6, 10)

    # The tail hangs from under the trunk, then curls forwards or reaches down.
    if stretched:
        spine = g.heading_curve((-4, 16), 1.72, [6.5] * 7,
                                [0, 0.05, 0.05, 0.0, -0.25, -0.55, -0.85])
    else:
        spine = g.heading_curve((-4, 16), 1.8, [6.5, 6.5, 6, 5.5, 5, 4.5, 4, 3.5, 3],
                                [0, 0.05, 0.1, -0.45, -0.6, -0.7, -0.8, -0.9, -1.0])
    spine = g.catmull_rom(spine, closed=False, samples=6)
    width_at = (0, 0.35, 1), (16, 10, 3.5)
    widths = np.interp(np.linspace(0, 1, len(spine)), *width_at)
    tail = g.ribbon(spine, widths)
    tail_region = p.fill(tail, parts.vertical_gradient([(20, flank), (60, back)]))
    p.darken_rim(tail_region, 1.5, 0.4)
    parts.bands_across(p, tail_region, spine, width_at, 11, yellow, 1.3, skip=2)
    parts.outline(p, tail, line, 0.7)

    dorsal = g.rotate(g.catmull_rom(g.pts(-13, -8, -23, -12, -27, -3, -25, 6, -13, 8), samples=6),
                      0.12 if stretched else 0.0, (-13, 0))
    parts.fin(p, dorsal, yellow, (-12, 0), (184, 116, 8), rays=7, line=line)

    trunk = g.catmull_rom(
        g.pts(-7, -38, -12, -30, -16, -18, -17, -5, -15, 7, -11, 16, -5, 22, 5, 21, 14, 13, 18, 2,
              16, -10, 11, -19, 5, -26, 3, -32), samples=8)
    body = parts.shaded_body(p, trunk, -38, 22, back, flank, belly,
                             highlight=((7, -12), 12, 0.3))
    for k, v in enumerate(range(-27, 22, 6)):
        tilt = 0.12 * k - 0.8  # the rings turn with the curve of the trunk
        ring = g.catmull_rom(g.pts(-20, v - 1 - tilt * 2, 0, v + 1.5, 20, v - 1 + tilt * 3),
                             closed=False, samples=6)
        p.stroke(ring, yellow, 1.5, alpha=0.9, clip=body)
    p.stroke(g.catmull_rom(g.pts(12, -18, 17, -4, 15, 10, 7, 19), closed=False, samples=6),
             (255, 150, 110), 1.2, alpha=0.5, clip=body)
    parts.outline(p, trunk, line, 0.8)

    head = g.catmull_rom(
        g.pts(-8, -41, -4, -49, 5, -49, 11, -44, 16, -42, 24, -42, 27, -39, 24, -36, 15, -35, 10,
              -31, 3, -29, -6, -32), samples=8)
    head_region = parts.shaded_body(p, head, -49, -29, back, flank, belly,
                                    highlight=((4, -45), 7, 0.35))
    p.stroke(g.pts(14, -42, 14, -35.5), yellow, 1.2, clip=head_region)
    p.stroke(g.pts(20, -42, 20, -35.5), yellow, 1.2, clip=head_region)
    parts.outline(p, head, line, 0.8)

    crest = g.pts(-6, -46, -5, -53, -2, -49, 0, -55, 2, -50, 5, -54, 5.5, -48)
    parts.fin(p, crest, yellow, (0, -47), line=line)
    gill_fin = g.catmull_rom(g.pts(-2, -33, -7, -35, -8, -30, -3, -29), samples=5)
    parts.fin(p, gill_fin, yellow, (-2, -31), line=line)

    parts.eye(p, (5, -41), 3.0, (252, 220, 70))
    parts.mouth(p, g.pts(27, -39, 25, -38.5), line, 0.7)


# Sheet sizes as the saver cuts them (saver/sprite_sheets.h), by kind.
SHEETS = [
    ((332, 136), barred_green),
    ((273, 116), curled_orange),
    ((532, 158), forked_silver),
    ((447, 201), angelfish),
    ((189, 235), seahorse),
]
