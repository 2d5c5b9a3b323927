"""The win skeleton's picture: light rays, a trophy, a ribbon and a star, each in its atlas
region. Shapes are drawn four times over size and scaled down, so edges are smooth at every
definition; the result is straight-alpha RGBA without time chunks."""
import math

import numpy as np
from PIL import Image, ImageDraw

OVERSAMPLE = 4
GOLD = (255, 210, 58)
GOLD_EDGE = (162, 80, 40)
GOLD_LIGHT = (255, 240, 170)
RIBBON = (216, 38, 46)
RIBBON_DARK = (150, 22, 30)


def _region(w, h, draw_fn):
    big = Image.new("RGBA", (w * OVERSAMPLE, h * OVERSAMPLE), (0, 0, 0, 0))
    draw_fn(big, w * OVERSAMPLE, h * OVERSAMPLE)
    return big.resize((w, h), Image.LANCZOS)


def _rays(img, w, h):
    # Twelve soft rays fading out from the centre: a twelfth of a turn leaves the look unchanged.
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    dx = (xx - w / 2) / (w / 2)
    dy = (yy - h / 2) / (h / 2)
    radius = np.sqrt(dx * dx + dy * dy)
    angle = np.arctan2(dy, dx)
    ray = np.clip(np.cos(angle * 12) * 1.6 - 0.4, 0, 1) ** 1.5
    fade = np.clip(1 - radius, 0, 1) ** 1.2
    core = np.clip(1 - radius * 2.2, 0, 1) ** 2
    alpha = np.clip(ray * fade * 0.75 + core * 0.6, 0, 1)
    pixels = np.zeros((h, w, 4), np.float32)
    pixels[..., 0] = 255
    pixels[..., 1] = 226 + 29 * core
    pixels[..., 2] = 120 + 135 * core
    pixels[..., 3] = alpha * 255
    img.paste(Image.fromarray(pixels.astype(np.uint8), "RGBA"))


def _trophy(img, w, h):
    d = ImageDraw.Draw(img)
    s = lambda fx, fy: (fx * w, fy * h)
    edge = max(2, int(w * 0.02))
    # Handles behind the cup.
    for side in (-1, 1):
        cx = 0.5 + side * 0.33
        d.ellipse([s(cx - 0.13, 0.14), s(cx + 0.13, 0.46)], outline=GOLD_EDGE, width=int(w * 0.06))
        d.ellipse([s(cx - 0.11, 0.16), s(cx + 0.11, 0.44)], outline=GOLD, width=int(w * 0.035))
    cup = [s(0.2, 0.08), s(0.8, 0.08), s(0.76, 0.36), s(0.64, 0.56), s(0.56, 0.62), s(0.44, 0.62),
           s(0.36, 0.56), s(0.24, 0.36)]
    d.polygon(cup, fill=GOLD, outline=GOLD_EDGE, width=edge)
    d.polygon([s(0.3, 0.12), s(0.4, 0.12), s(0.36, 0.46), s(0.31, 0.34)], fill=GOLD_LIGHT)
    d.rectangle([s(0.45, 0.62), s(0.55, 0.76)], fill=GOLD, outline=GOLD_EDGE, width=edge)
    d.polygon([s(0.32, 0.76), s(0.68, 0.76), s(0.74, 0.86), s(0.26, 0.86)], fill=GOLD, outline=GOLD_EDGE, width=edge)
    d.rectangle([s(0.22, 0.86), s(0.78, 0.97)], fill=GOLD_EDGE)
    _star_shape(d, 0.5 * w, 0.3 * h, 0.12 * w, (255, 255, 255))


def _ribbon(img, w, h):
    d = ImageDraw.Draw(img)
    s = lambda fx, fy: (fx * w, fy * h)
    # The tails hang behind the band, each cut with a notch on its outer end.
    d.polygon([s(0.0, 0.3), s(0.16, 0.3), s(0.16, 1.0), s(0.0, 1.0), s(0.06, 0.65)], fill=RIBBON_DARK)
    d.polygon([s(0.84, 0.3), s(1.0, 0.3), s(0.94, 0.65), s(1.0, 1.0), s(0.84, 1.0)], fill=RIBBON_DARK)
    d.polygon([s(0.1, 0.0), s(0.9, 0.0), s(0.9, 0.78), s(0.1, 0.78)], fill=RIBBON)
    d.rectangle([s(0.1, 0.06), s(0.9, 0.14)], fill=(242, 96, 78))
    d.rectangle([s(0.1, 0.7), s(0.9, 0.78)], fill=RIBBON_DARK)


def _star_shape(d, cx, cy, radius, fill, outline=None, width=0):
    points = []
    for i in range(10):
        r = radius if i % 2 == 0 else radius * 0.45
        a = -math.pi / 2 + i * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d.polygon(points, fill=fill, outline=outline, width=width)


def _star(img, w, h):
    d = ImageDraw.Draw(img)
    _star_shape(d, w / 2, h * 0.53, w * 0.47, GOLD, GOLD_EDGE, max(2, int(w * 0.04)))
    _star_shape(d, w / 2, h * 0.53, w * 0.2, GOLD_LIGHT)


PAINTERS = {"rays": _rays, "trophy": _trophy, "ribbon": _ribbon, "star": _star}


def draw(placed, size, scale):
    picture = Image.new("RGBA", size, (0, 0, 0, 0))
    for name, (x, y, w, h) in sorted(placed.items()):
        picture.paste(_region(w, h, PAINTERS[name]), (x, y))
    return picture
