"""A square picture painted from shapes over transparency.

Each sample holds a colour and an opacity; finish() averages the samples of
each pixel into straight RGBA. With one sample per pixel and only opaque
paint nothing is blended, which is what a 16-colour icon needs; with more
samples, edges come out smooth for the true-colour images, which may also
shade (blend) and glaze (paint see-through).

Masks are boolean arrays at sample resolution. The mask helpers (grow,
shrink, edge, facing) take distances in drawing units, so the same drawing
code makes a 1-pixel outline at one sample per pixel or at eight.
"""

import numpy as np


class Canvas:

    def __init__(self, size, supersample=1, units=None):
        """units: how wide the picture is in the drawing's own coordinates
        (its pixel size unless given), so one drawing serves several sizes."""
        self.size = size
        self.ss = supersample
        self.units = size if units is None else units
        n = size * supersample
        centres = (np.arange(n) + 0.5) / supersample * (self.units / size)
        self.x, self.y = np.meshgrid(centres, centres)
        self.rgb = np.zeros((n, n, 3), np.float64)
        self.alpha = np.zeros((n, n), np.float64)

    def mask(self, shape):
        return shape(self.x, self.y) if callable(shape) else shape

    def _field(self, value, m, channels):
        """value (a constant or a function of x, y) at the samples of m."""
        if callable(value):
            v = np.asarray(value(self.x, self.y), np.float64)
            v = np.moveaxis(v, 0, -1) if channels == 3 else v
            return np.broadcast_to(v, self.x.shape + ((3,) if channels == 3 else ()))[m]
        return np.asarray(value, np.float64)

    def paint(self, where, colour):
        """Opaque paint; colour is an RGB triple or a function of (x, y)
        giving the three channel arrays. Returns the painted mask."""
        m = self.mask(where)
        self.rgb[m] = self._field(colour, m, 3)
        self.alpha[m] = 1.0
        return m

    def shade(self, where, colour, amount):
        """Moves what is painted in where towards colour by amount (0 to 1,
        or a function of x, y), keeping its opacity."""
        m = self.mask(where)
        k = self._field(amount, m, 1)[..., None]
        self.rgb[m] = self.rgb[m] * (1 - k) + np.asarray(colour, np.float64) * k

    def glaze(self, where, colour, opacity):
        """See-through paint laid over what is there."""
        m = self.mask(where)
        a0, a = self.alpha[m], opacity
        out = a + a0 * (1 - a)
        mixed = (np.asarray(colour, np.float64) * a + self.rgb[m] * (a0 * (1 - a))[..., None])
        self.rgb[m] = mixed / np.maximum(out, 1e-12)[..., None]
        self.alpha[m] = out

    def finish(self):
        """The picture as straight-alpha RGBA, uint8, size x size."""
        s, n = self.ss, self.size
        alpha = self.alpha.reshape(n, s, n, s).sum(axis=(1, 3))
        premul = (self.rgb * self.alpha[..., None]).reshape(n, s, n, s, 3).sum(axis=(1, 3))
        rgb = premul / np.maximum(alpha, 1e-12)[..., None]
        out = np.zeros((n, n, 4), np.uint8)
        out[..., :3] = np.rint(np.clip(rgb, 0, 255)).astype(np.uint8)
        out[..., 3] = np.rint(alpha / (s * s) * 255).astype(np.uint8)
        out[out[..., 3] == 0] = 0
        return out

    # Mask helpers ---------------------------------------------------------------

    def _samples(self, distance):
        """A distance in drawing units as a number of samples."""
        return distance * self.ss * self.size / self.units

    def _offsets(self, distance):
        r = self._samples(distance)
        k = int(np.ceil(r))
        return [(dx, dy) for dy in range(-k, k + 1) for dx in range(-k, k + 1)
                if dx * dx + dy * dy <= r * r + 1e-9]

    def shifted(self, m, dx, dy):
        """m moved by (dx, dy) samples; what moves in from outside is empty."""
        out = np.zeros_like(m)
        h, w = m.shape
        ys, yd = (slice(0, h - dy), slice(dy, h)) if dy >= 0 else (slice(-dy, h), slice(0, h + dy))
        xs, xd = (slice(0, w - dx), slice(dx, w)) if dx >= 0 else (slice(-dx, w), slice(0, w + dx))
        out[yd, xd] = m[ys, xs]
        return out

    def grow(self, where, distance=1.0):
        """Dilation by a disc: at one sample per pixel and distance 1 the four
        direct neighbours, which keeps outlines one pixel thin."""
        m = self.mask(where)
        out = m.copy()
        for dx, dy in self._offsets(distance):
            out |= self.shifted(m, dx, dy)
        return out

    def shrink(self, where, distance=1.0):
        return ~self.grow(~self.mask(where), distance)

    def edge(self, where, width=1.0):
        """The band of the shape within width of its boundary."""
        m = self.mask(where)
        return m & ~self.shrink(m, width)

    def facing(self, where, dx, dy, depth=1.0):
        """The part of the shape within depth of its boundary on the side that
        faces (dx, dy): where light falls or shadow gathers."""
        m = self.mask(where)
        k = max(1, int(round(self._samples(depth))))
        norm = float(np.hypot(dx, dy))
        ox, oy = int(round(-dx / norm * k)), int(round(-dy / norm * k))
        return m & ~self.shifted(m, ox, oy)
