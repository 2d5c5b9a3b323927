"""The loose pictures: screen backgrounds and lights, the hall's bars and title plate, the effect
pictures and the effect sheets' textures at one definition, or the logo and the edit-box ground
of the root.

    art_pictures.py DEFINITION RESOURCES_DIR     every [definition] picture under RESOURCES_DIR/DEFINITION
    art_pictures.py root RESOURCES_DIR           Logo/Logo.png and editBg.png
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402
from PIL import Image  # noqa: E402

from art_canvas import (DEFINITIONS, FONT_BLACK, FONT_BOLD, Canvas, darker, lighter, mix, rgba, ring, rgrad,  # noqa: E402
                        save_png, save_webp, sd_circle, sd_polygon, sd_rrect, shell, star_points, union, vgrad)
import art_frames  # noqa: E402
import art_motifs as m  # noqa: E402
import art_sheet  # noqa: E402


def noise(shape, seed, amount):
    """Fine grain from a fixed seed: the same pixels on every run."""
    rng = np.random.default_rng(seed)
    return (rng.random(shape) - 0.5) * amount


def blotches(h, w, seed, cell):
    """Smooth value noise on a coarse grid, upsampled: soft blotches of about cell pixels."""
    rng = np.random.default_rng(seed)
    gh, gw = h // cell + 2, w // cell + 2
    grid = Image.fromarray(np.uint8(rng.random((gh, gw)) * 255), "L")
    big = grid.resize((gw * cell, gh * cell), Image.BICUBIC)
    return np.asarray(big, dtype=np.float64)[:h, :w] / 255.0 - 0.5


def felt(c):
    h, w = c.h, c.w
    base = np.array(rgba("#2E8B47")[:3])
    ys, xs = np.mgrid[0:h, 0:w]
    # a soft vignette towards the corners
    d = np.hypot((xs - w / 2) / (w * 0.75), (ys - h / 2) / (h * 0.72))
    shade = 1.0 - 0.42 * np.clip(d, 0, 1) ** 2.2
    grain = noise((h, w), 1, 0.07) + blotches(h, w, 2, max(8, w // 40)) * 0.05
    rgb = base[None, None, :] * shade[..., None] * (1.0 + grain[..., None])
    c.buf[..., :3] = np.clip(rgb, 0, 1)
    c.buf[..., 3] = 1.0


def win_background(c):
    cx, cy = c.wu / 2, 560
    c.fill(sd_rrect(-10, -10, c.wu + 10, c.hu + 10, 0), vgrad("#123E74", "#081B38", 0, c.hu))
    c.fill(sd_rrect(-10, -10, c.wu + 10, c.hu + 10, 0), rgrad(rgba("#7FC8FF", 0.75), rgba("#3A8EDC", 0.0), cx, cy, 1100,
                                                              0.7))
    # broad soft rays round the light
    h, w = c.h, c.w
    ys, xs = np.mgrid[0:h, 0:w]
    ang = np.arctan2(ys / c.sy - cy, xs / c.sx - cx)
    dist = np.hypot(ys / c.sy - cy, xs / c.sx - cx)
    rays = (0.5 + 0.5 * np.cos(ang * 14)) ** 3 * np.clip(1 - dist / 1500, 0, 1) * 0.16
    c.paint((slice(0, h), slice(0, w)), rays, rgba("#BFE6FF", 1.0))


def lose_band(c):
    c.fill(sd_rrect(-5, 0, c.wu + 5, c.hu, 0), rgba("#0C1B2B", 0.8))
    for y0 in (0, c.hu - 8):
        c.fill(sd_rrect(-5, y0, c.wu + 5, y0 + 8, 0), rgba("#6FA6D6", 0.7))
    c.fill(sd_rrect(-5, 14, c.wu + 5, 17, 0), rgba("#6FA6D6", 0.25))
    c.fill(sd_rrect(-5, c.hu - 17, c.wu + 5, c.hu - 14, 0), rgba("#6FA6D6", 0.25))


def lose_panel(c):
    c.fill(sd_rrect(-5, 0, c.wu + 5, c.hu, 0), vgrad(rgba("#163A63", 0.92), rgba("#0C1B2B", 0.9), 0, c.hu))
    c.fill(sd_rrect(-5, 0, c.wu + 5, 10, 0), rgba("#8CC4F0", 0.9))
    c.fill(sd_rrect(-5, 16, c.wu + 5, 20, 0), rgba("#8CC4F0", 0.3))
    c.fill(sd_rrect(-5, c.hu - 6, c.wu + 5, c.hu, 0), rgba("#3E6C98", 0.8))


def soft_light(rays):
    def draw(c):
        cx, cy, r = c.wu / 2, c.hu / 2, c.wu / 2
        c.fill(sd_circle(cx, cy, r), rgrad(rgba("#FFF6B0", 0.95), rgba("#FFD23A", 0.0), cx, cy, r, 0.75))
        if rays:
            h, w = c.h, c.w
            ys, xs = np.mgrid[0:h, 0:w]
            ang = np.arctan2(ys / c.sy - cy, xs / c.sx - cx)
            dist = np.hypot(ys / c.sy - cy, xs / c.sx - cx) / r
            a = (0.5 + 0.5 * np.cos(ang * 12)) ** 4 * np.clip(1 - dist, 0, 1) ** 1.3 * 0.7
            c.paint((slice(0, h), slice(0, w)), a, rgba("#FFF2A0", 1.0))
    return draw


def wooden_bar(c):
    """The hall's bottom bar. Only the strip from 40 to 1040 across and 160 to 260 down is
    stretched, so everything there is constant along its stretch; the carved top edge and the
    studs sit in the kept parts."""
    w, hu = c.wu, c.hu
    h, wp = c.h, c.w
    ys = (np.arange(h) + 0.5) / c.sy
    # wood: horizontal grain that varies only downwards
    base = np.array(rgba("#9A5B2E")[:3])
    grain = (np.sin(ys * 0.21) * 0.05 + np.sin(ys * 0.057 + 1.3) * 0.06 + np.sin(ys * 0.9) * 0.02)
    rows = base[None, :] * (1 + grain[:, None])
    c.buf[..., :3] = np.clip(rows[:, None, :], 0, 1) * np.ones((1, wp, 1))
    c.buf[..., 3] = 1.0
    c.buf[..., 3][ys < 40, :] = 0.0
    c.buf[..., :3][ys < 40, :] = 0.0
    # carved upper edge: a rounded lip, a dark groove and a gold trim, all running along
    c.fill(sd_rrect(-10, 40, w + 10, 96, 0), vgrad("#C98A4E", "#8A4F24", 40, 96))
    c.fill(sd_rrect(-10, 40, w + 10, 47, 0), rgba("#F0C48A", 1.0))
    c.fill(sd_rrect(-10, 96, w + 10, 108, 0), rgba("#4A2810", 1.0))
    c.fill(sd_rrect(-10, 112, w + 10, 124, 0), vgrad("#FFE38A", "#C9962A", 112, 124))
    c.fill(sd_rrect(-10, 132, w + 10, 140, 0), rgba("#5A3214", 0.6))
    # studs on the kept right part and the left margin
    for x in [20] + list(range(1090, int(w), 95)):
        for y in (74,):
            c.fill(sd_circle(x, y, 11), rgba("#5A3214", 1.0))
            c.fill(sd_circle(x - 1, y - 1, 8), vgrad("#FFE9A8", "#C9962A", y - 8, y + 8))
    c.fill(sd_rrect(-10, hu - 6, w + 10, hu, 0), rgba("#3A1E0A", 0.9))


def title_plate(c):
    w, h = c.wu, c.hu
    for side in (0, 1):
        pts = ([(0, 70), (140, 70), (140, 240), (0, 240), (60, 155)] if side == 0 else
               [(w, 70), (w - 140, 70), (w - 140, 240), (w, 240), (w - 60, 155)])
        c.fill(sd_polygon(pts), "#9C2A48")
    band = sd_rrect(90, 20, w - 90, 215, 36)
    c.fill(band, vgrad("#FF7FA3", "#D23C66", 20, 215))
    c.fill(ring(band, 6), "#A8284E")
    c.fill(sd_rrect(120, 34, w - 120, 90, 24), rgba("#FFFFFF", 0.25))


def effect_picture(kind):
    def draw(c):
        cx, cy, r = c.wu / 2, c.hu / 2, min(c.wu, c.hu) / 2
        if kind == "spark":
            c.fill(sd_circle(cx, cy, r), rgrad(rgba("#FFF3B0", 1.0), rgba("#FFB81A", 0.0), cx, cy, r, 0.6))
            c.fill(sd_polygon(star_points(cx, cy, r * 0.95, r * 0.18, 4)), rgba("#FFFBE0", 1.0))
        elif kind == "violet_star":
            c.fill(sd_circle(cx, cy, r), rgrad(rgba("#E3C4FF", 0.8), rgba("#9B4DFF", 0.0), cx, cy, r, 0.7))
            c.fill(sd_polygon(star_points(cx, cy, r * 0.9, r * 0.38)), rgba("#D9B3FF", 1.0))
            c.fill(sd_polygon(star_points(cx, cy, r * 0.5, r * 0.2)), rgba("#FFFFFF", 1.0))
        elif kind == "confetti":
            colours = ["#F2604E", "#FFD23A", "#62BE30", "#3E8FD0", "#B57BFF", "#FF8AC8"]
            for k, colour in enumerate(colours):
                x = 4 + k * (c.wu - 8) / len(colours)
                c.fill(sd_rrect(x, 4 + (k % 2) * 4, x + (c.wu - 8) / len(colours) - 2, c.hu - 8 + (k % 2) * 4, 2),
                       colour)
        elif kind == "sparkle":
            c.fill(sd_circle(cx, cy, r), rgrad(rgba("#FFFFFF", 0.9), rgba("#FFE27A", 0.0), cx, cy, r, 0.55))
            c.fill(sd_polygon(star_points(cx, cy, r, r * 0.12, 4)), rgba("#FFFFFF", 1.0))
            c.fill(sd_polygon(star_points(cx, cy, r * 0.55, r * 0.1, 4, -45)), rgba("#FFF6C8", 0.9))
        else:  # a plain star
            c.fill(sd_polygon(star_points(cx, cy + r * 0.06, r * 0.95, r * 0.42)), m.GOLD_EDGE)
            c.fill(sd_polygon(star_points(cx, cy + r * 0.02, r * 0.82, r * 0.36)), vgrad("#FFF1A0", m.GOLD, 0, c.hu))
    return draw


def glow(colour, inner=0.6):
    def draw(c):
        cx, cy = c.wu / 2, c.hu / 2
        r = min(c.wu, c.hu) / 2
        c.fill(sd_rrect(0, 0, c.wu, c.hu, min(c.wu, c.hu) / 2 * 0.999), rgrad(rgba(colour, 0.95), rgba(colour, 0.0),
                                                                             cx, cy, r, inner))
    return draw


def card_glow(c):
    # a golden halo round a card-shaped hole
    card = sd_rrect(37, 41, c.wu - 37, c.hu - 41, 16)
    outer = sd_rrect(0, 0, c.wu, c.hu, 60)
    h, w = c.h, c.w
    sl, X, Y = c.window(None)
    d = card(X, Y)
    # strongest along the card's edge, fading outwards and, more quickly, inwards
    halo = np.where(d > 0, np.clip(1 - d / 37.0, 0, 1) ** 1.5, 0.15 + 0.85 * np.clip(1 + d / 14.0, 0, 1))
    a = halo * c.coverage(outer(X, Y))
    c.paint(sl, a, rgba("#FFD23A", 0.95))


def card_flash(c):
    c.fill(sd_rrect(0, 0, c.wu, c.hu, 16), rgba("#FFFFFF", 1.0))


def rune_ring(c):
    cx, cy = c.wu / 2, c.hu / 2
    c.fill(shell(sd_circle(cx, cy, 180), 14), rgba("#9B4DFF", 0.95))
    c.fill(shell(sd_circle(cx, cy, 150), 5), rgba("#D9B3FF", 0.9))
    c.fill(shell(sd_circle(cx, cy, 194), 4), rgba("#D9B3FF", 0.7))
    for k in range(12):
        a = 2 * math.pi * k / 12
        x, y = cx + 165 * math.cos(a), cy + 165 * math.sin(a)
        c.fill(sd_polygon(star_points(x, y, 12, 5, 4, math.degrees(a))), rgba("#FFFFFF", 0.95))
    c.fill(sd_circle(cx, cy, 200), rgrad(rgba("#B57BFF", 0.0), rgba("#B57BFF", 0.25), cx, cy, 200, 3))


def burst(colour, points):
    def draw(c):
        cx, cy = c.wu / 2, c.hu / 2
        r = min(c.wu, c.hu) / 2
        c.fill(sd_circle(cx, cy, r), rgrad(rgba("#FFFFFF", 0.9), rgba(colour, 0.0), cx, cy, r, 0.5))
        c.fill(sd_polygon(star_points(cx, cy, r * 0.9, r * 0.2, points)), rgba(colour, 0.55), soft=r * 0.04)
    return draw


def rays(count, colour):
    def draw(c):
        cx, cy = c.wu / 2, c.hu / 2
        r = min(c.wu, c.hu) / 2
        sl, X, Y = c.window(None)
        ang = np.arctan2(Y - cy, X - cx)
        dist = np.hypot(X - cx, Y - cy) / r
        a = (0.5 + 0.5 * np.cos(ang * count)) ** 3 * np.clip(1 - dist, 0, 1) ** 1.2
        a = np.clip(a + np.clip(1 - dist * 2.5, 0, 1) ** 2 * 0.6, 0, 1)
        c.paint(sl, a, rgba(colour, 1.0))
    return draw


def ring_glow(c):
    cx, cy = c.wu / 2, c.hu / 2
    sl, X, Y = c.window(None)
    d = np.abs(np.hypot(X - cx, Y - cy) - 150)
    a = np.clip(1 - d / 28, 0, 1) ** 2
    c.paint(sl, a, rgba("#FFF6C8", 1.0))


EFFECT_SHEETS = {
    "CollectCardEffect": ("GameLayer/Animations/CollectCardEffect/CollectCardEffect0", [
        ("CollectCardEffect/glow.png", 300, 420, card_glow),
        ("CollectCardEffect/flash.png", 226, 338, card_flash)]),
    "MagicEffect": ("GameLayer/Animations/MagicEffect/MagicEffect0", [
        ("MagicEffect/ring.png", 400, 400, rune_ring),
        ("MagicEffect/burst.png", 500, 500, burst("#C99BFF", 8))]),
    "LevelpointEffect": ("Animation/LevelpointEffect/LevelpointEffect0", [
        ("LevelpointEffect/glow.png", 300, 300, glow("#FFE27A", 0.8)),
        ("LevelpointEffect/ring.png", 360, 360, ring_glow)]),
    "MapAwardEffect": ("Animation/MapAwardEffect/MapAwardEffect0", [
        ("MapAwardEffect/rays.png", 520, 520, rays(10, "#FFD23A")),
        ("MapAwardEffect/burst.png", 420, 420, burst("#FFD23A", 10))]),
    "ShopVideoRewardEffect": ("Animation/ShopVideoRewardEffect/ShopVideoRewardEffect0", [
        ("ShopVideoRewardEffect/rays.png", 900, 900, rays(8, "#FFF2A0")),
        ("ShopVideoRewardEffect/glow.png", 600, 600, glow("#FFF2A0", 0.7))]),
}

EFFECT_PICTURES = [
    ("GameLayer/Animations/CollectCardEffect/CollectCardEffect/CollectCardEffect_Lizi1.png", 64, 64, "spark"),
    ("GameLayer/Animations/MagicEffect/MagicEffect/MagicEffect_Lizi1.png", 64, 64, "violet_star"),
    ("GameLayer/Animations/WinEffect/WinEffect/WinEffect_Lizi1.png", 48, 32, "confetti"),
    ("Animation/LevelpointEffect/LevelpointEffect/LevelpointEffect_Lizi1.png", 72, 72, "sparkle"),
    ("Animation/LevelpointEffect/LevelpointEffect/LevelpointEffect_Lizi2.png", 56, 56, "star"),
    ("Animation/MapAwardEffect/MapAwardEffect/MapAwardEffect_Lizi2.png", 64, 64, "star"),
]

WEBP = [
    ("GameLayer/Webp/BG.webp", 1620, 3510, felt, False),
    ("GameLayer/Webp/LOSE_BG.webp", 1620, 300, lose_band, False),
    ("GameLayer/Webp/LOSE_BG2.webp", 1620, 1000, lose_panel, False),
    ("GameLayer/Webp/WIN_BG.webp", 1620, 3510, win_background, False),
    ("GameLayer/Webp/PROP_LIGHT.webp", 600, 600, soft_light(False), False),
    ("HallLayer/Webp/SHOP_LIGHT.webp", 700, 700, soft_light(True), False),
    ("HallLayer/Webp/BOTTOM_BG.webp", 1620, 420, wooden_bar, True),
    ("HallLayer/Webp/ACHIEVEMENT_TITLE1.webp", 1100, 260, title_plate, False),
]


def outputs(definition):
    """The files one definition's step writes, relative to the resource folder."""
    files = [definition + "/" + path for path, _, _, _, _ in WEBP]
    files += [definition + "/" + path for path, _, _, _ in EFFECT_PICTURES]
    for base, _ in EFFECT_SHEETS.values():
        files += [definition + "/" + base + ".plist", definition + "/" + base + ".png"]
    return files


def write(path, image, webp=False, lossless=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if webp:
        save_webp(image, path, lossless)
    else:
        save_png(image, path)


def draw_definition(definition, resources):
    width = DEFINITIONS[definition]
    root = os.path.join(resources, definition)
    for path, wu, hu, draw, lossless in WEBP:
        c = Canvas(wu, hu, width)
        draw(c)
        write(os.path.join(root, path), c.image(), webp=True, lossless=lossless)
    for path, wu, hu, kind in EFFECT_PICTURES:
        c = Canvas(wu, hu, width)
        effect_picture(kind)(c)
        write(os.path.join(root, path), c.image())
    for base, frames in EFFECT_SHEETS.values():
        drawn = []
        for name, wu, hu, draw in frames:
            c = Canvas(wu, hu, width)
            draw(c)
            drawn.append((name, np.asarray(c.image())))
        art_sheet.write_sheet(drawn, os.path.join(root, base + ".plist"), os.path.join(root, base + ".png"),
                              os.path.basename(base) + ".png")


def draw_logo(path):
    """Four aces fanned above the word, at 1080P density (a 720 x 560 px picture)."""
    width = 1080
    logo = Image.new("RGBA", (720, 560), (0, 0, 0, 0))
    card_w, card_h = 226, 338
    for k, suit in enumerate((2, 1, 4, 3)):
        c = Canvas(card_w, card_h, width)
        art_frames.card_front(c)
        rank = Canvas(76, 84, width)
        art_frames.rank_frame(1, m.suit_colour(suit))(rank)
        c.composite(rank, 13, 14)
        small = Canvas(50, 55, width)
        m.draw_suit(small, suit, 1, 1, 48, 53)
        c.composite(small, 154, 19)
        pip = Canvas(140, 150, width)
        art_frames.suit_frame(suit)(pip)
        c.composite(pip, 43, 153)
        card = c.image()
        spread = k - 1.5
        layer = Image.new("RGBA", (720, 560), (0, 0, 0, 0))
        x0 = int(round(360 + spread * 92 - card.width / 2))
        y0 = 62 + int(round(abs(spread) * 14))
        shadow = Image.new("RGBA", card.size, (0, 0, 0, 255))
        shadow.putalpha(Image.fromarray(np.uint8(np.asarray(card)[..., 3] * 0.3)))
        layer.alpha_composite(shadow, (x0 + 4, y0 + 6))
        layer.alpha_composite(card, (x0, y0))
        layer = layer.rotate(-spread * 13, resample=Image.BICUBIC, center=(x0 + card.width / 2, y0 + card.height))
        logo.alpha_composite(layer)
    word = Canvas(720, 160, 1620)  # one unit a pixel
    word.text("Solitaire", FONT_BLACK, 360, 80, 100, m.TITLE_BLUE, max_width=680, outline=7,
              outline_color="#FFFFFF", ref="S")
    logo.alpha_composite(word.image(), (0, 360))
    write(path, logo)


def draw_edit_ground(path):
    c = Canvas(113, 56, 1620, pixels=(113, 56))
    f = sd_rrect(0, 0, 113, 56, 6)
    c.fill(f, "#FFFFFF")
    c.fill(ring(f, 2), "#9A9A9A")
    write(path, c.image())


def main():
    which, resources = sys.argv[1:3]
    if which == "root":
        draw_logo(os.path.join(resources, "Logo/Logo.png"))
        draw_edit_ground(os.path.join(resources, "editBg.png"))
    else:
        draw_definition(which, resources)


if __name__ == "__main__":
    main()
