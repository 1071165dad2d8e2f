"""A supersampled canvas for one sprite cell, drawn in the fish's own frame.

Shapes are rasterised hard-edged at SUPERSAMPLE times the cell's resolution
and averaged down, so edges blend towards the background. A scale above 1
paints the same shapes on a finer grid (1.5 for 144 dpi, 2 for 192 dpi):
every length stays in 96-dpi pixels, so a line or a glow keeps its
thickness relative to the fish. The fish's frame
(u towards the head, v downwards) is mapped onto the cell by an origin and a
facing (+1 right, -1 left), so a left-facing cell is drawn, not flipped, and
light that comes from above-front stays above-front.
"""

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

BLUE = (0, 0, 255)
SUPERSAMPLE = 8


class Region:
    """The samples a shape covers, with the bounding box worth touching."""

    def __init__(self, mask, box):
        self.mask = mask
        self.box = box  # (y0, y1, x0, x1), half-open

    def slices(self):
        y0, y1, x0, x1 = self.box
        return slice(y0, y1), slice(x0, x1)

    def empty(self):
        y0, y1, x0, x1 = self.box
        return y0 >= y1 or x0 >= x1

    def __and__(self, other):
        y0, y1, x0, x1 = self.box
        b0, b1, a0, a1 = other.box
        box = (max(y0, b0), min(y1, b1), max(x0, a0), min(x1, a1))
        return Region(self.mask & other.mask, box)

    def __or__(self, other):
        y0, y1, x0, x1 = self.box
        b0, b1, a0, a1 = other.box
        box = (min(y0, b0), max(y1, b1), min(x0, a0), max(x1, a1))
        return Region(self.mask | other.mask, box)


class Extent:
    """The bounds of what has been drawn, in the fish's frame."""

    def __init__(self):
        self.lo = np.array([np.inf, np.inf])
        self.hi = np.array([-np.inf, -np.inf])

    def add(self, points, pad=0.0):
        self.lo = np.minimum(self.lo, points.min(axis=0) - pad)
        self.hi = np.maximum(self.hi, points.max(axis=0) + pad)

    def union(self, other):
        out = Extent()
        out.lo = np.minimum(self.lo, other.lo)
        out.hi = np.maximum(self.hi, other.hi)
        return out


def _rgb_field(color, u, v):
    if callable(color):
        return np.asarray(color(u, v), dtype=np.float32)
    return np.asarray(color, dtype=np.float32)


class Painter:

    def __init__(self, width, height, origin, facing, supersample=SUPERSAMPLE, scale=1):
        self.width, self.height = width, height  # output pixels
        self.s = supersample  # samples per output pixel
        self.k = supersample * scale  # samples per unit of the fish's frame
        self.origin = np.asarray(origin, dtype=float)
        self.facing = facing
        h, w = height * supersample, width * supersample
        self.rgb = np.empty((h, w, 3), np.float32)
        self.rgb[:] = BLUE
        self.cover = np.zeros((h, w), bool)
        centres_x = (np.arange(w) + 0.5) / self.k
        centres_y = (np.arange(h) + 0.5) / self.k
        self.u = (facing * (centres_x - self.origin[0]))[None, :]
        self.v = (centres_y - self.origin[1])[:, None]
        self.extents = {"fish": Extent(), "bubble": Extent()}

    # Mapping and rasterising.

    def _canvas(self, points):
        p = np.asarray(points, dtype=float)
        x = (self.origin[0] + self.facing * p[:, 0]) * self.k - 0.5
        y = (self.origin[1] + p[:, 1]) * self.k - 0.5
        return list(zip(x.tolist(), y.tolist()))

    def _region(self, draw_fn, points, pad):
        c = np.asarray(self._canvas(points))
        h, w = self.cover.shape
        x0 = int(max(0, np.floor(c[:, 0].min() - pad)))
        x1 = int(min(w, np.ceil(c[:, 0].max() + pad) + 1))
        y0 = int(max(0, np.floor(c[:, 1].min() - pad)))
        y1 = int(min(h, np.ceil(c[:, 1].max() + pad) + 1))
        mask = np.zeros((h, w), bool)
        if x0 < x1 and y0 < y1:
            img = Image.new("L", (x1 - x0, y1 - y0), 0)
            draw_fn(ImageDraw.Draw(img), [(x - x0, y - y0) for x, y in c])
            mask[y0:y1, x0:x1] = np.asarray(img) > 127
        return Region(mask, (y0, y1, x0, x1))

    def region(self, polygon, tag="fish"):
        polygon = np.asarray(polygon, dtype=float)
        if tag:
            self.extents[tag].add(polygon)
        return self._region(lambda d, c: d.polygon(c, fill=255), polygon, 1)

    def line_region(self, path, width, closed=False, tag="fish"):
        path = np.asarray(path, dtype=float)
        if closed:
            path = np.vstack([path, path[:1]])
        if tag:
            self.extents[tag].add(path, width / 2)
        px = max(1, int(round(width * self.k)))

        def draw(d, c):
            d.line(c, fill=255, width=px, joint="curve")
            if not closed:  # round caps
                r = px / 2
                for x, y in (c[0], c[-1]):
                    d.ellipse([x - r, y - r, x + r, y + r], fill=255)

        return self._region(draw, path, px)

    # Painting.

    def paint(self, region, color, alpha=1.0, clip=None):
        """Lays color over region; color and alpha may be functions of (u, v)."""
        if clip is not None:
            region = region & clip
        if region.empty():
            return region
        ys, xs = region.slices()
        u, v = self.u[:, xs], self.v[ys, :]
        m = region.mask[ys, xs].astype(np.float32)
        a = alpha(u, v) if callable(alpha) else alpha
        m = m * np.clip(np.asarray(a, dtype=np.float32), 0.0, 1.0)
        col = np.broadcast_to(_rgb_field(color, u, v), m.shape + (3,))
        sub = self.rgb[ys, xs]
        sub += (col - sub) * m[..., None]
        self.cover[ys, xs] |= region.mask[ys, xs]
        return region

    # A clipped shape lies within its clip, so only unclipped ones widen the
    # extent of the drawing.

    def fill(self, polygon, color, alpha=1.0, clip=None, outline=None, width=0.7, tag="fish"):
        region = self.region(polygon, tag if clip is None else None)
        self.paint(region, color, alpha, clip)
        if outline is not None:
            self.stroke(polygon, outline, width, closed=True, clip=clip, tag=tag)
        return region

    def stroke(self, path, color, width, alpha=1.0, clip=None, closed=False, tag="fish"):
        region = self.line_region(path, width, closed, tag if clip is None else None)
        return self.paint(region, color, alpha, clip)

    def darken_rim(self, region, radius, depth):
        """Darkens a shape towards its outline so that it looks rounded."""
        if region.empty():
            return
        y0, y1, x0, x1 = region.box
        pad = int(radius * self.k * 2) + 2
        h, w = self.cover.shape
        by0, by1, bx0, bx1 = max(0, y0 - pad), min(h, y1 + pad), max(0, x0 - pad), min(w, x1 + pad)
        m = region.mask[by0:by1, bx0:bx1]
        img = Image.fromarray(m.astype(np.uint8) * 255)
        soft = np.asarray(img.filter(ImageFilter.GaussianBlur(radius * self.k)), np.float32) / 255
        inner = np.clip((soft - 0.5) * 2, 0.0, 1.0)
        factor = 1.0 - depth * (1.0 - inner) ** 2
        sub = self.rgb[by0:by1, bx0:bx1]
        sub[m] *= factor[m][:, None]

    def finish(self):
        """The cell at its own resolution: colours and which pixels show fish."""
        s, h, w = self.s, self.height, self.width
        rgb = self.rgb.reshape(h, s, w, s, 3).mean(axis=(1, 3))
        cover = self.cover.reshape(h, s, w, s).any(axis=(1, 3))
        return np.clip(np.rint(rgb), 0, 255).astype(np.uint8), cover
