"""The effects' pictures for one definition: the five effect sheets (a property list and its PNG
texture each) and the loose particle and bone pictures. Every picture is a smooth field in the
picture's own -1..1 square (glows, rings, rays, stars), so it needs no outline work and looks the
same at every definition. Straight alpha, no time chunks.

    effect_art.py DEFINITION OUTPUT_ROOT
"""
import math
import os
import sys

import numpy as np
from PIL import Image

import data_plist

DEFINITION_WIDTHS = {"480P": 480, "720P": 720, "1080P": 1080}
GAP = 2  # px between frames; each frame's edge pixels are repeated once into the gap


def px(units, width):
    return max(1, int(math.floor(units * width / 1620.0 + 0.5)))


def field(w, h):
    """Coordinates over the picture: x right, y up, both -1..1 at the edges (pixel centres)."""
    x = (np.arange(w, dtype=np.float64) + 0.5) / w * 2 - 1
    y = 1 - (np.arange(h, dtype=np.float64) + 0.5) / h * 2
    return np.meshgrid(x, y)


def picture(rgb, alpha):
    """rgb: a colour or an (h, w, 3) array in 0..1; alpha: (h, w) in 0..1."""
    alpha = np.clip(alpha, 0, 1)
    h, w = alpha.shape
    colour = np.broadcast_to(np.asarray(rgb, dtype=np.float64), (h, w, 3))
    pixels = np.dstack([np.clip(colour, 0, 1), alpha])
    return Image.fromarray(np.round(pixels * 255).astype(np.uint8), "RGBA")


def hex_colour(spec):
    spec = spec.lstrip("#")
    return tuple(int(spec[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def smooth(edge0, edge1, v):
    t = np.clip((v - edge0) / (edge1 - edge0), 0, 1)
    return t * t * (3 - 2 * t)


def soft_glow(w, h, colour, falloff=2.2):
    x, y = field(w, h)
    r = np.sqrt(x * x + y * y)
    return picture(hex_colour(colour), np.clip(1 - r, 0, 1) ** falloff)


def ring(w, h, colour, radius, width, runes=0):
    x, y = field(w, h)
    r = np.sqrt(x * x + y * y)
    band = np.exp(-((r - radius) / width) ** 2)
    glow = 0.35 * np.exp(-((r - radius) / (width * 3)) ** 2)
    alpha = band + glow
    if runes:
        # Short marks around the band, every 2pi/runes, like letters on a seal.
        a = np.arctan2(y, x)
        marks = smooth(0.55, 0.9, np.cos(a * runes)) * np.exp(-((r - radius * 0.86) / (width * 0.9)) ** 2)
        alpha = alpha + marks
    white = np.clip(band * 0.6, 0, 1)[..., None]
    rgb = np.asarray(hex_colour(colour)) * (1 - white) + white
    return picture(rgb, alpha)


def rays(w, h, colour, count, sharpness=3.0):
    x, y = field(w, h)
    r = np.sqrt(x * x + y * y)
    a = np.arctan2(y, x)
    ray = np.clip(np.cos(a * count), 0, 1) ** sharpness
    fade = np.clip(1 - r, 0, 1)
    core = np.clip(1 - r * 2.5, 0, 1) ** 2
    alpha = ray * fade ** 1.3 * 0.85 + core * 0.7
    white = core[..., None]
    rgb = np.asarray(hex_colour(colour)) * (1 - white) + white
    return picture(rgb, alpha)


def star(w, h, colour, points=5, inner=0.45, glow=0.0, edge="#A25028"):
    x, y = field(w, h)
    r = np.sqrt(x * x + y * y)
    a = np.arctan2(y, x) - math.pi / 2
    # The star's outline radius at each angle: straight edges between tips and notches.
    sector = 2 * math.pi / points
    t = np.abs(((a % sector) / sector) * 2 - 1)  # 1 at a tip, 0 at a notch
    outline = inner + (0.92 - inner) * t ** 1.6
    body = smooth(0.02, -0.02, r - outline)
    border = smooth(0.02, -0.02, r - outline) - smooth(0.02, -0.02, r - (outline - 0.09))
    base = np.asarray(hex_colour(colour))
    rgb = base * (1 - border[..., None]) + np.asarray(hex_colour(edge)) * border[..., None]
    centre = np.clip(1 - r * 2.2, 0, 1)[..., None]
    rgb = rgb * (1 - centre * 0.6) + centre * 0.6
    halo = glow * np.clip(1 - r, 0, 1) ** 2
    return picture(rgb, np.maximum(body, halo))


def sparkle(w, h, colour):
    """A four-pointed twinkle with a soft core."""
    x, y = field(w, h)
    r = np.sqrt(x * x + y * y)
    cross = np.exp(-np.abs(x) * 14) * np.clip(1 - np.abs(y), 0, 1) + np.exp(-np.abs(y) * 14) * np.clip(1 - np.abs(x), 0, 1)
    core = np.clip(1 - r * 1.8, 0, 1) ** 1.5
    alpha = np.clip(cross * 0.9 + core, 0, 1)
    white = np.clip(core * 1.2, 0, 1)[..., None]
    rgb = np.asarray(hex_colour(colour)) * (1 - white) + white
    return picture(rgb, alpha)


def burst(w, h, colour, spikes):
    x, y = field(w, h)
    r = np.sqrt(x * x + y * y)
    a = np.arctan2(y, x)
    spike = (0.5 + 0.5 * np.cos(a * spikes)) ** 4
    reach = 0.35 + 0.6 * spike
    alpha = np.clip(1 - r / reach, 0, 1) ** 1.4 + 0.5 * np.clip(1 - r, 0, 1) ** 3
    white = np.clip(1 - r * 2, 0, 1)[..., None]
    rgb = np.asarray(hex_colour(colour)) * (1 - white) + white
    return picture(rgb, alpha)


def card_glow(w, h, card_w, card_h, colour):
    """A glow hugging a card's rounded outline, strongest at the edge and fading both ways."""
    x, y = field(w, h)
    # Distance to the card's rounded rectangle, in half-picture units.
    hx, hy = card_w / w, card_h / h
    rad = 0.1
    qx = np.abs(x) - (hx - rad)
    qy = (np.abs(y) - (hy - rad)) * (h / w)
    outside = np.sqrt(np.maximum(qx, 0) ** 2 + np.maximum(qy, 0) ** 2) + np.minimum(np.maximum(qx, qy), 0) - rad
    alpha = np.exp(-np.abs(outside) / 0.1) * np.where(outside > 0, 1.0, 0.55)
    return picture(hex_colour(colour), alpha)


def card_flash(w, h):
    x, y = field(w, h)
    rad = 16.0 / 113.0
    qx = np.abs(x) - (1 - rad)
    qy = (np.abs(y) - (1 - rad * w / h)) * (h / w)
    d = np.sqrt(np.maximum(qx, 0) ** 2 + np.maximum(qy, 0) ** 2) + np.minimum(np.maximum(qx, qy), 0) - rad
    alpha = smooth(0.02, -0.02, d)
    return picture((1, 1, 1), alpha)


def confetti(w, h):
    """A strip of paper bits in several colours: the particles carry no colour of their own."""
    colours = ["#FFD23A", "#D8262E", "#3E8FD0", "#62BE30", "#FFA236", "#B05CE0"]
    x, y = field(w, h)
    rgb = np.zeros((h, w, 3))
    alpha = np.zeros((h, w))
    for i, c in enumerate(colours):
        cx = -1 + (i + 0.5) * 2 / len(colours)
        tilt = 0.25 if i % 2 else -0.25
        u = (x - cx) + tilt * y
        inside = smooth(0.03, -0.03, np.abs(u) - 0.11) * smooth(0.05, -0.05, np.abs(y) - 0.85)
        rgb += inside[..., None] * np.asarray(hex_colour(c))
        alpha = np.maximum(alpha, inside)
    return picture(np.where(alpha[..., None] > 0, rgb / np.maximum(alpha[..., None], 1e-6), 1), alpha)


GAME = "GameLayer/Animations"
MAP = "Animation"

# (folder, effect, [(frame, width units, height units, painter)])
SHEETS = (
    (GAME, "CollectCardEffect", (
        ("glow.png", 300, 420, lambda w, h: card_glow(w, h, w * 226 / 300, h * 338 / 420, "#FFD23A")),
        ("flash.png", 226, 338, card_flash))),
    (GAME, "MagicEffect", (
        ("ring.png", 400, 400, lambda w, h: ring(w, h, "#9B4DFF", 0.78, 0.05, runes=12)),
        ("burst.png", 500, 500, lambda w, h: burst(w, h, "#E7D3FF", 16)))),
    (MAP, "LevelpointEffect", (
        ("glow.png", 300, 300, lambda w, h: soft_glow(w, h, "#FFE9A8")),
        ("ring.png", 360, 360, lambda w, h: ring(w, h, "#FFF3C4", 0.8, 0.045)))),
    (MAP, "MapAwardEffect", (
        ("rays.png", 520, 520, lambda w, h: rays(w, h, "#FFD23A", 12)),
        ("burst.png", 420, 420, lambda w, h: star(w, h, "#FFE36E", points=8, inner=0.35, glow=0.5)))),
    (MAP, "ShopVideoRewardEffect", (
        ("rays.png", 900, 900, lambda w, h: rays(w, h, "#FFE28A", 8, 2.0)),
        ("glow.png", 600, 600, lambda w, h: soft_glow(w, h, "#FFF1C2", 1.8)))),
)

LOOSE = (
    (GAME, "CollectCardEffect", "CollectCardEffect_Lizi1.png", 64, 64, lambda w, h: sparkle(w, h, "#FFD23A")),
    (GAME, "MagicEffect", "MagicEffect_Lizi1.png", 64, 64, lambda w, h: star(w, h, "#C58BFF", edge="#6B2DB5", glow=0.4)),
    (GAME, "WinEffect", "WinEffect_Lizi1.png", 48, 32, confetti),
    (MAP, "LevelpointEffect", "LevelpointEffect_Lizi1.png", 72, 72, lambda w, h: sparkle(w, h, "#FFF0A0")),
    (MAP, "LevelpointEffect", "LevelpointEffect_Lizi2.png", 56, 56, lambda w, h: star(w, h, "#FFE36E", glow=0.3)),
    (MAP, "MapAwardEffect", "MapAwardEffect_Lizi2.png", 64, 64, lambda w, h: star(w, h, "#FFD23A", glow=0.3)),
)


def save_png(image, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    image.save(tmp, format="PNG", optimize=False)
    os.replace(tmp, path)


def pack_sheet(images):
    """Frames side by side in one row, GAP apart; answers the texture and each frame's rect."""
    width = sum(im.width for _, im in images) + GAP * (len(images) + 1)
    height = max(im.height for _, im in images) + 2 * GAP
    texture = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    rects = {}
    x = GAP
    for name, im in images:
        y = GAP
        # The edge pixels repeated once outward, so filtering at the frame's border never
        # reads its neighbour's transparent gap.
        padded = im.crop((-1, -1, im.width + 1, im.height + 1))
        arr = np.asarray(padded).copy()
        src = np.asarray(im)
        arr[1:-1, 1:-1] = src
        arr[0, 1:-1] = src[0]
        arr[-1, 1:-1] = src[-1]
        arr[1:-1, 0] = src[:, 0]
        arr[1:-1, -1] = src[:, -1]
        arr[0, 0], arr[0, -1], arr[-1, 0], arr[-1, -1] = src[0, 0], src[0, -1], src[-1, 0], src[-1, -1]
        texture.paste(Image.fromarray(arr, "RGBA"), (x - 1, y - 1))
        rects[name] = (x, y, im.width, im.height)
        x += im.width + GAP
    return texture, rects


def main():
    definition, root = sys.argv[1], sys.argv[2]
    width = DEFINITION_WIDTHS[definition]
    base = os.path.join(root, definition)
    for folder, effect, frames in SHEETS:
        images = [(f"{effect}/{name}", paint(px(w, width), px(h, width))) for name, w, h, paint in frames]
        texture, rects = pack_sheet(images)
        sheet = f"{folder}/{effect}/{effect}0"
        save_png(texture, os.path.join(base, sheet + ".png"))
        data_plist.write(os.path.join(base, sheet + ".plist"), {
            "frames": {name: {"frame": f"{{{{{x},{y}}},{{{w},{h}}}}}", "offset": "{0,0}", "rotated": False,
                              "sourceSize": f"{{{w},{h}}}"} for name, (x, y, w, h) in rects.items()},
            "metadata": {"format": 2, "textureFileName": f"{effect}0.png",
                         "size": f"{{{texture.width},{texture.height}}}"},
        })
    for folder, effect, name, w, h, paint in LOOSE:
        save_png(paint(px(w, width), px(h, width)), os.path.join(base, folder, effect, effect, name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
