"""Procedural drawing for the game's pictures.

A Canvas is a picture of a given size in reference units, drawn at one definition's pixel size.
Shapes are signed-distance functions of unit coordinates (x right, y down from the top-left
corner, as the layout measures insets), so every edge is antialiased exactly and the same
drawing code serves every definition. Pixels are kept premultiplied in floats and written out
as straight-alpha 8-bit RGBA.
"""

import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

REFERENCE_WIDTH = 1620.0
DEFINITIONS = {"480P": 480, "720P": 720, "1080P": 1080}

FONT_DIR = "/usr/share/fonts/truetype/noto/"
FONT_BOLD = FONT_DIR + "NotoSans-SemiCondensedBold.ttf"
FONT_BLACK = FONT_DIR + "NotoSans-CondensedBlack.ttf"
FONT_CJK_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
FONT_CJK_BOLD_INDEX = 2  # the simplified Chinese face of the collection

SUPERSAMPLE = 4


def px(units, width):
    """Pixels a side of a picture of this many units at a definition of this width."""
    return max(1, int(math.floor(units * width / REFERENCE_WIDTH + 0.5)))


def rgba(spec, alpha=1.0):
    """'#RRGGBB' (or a tuple) and an opacity as a float RGBA tuple in 0..1."""
    if isinstance(spec, str):
        spec = spec.lstrip("#")
        r, g, b = (int(spec[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
        return (r, g, b, alpha)
    if len(spec) == 3:
        return (spec[0] / 255.0, spec[1] / 255.0, spec[2] / 255.0, alpha)
    return tuple(spec)


def mix(a, b, t):
    a, b = rgba(a), rgba(b)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def lighter(color, t):
    return mix(color, "#FFFFFF", t)


def darker(color, t):
    return mix(color, "#000000", t)


# ---- signed distances, in units (negative inside) ----

def sd_rrect(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0, (y1 - y0) / 2.0
    r = min(r, hx, hy)

    def f(X, Y):
        qx = np.abs(X - cx) - (hx - r)
        qy = np.abs(Y - cy) - (hy - r)
        outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
        inside = np.minimum(np.maximum(qx, qy), 0)
        return outside + inside - r
    return f


def sd_circle(cx, cy, r):
    return lambda X, Y: np.hypot(X - cx, Y - cy) - r


def sd_ellipse(cx, cy, rx, ry):
    # Exact only near the edge, which is all the antialiasing needs.
    def f(X, Y):
        return (np.hypot((X - cx) / rx, (Y - cy) / ry) - 1.0) * min(rx, ry)
    return f


def sd_segment(ax, ay, bx, by, half):
    dx, dy = bx - ax, by - ay
    length2 = max(dx * dx + dy * dy, 1e-9)

    def f(X, Y):
        t = np.clip(((X - ax) * dx + (Y - ay) * dy) / length2, 0.0, 1.0)
        return np.hypot(X - ax - t * dx, Y - ay - t * dy) - half
    return f


def sd_polyline(points, half):
    segments = [sd_segment(a[0], a[1], b[0], b[1], half) for a, b in zip(points, points[1:])]
    return union(*segments)


def sd_arc(cx, cy, r, half, start, end):
    """A stroke along a circle from angle start to end (degrees, clockwise on screen from +x)."""
    a0, a1 = math.radians(start), math.radians(end)
    mid, span = (a0 + a1) / 2.0, abs(a1 - a0) / 2.0

    def f(X, Y):
        ang = np.arctan2(Y - cy, X - cx)
        delta = np.abs((ang - mid + math.pi) % (2 * math.pi) - math.pi)
        ring = np.abs(np.hypot(X - cx, Y - cy) - r) - half
        ex = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (a0, a1)]
        caps = np.minimum(np.hypot(X - ex[0][0], Y - ex[0][1]), np.hypot(X - ex[1][0], Y - ex[1][1])) - half
        return np.where(delta <= span, ring, caps)
    return f


def union(*fs):
    def f(X, Y):
        d = fs[0](X, Y)
        for g in fs[1:]:
            d = np.minimum(d, g(X, Y))
        return d
    return f


def intersect(*fs):
    def f(X, Y):
        d = fs[0](X, Y)
        for g in fs[1:]:
            d = np.maximum(d, g(X, Y))
        return d
    return f


def subtract(a, b):
    return lambda X, Y: np.maximum(a(X, Y), -b(X, Y))


def ring(f, width):
    """The band of the given width just inside a shape's edge."""
    return lambda X, Y: np.maximum(f(X, Y), -f(X, Y) - width)


def shell(f, width):
    """The band of the given width centred on a shape's edge."""
    return lambda X, Y: np.abs(f(X, Y)) - width / 2.0


def grow(f, amount):
    return lambda X, Y: f(X, Y) - amount


def rotate_points(points, cx, cy, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def star_points(cx, cy, outer, inner, count=5, start=-90.0):
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(start + i * 180.0 / count)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sd_polygon(points):
    """Exact signed distance to a simple polygon (even-odd inside test)."""
    pts = [(float(x), float(y)) for x, y in points]

    def f(X, Y):
        d = None
        inside = np.zeros(X.shape, dtype=bool)
        n = len(pts)
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            l2 = max(ex * ex + ey * ey, 1e-12)
            wx, wy = X - ax, Y - ay
            t = np.clip((wx * ex + wy * ey) / l2, 0.0, 1.0)
            dist = np.hypot(wx - t * ex, wy - t * ey)
            d = dist if d is None else np.minimum(d, dist)
            crosses = ((ay > Y) != (by > Y)) & (X < (bx - ax) * (Y - ay) / np.where(by - ay == 0, 1e-12, by - ay) + ax)
            inside ^= crosses
        return np.where(inside, -d, d)
    return f


# ---- colour fields ----

def vgrad(c0, c1, y0, y1):
    c0, c1 = np.array(rgba(c0)), np.array(rgba(c1))

    def f(X, Y):
        t = np.clip((Y - y0) / max(y1 - y0, 1e-9), 0.0, 1.0)[..., None]
        return c0 + (c1 - c0) * t
    return f


def hgrad(c0, c1, x0, x1):
    c0, c1 = np.array(rgba(c0)), np.array(rgba(c1))

    def f(X, Y):
        t = np.clip((X - x0) / max(x1 - x0, 1e-9), 0.0, 1.0)[..., None]
        return c0 + (c1 - c0) * t
    return f


def rgrad(c0, c1, cx, cy, r, power=1.0):
    c0, c1 = np.array(rgba(c0)), np.array(rgba(c1))

    def f(X, Y):
        t = np.clip(np.hypot(X - cx, Y - cy) / max(r, 1e-9), 0.0, 1.0) ** power
        return c0 + (c1 - c0) * t[..., None]
    return f


class Canvas:
    def __init__(self, wu, hu, width, pixels=None):
        self.wu, self.hu = float(wu), float(hu)
        if pixels is None:
            pixels = (px(wu, width), px(hu, width))
        self.w, self.h = pixels
        self.sx, self.sy = self.w / self.wu, self.h / self.hu
        self.s = (self.sx + self.sy) / 2.0
        self.buf = np.zeros((self.h, self.w, 4), dtype=np.float64)

    # Unit coordinates of the pixel centres inside a box of units (the whole picture by default).
    def window(self, bbox=None, margin=2.0):
        if bbox is None:
            i0, j0, i1, j1 = 0, 0, self.w, self.h
        else:
            x0, y0, x1, y1 = bbox
            m = margin / self.s
            i0 = max(0, int(math.floor((x0 - m) * self.sx)))
            j0 = max(0, int(math.floor((y0 - m) * self.sy)))
            i1 = min(self.w, int(math.ceil((x1 + m) * self.sx)))
            j1 = min(self.h, int(math.ceil((y1 + m) * self.sy)))
        if i1 <= i0 or j1 <= j0:
            return None, None, None
        xs = (np.arange(i0, i1) + 0.5) / self.sx
        ys = (np.arange(j0, j1) + 0.5) / self.sy
        X, Y = np.meshgrid(xs, ys)
        return (slice(j0, j1), slice(i0, i1)), X, Y

    def coverage(self, d, soft=0.0):
        """Antialiased coverage of a distance field; soft widens the edge by that many units."""
        width = 1.0 + soft * self.s
        return np.clip(0.5 - d * self.s / width, 0.0, 1.0)

    def paint(self, sl, cov, color, X=None, Y=None):
        if callable(color):
            col = color(X, Y)
        else:
            col = np.array(rgba(color), dtype=np.float64)
        alpha = cov * (col[..., 3] if col.ndim == 3 else col[3])
        rgb = col[..., :3] if col.ndim == 3 else col[:3]
        target = self.buf[sl]
        keep = (1.0 - alpha)[..., None]
        target[..., :3] = rgb * alpha[..., None] + target[..., :3] * keep
        target[..., 3] = alpha + target[..., 3] * keep[..., 0]

    def fill(self, sdf, color, bbox=None, soft=0.0):
        sl, X, Y = self.window(bbox, margin=2.0 + soft * self.s)
        if sl is None:
            return
        self.paint(sl, self.coverage(sdf(X, Y), soft), color, X, Y)

    def fill_mask(self, mask, color, bbox=None):
        """Paints a full-size coverage array."""
        sl, X, Y = self.window(None)
        self.paint(sl, mask, color, X, Y)

    def mask_of(self, sdf, soft=0.0):
        sl, X, Y = self.window(None)
        return self.coverage(sdf(X, Y), soft)

    def glow(self, sdf, color, radius, strength=1.0):
        """A soft shadow or glow: the shape's coverage blurred by radius units."""
        mask = self.mask_of(sdf)
        img = Image.fromarray(np.uint8(np.round(mask * 255)), "L")
        img = img.filter(ImageFilter.GaussianBlur(max(radius * self.s, 0.5)))
        blurred = np.asarray(img, dtype=np.float64) / 255.0
        self.fill_mask(np.clip(blurred * strength, 0, 1), color)

    def text(self, string, font, cx, cy, height, color, max_width=None, outline=0.0, outline_color=None,
             index=0, squeeze=1.0, shadow=None, ref=None):
        """Centres a text on (cx, cy) with its ink box height units tall; wider than max_width it
        is narrowed horizontally. outline is in units around the glyphs. With ref, the height and
        the vertical centre are those of the reference text's ink (a capital), so a tail or a
        descender hangs below as in print."""
        ss = SUPERSAMPLE
        size = max(8, int(round(height * self.s * ss * 1.4)))
        face = ImageFont.truetype(font, size, index=index)
        stroke = int(round(outline * self.s * ss))
        left, top, right, bottom = face.getbbox(string, stroke_width=stroke)
        gw, gh = right - left, bottom - top
        ref_top, ref_h = top, gh
        if ref is not None:
            _, rt, _, rb = face.getbbox(ref, stroke_width=stroke)
            ref_top, ref_h = rt, rb - rt
        pad = 4 * ss
        fill_img = Image.new("L", (gw + 2 * pad, gh + 2 * pad), 0)
        ImageDraw.Draw(fill_img).text((pad - left, pad - top), string, font=face, fill=255,
                                      stroke_width=stroke, stroke_fill=255 if stroke else None)
        inner_img = None
        if stroke:
            inner_img = Image.new("L", fill_img.size, 0)
            ImageDraw.Draw(inner_img).text((pad - left, pad - top), string, font=face, fill=255)
        target_h = height * self.s
        scale_y = target_h / ref_h
        scale_x = scale_y * squeeze
        if max_width is not None and gw * scale_x > max_width * self.s:
            scale_x = max_width * self.s / gw
        out_w = max(1, int(round(fill_img.width * scale_x)))
        out_h = max(1, int(round(fill_img.height * scale_y)))
        ox = int(round(cx * self.sx - out_w / 2.0))
        # The reference box's centre sits on cy.
        ref_centre = (pad + (ref_top - top) + ref_h / 2.0) * scale_y
        oy = int(round(cy * self.sy - ref_centre))
        layers = []
        if stroke:
            layers.append((fill_img, outline_color))
            layers.append((inner_img, color))
        else:
            layers.append((fill_img, color))
        if shadow is not None:
            dx, dy, scol = shadow
            base = layers[0][0]
            self._paste_mask(base, out_w, out_h, ox + int(round(dx * self.s)), oy + int(round(dy * self.s)), scol)
        for img, col in layers:
            self._paste_mask(img, out_w, out_h, ox, oy, col)

    def _paste_mask(self, img, out_w, out_h, ox, oy, color):
        small = np.asarray(img.resize((out_w, out_h), Image.LANCZOS), dtype=np.float64) / 255.0
        small = np.clip(small, 0, 1)
        j0, i0 = max(0, oy), max(0, ox)
        j1, i1 = min(self.h, oy + out_h), min(self.w, ox + out_w)
        if j1 <= j0 or i1 <= i0:
            return
        cov = small[j0 - oy:j1 - oy, i0 - ox:i1 - ox]
        sl = (slice(j0, j1), slice(i0, i1))
        xs = (np.arange(i0, i1) + 0.5) / self.sx
        ys = (np.arange(j0, j1) + 0.5) / self.sy
        X, Y = np.meshgrid(xs, ys)
        self.paint(sl, cov, color, X, Y)

    def composite(self, other, x, y):
        """Draws another canvas (same definition) with its top-left at (x, y) units."""
        ox, oy = int(round(x * self.sx)), int(round(y * self.sy))
        j0, i0 = max(0, oy), max(0, ox)
        j1, i1 = min(self.h, oy + other.h), min(self.w, ox + other.w)
        if j1 <= j0 or i1 <= i0:
            return
        src = other.buf[j0 - oy:j1 - oy, i0 - ox:i1 - ox]
        dst = self.buf[j0:j1, i0:i1]
        keep = (1.0 - src[..., 3])[..., None]
        dst[...] = src + dst * keep

    def image(self):
        """Straight-alpha 8-bit RGBA."""
        a = np.clip(self.buf[..., 3], 0.0, 1.0)
        if a.min() >= 1.0:
            rgb = np.clip(self.buf[..., :3], 0.0, 1.0)
        else:
            safe = np.where(a > 0, a, 1.0)[..., None]
            rgb = np.clip(self.buf[..., :3] / safe, 0.0, 1.0)
        out = np.concatenate([rgb, a[..., None]], axis=2)
        return Image.fromarray(np.uint8(np.round(out * 255.0)), "RGBA")

    def opaque_image(self):
        a = np.clip(self.buf[..., 3], 0.0, 1.0)[..., None]
        rgb = np.clip(self.buf[..., :3] + (1.0 - a) * 0.0, 0.0, 1.0)
        return Image.fromarray(np.uint8(np.round(rgb * 255.0)), "RGB")


def save_png(image, path):
    # No time or text chunks: the same pixels give the same bytes.
    image.save(path, format="PNG", optimize=False, compress_level=9)


def save_webp(image, path, lossless=False):
    if lossless:
        image.save(path, format="WEBP", lossless=True, quality=100, method=4, exact=True)
    else:
        image.save(path, format="WEBP", quality=85, method=4)
