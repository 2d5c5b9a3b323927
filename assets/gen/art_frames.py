"""Every frame of the two big sheets: name, size in reference units, and how it is drawn.

The game sheet holds the table's cards, its bars and the game dialogs' own pictures; the hall
sheet holds the map and every picture the hall and the game dialogs share, since the hall's
sheet stays loaded while a game sheet comes and goes."""

import math

import numpy as np

from art_canvas import (FONT_BLACK, FONT_BOLD, FONT_CJK_BOLD, FONT_CJK_BOLD_INDEX, grow, lighter, darker, mix,
                        rgba, ring, sd_arc, sd_circle, sd_ellipse, sd_polygon, sd_polyline, sd_rrect, sd_segment,
                        shell, star_points, subtract, union, intersect, vgrad, hgrad, rgrad)
import art_motifs as m

WHITE = "#FFFFFF"
RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]


# ---- cards ----

def card_front(c):
    body = sd_rrect(0, 0, c.wu, c.hu, 16)
    c.fill(body, "#FFFDF7")
    c.fill(ring(body, 3), "#B9C3CC")


def card_back(c):
    body = sd_rrect(0, 0, c.wu, c.hu, 16)
    c.fill(body, "#1C4F8C")
    inner = sd_rrect(10, 10, c.wu - 10, c.hu - 10, 8)
    # a lattice of lighter diagonals inside the white frame
    spacing = 28.0

    def lattice(X, Y):
        u = np.mod((X + Y) / math.sqrt(2), spacing)
        v = np.mod((X - Y) / math.sqrt(2), spacing)
        return np.minimum(np.minimum(u, spacing - u), np.minimum(v, spacing - v)) - 2.2

    c.fill(intersect(lattice, grow(inner, -4)), rgba("#5E8FCB", 0.9))
    # a medallion in the middle
    cx, cy = c.wu / 2, c.hu / 2
    c.fill(sd_circle(cx, cy, 46), "#1C4F8C")
    c.fill(shell(sd_circle(cx, cy, 46), 5), "#FFFFFF")
    c.fill(sd_polygon(star_points(cx, cy, 30, 13)), rgba("#FFFFFF", 0.9))
    c.fill(subtract(grow(inner, 10), inner), WHITE)
    c.fill(ring(body, 2), rgba("#143A68", 1.0))


def suit_frame(suit):
    def draw(c):
        m.draw_suit(c, suit, 2, 2, c.wu - 4, c.hu - 4)
    return draw


def rank_frame(rank, colour):
    def draw(c):
        text = RANKS[rank - 1]
        # J hangs below the line in this face; it is centred on its own ink like the others' caps.
        c.text(text, FONT_BOLD, c.wu / 2, c.hu / 2 - (3 if text == "Q" else 0), 70, colour,
               max_width=c.wu - 4, ref=None if text == "J" else "H", squeeze=1.0)
    return draw


def court_frame(suit, rank):
    colour = m.suit_colour(suit)
    pale = mix(colour, "#FFFFFF", 0.86)

    def draw(c):
        w, h = c.wu, c.hu
        # The panel leaves the top 30 x 30 corners clear for the rank and the small suit.
        frame = sd_rrect(4, 34, w - 4, h - 4, 14)
        c.fill(frame, colour)
        c.fill(sd_rrect(10, 40, w - 10, h - 10, 9), vgrad(lighter(pale, 0.3), pale, 40, h))
        c.fill(shell(sd_rrect(16, 46, w - 16, h - 16, 6), 2), rgba(colour, 0.55))
        letter = RANKS[rank - 1]
        c.text(letter, FONT_BLACK, w * 0.42, 112, 84, colour, ref="H")
        m.draw_suit(c, suit, w - 62, h - 64, 40, 42)
        m.draw_suit(c, suit, 24, h - 52, 24, 26, rgba(colour, 0.5))
        mark(c, rank, w / 2, 4, 40, colour)
    return draw


def mark(c, rank, cx, top, height, colour):
    """The figure mark above the court panel: a cap, a tiara or a crown."""
    gold, edge = m.GOLD, m.GOLD_EDGE
    box = (cx - 70, top - 2, cx + 70, top + height + 8)
    if rank == 11:
        dome = intersect(sd_ellipse(cx, top + height * 0.78, 38, height * 0.72), lambda X, Y: Y - (top + height * 0.8))
        c.fill(grow(dome, 2.5), edge, box)
        c.fill(dome, vgrad(lighter(colour, 0.25), colour, top, top + height), box)
        band = sd_rrect(cx - 42, top + height * 0.66, cx + 42, top + height * 0.98, 5)
        c.fill(grow(band, 2.5), edge, box)
        c.fill(band, gold, box)
        c.fill(sd_circle(cx + 6, top + 6, 7), edge, box)
        c.fill(sd_circle(cx + 6, top + 6, 5), gold, box)
    elif rank == 12:
        pts = [(cx - 42, top + height)]
        for k, (dx, peak) in enumerate(((-30, 0.45), (-15, 0.2), (0, 0.0), (15, 0.2), (30, 0.45))):
            pts.append((cx + dx - 7, top + height * 0.62))
            pts.append((cx + dx, top + height * peak))
            pts.append((cx + dx + 7, top + height * 0.62))
        pts.append((cx + 42, top + height))
        tiara = sd_polygon(pts)
        c.fill(grow(tiara, 2.5), edge, box)
        c.fill(tiara, vgrad(lighter(gold, 0.4), gold, top, top + height), box)
        c.fill(sd_circle(cx, top + height * 0.7, 6), colour, box)
        for dx in (-24, 24):
            c.fill(sd_circle(cx + dx, top + height * 0.76, 4), colour, box)
    else:
        pts = [(cx - 44, top + height), (cx - 44, top + height * 0.3), (cx - 24, top + height * 0.6),
               (cx, top + height * 0.12), (cx + 24, top + height * 0.6), (cx + 44, top + height * 0.3),
               (cx + 44, top + height)]
        crown = sd_polygon(pts)
        c.fill(grow(crown, 2.5), edge, box)
        c.fill(crown, vgrad(lighter(gold, 0.4), gold, top, top + height), box)
        for (x, y) in ((cx - 44, top + height * 0.3), (cx, top + height * 0.12), (cx + 44, top + height * 0.3)):
            c.fill(sd_circle(x, y, 6), edge, box)
            c.fill(sd_circle(x, y, 4), gold, box)
        c.fill(sd_rrect(cx - 44, top + height * 0.78, cx + 44, top + height, 2), darker(gold, 0.15), box)
        c.fill(sd_circle(cx, top + height * 0.62, 6), colour, box)


# ---- game table and bars ----

def shadow_card(c):
    body = sd_rrect(0, 0, c.wu, c.hu, 16)
    c.fill(body, rgba(WHITE, 0.25))
    c.fill(ring(body, 4), rgba(WHITE, 0.6))


def shadow_turn(c):
    m.circle_arrow(c, c.wu / 2, c.hu / 2, 36, 12, rgba(WHITE, 0.7), head=30, start=-80, end=215)


def shadow_a(c):
    c.text("A", FONT_BOLD, c.wu / 2, c.hu / 2, 72, rgba(WHITE, 0.55), ref="H")


def bar(top_edge):
    def draw(c):
        c.fill(sd_rrect(0, 0, c.wu, c.hu, 0), rgba("#1B2A38", 0.85))
        if top_edge:
            c.fill(sd_rrect(-1, 0, c.wu + 1, 4, 0), rgba("#5E7A92", 0.95))
        else:
            c.fill(sd_rrect(-1, c.hu - 4, c.wu + 1, c.hu, 0), rgba("#5E7A92", 0.95))
    return draw


def cut_line(c):
    c.fill(sd_rrect(0, 0, c.wu, c.hu, 0), rgba(WHITE, 0.2))


def pause_button(c):
    cx, cy = c.wu / 2, c.hu / 2
    m.disc(c, cx, cy, 58, rgba("#0E1A26", 0.75), rgba(WHITE, 0.25), 3)
    for dx in (-14, 14):
        c.fill(sd_rrect(cx + dx - 7, cy - 24, cx + dx + 7, cy + 24, 4), WHITE)


def icon_settings(c):
    m.gear(c, c.wu / 2, c.hu / 2, 56, WHITE, teeth=8, hole=0.34)


def icon_magic(colours):
    def draw(c):
        s = min(c.wu, c.hu) * 0.9
        x0, y0 = (c.wu - s) / 2, (c.hu - s) / 2
        shaft, tip, star, sparkle = colours
        m.wand(c, x0, y0, s, shaft, tip, star, sparkle)
    return draw


def icon_shuffle(colour):
    def draw(c):
        s = min(c.wu, c.hu) * 0.86
        m.shuffle_arrows(c, (c.wu - s) / 2, (c.hu - s) / 2, s, colour)
    return draw


def icon_hint(glass, base, shine):
    def draw(c):
        s = min(c.wu, c.hu) * 0.9
        m.bulb(c, (c.wu - s) / 2, (c.hu - s) / 2, s, glass, base, shine)
    return draw


def icon_undo(colour):
    def draw(c):
        s = min(c.wu, c.hu) * 0.9
        m.undo_arrow(c, (c.wu - s) / 2, (c.hu - s) / 2, s, colour)
    return draw


def icon_plus(c):
    cx, cy = c.wu / 2, c.hu / 2
    m.disc(c, cx, cy, 29, WHITE, rgba("#D0D8DE", 1.0), 2)
    m.plus(c, cx, cy, 15, 9, "#4CAF22")


# ---- win and lose ----

def win_new(c):
    w, h = c.wu, c.hu
    ribbon = sd_polygon([(4, 20), (w - 4, 20), (w - 26, 60), (w - 4, 100), (4, 100), (26, 60)])
    c.fill(ribbon, vgrad("#F2604E", "#C41E14", 20, 100))
    c.fill(shell(sd_polygon([(12, 28), (w - 12, 28), (w - 32, 60), (w - 12, 92), (12, 92), (32, 60)]), 2.5),
           rgba(WHITE, 0.55))
    c.text("NEW", FONT_BLACK, w / 2, 60, 44, WHITE, max_width=w - 70, ref="N")


def best_di(c):
    panel_sdf = sd_rrect(0, 0, c.wu, c.hu, 42)
    c.fill(panel_sdf, vgrad("#BFE3FF", "#9ED0F7", 0, c.hu))
    c.fill(ring(panel_sdf, 3), rgba("#7CB8E8", 1.0))


def coin_frame(c):
    m.coin(c, c.wu / 2, c.hu / 2, min(c.wu, c.hu) / 2 - 2)


def button_frame(colours, radius=None):
    def draw(c):
        m.button(c, colours, radius=radius)
    return draw


def data_bg(c):
    f = sd_rrect(0, 0, c.wu, c.hu, 36)
    c.fill(f, rgba(WHITE, 0.9))
    c.fill(ring(f, 4), rgba("#9CCBF0", 1.0))


def lose_light(c):
    cx, cy = c.wu / 2, c.hu / 2
    c.fill(sd_circle(cx, cy, c.wu / 2), rgrad(rgba("#FFF27A", 0.95), rgba("#FFC21A", 0.0), cx, cy, c.wu / 2, 0.8))


def video_small(colour, play=None):
    def draw(c):
        m.video_mark(c, 2, 2, c.wu - 4, c.hu - 4, colour, play)
    return draw


# ---- prop dialog ----

def prop_icon(kind):
    def draw(c):
        cx, cy = c.wu / 2, c.hu / 2
        s = c.wu * 0.72
        x0, y0 = cx - s / 2, cy - s / 2
        if kind == "magic":
            m.wand(c, x0, y0, s, "#6B3FA0", "#FFFFFF", "#FFC21A", "#B57BFF")
        elif kind == "shuffle":
            m.shuffle_arrows(c, x0, y0, s, "#2A8FD8")
        elif kind == "hint":
            m.bulb(c, x0, y0, s, "#FFD23A", "#7D8A96", rgba(WHITE, 0.8))
        else:
            m.undo_arrow(c, x0, y0, s, "#3D9A1E")
    return draw


def prop_bg(c):
    f = sd_rrect(0, 0, c.wu, c.hu, 40)
    c.fill(f, "#CFE9FF")
    c.fill(ring(f, 3), "#77B3E0")


def prop_icon_bg(c):
    cx, cy = c.wu / 2, c.hu / 2
    m.disc(c, cx, cy, 96, WHITE)
    c.fill(ring(sd_circle(cx, cy, 96), 9), "#9CCFF5")


# ---- pause dialog ----

def pause_icon(kind):
    def draw(c):
        w, h = c.wu, c.hu
        shadow_colour = rgba("#2E7D14", 0.55)

        def motif(dx, dy, colour):
            if kind == "new_deal":
                for k, ang in enumerate((-16, 0, 16)):
                    cx, cy = w * 0.46 + dx + (k - 1) * 10, h * 0.52 + dy
                    card = sd_rrect(cx - 22, cy - 32, cx + 22, cy + 32, 6)
                    card = m.rotated(card, cx, cy + 30, ang)
                    c.fill(card, colour)
                    if colour != shadow_colour:
                        c.fill(m.rotated(ring(sd_rrect(cx - 22, cy - 32, cx + 22, cy + 32, 6), 3), cx, cy + 30, ang),
                               rgba("#5FA84A", 0.9))
                m.disc(c, w * 0.76 + dx, h * 0.3 + dy, 17, colour)
                if colour != shadow_colour:
                    m.plus(c, w * 0.76 + dx, h * 0.3 + dy, 9, 6, "#4CAF22")
            elif kind == "replay":
                m.circle_arrow(c, w / 2 + dx, h / 2 + dy, 34, 13, colour, head=30, start=-70, end=230)
            else:
                m.house(c, w * 0.1 + dx, h * 0.08 + dy, w * 0.8, colour)

        motif(3, 5, shadow_colour)
        motif(0, 0, WHITE)
    return draw


# ---- hall: common ----

def dialog_panel(fill, border):
    def draw(c):
        f = sd_rrect(3, 3, c.wu - 3, c.hu - 3, 60)
        c.fill(grow(f, 3), rgba("#000000", 0.12), soft=3)
        c.fill(f, fill)
        c.fill(ring(f, 6), border)
        c.fill(shell(sd_rrect(15, 15, c.wu - 15, c.hu - 15, 48), 2), rgba(WHITE, 0.7))
    return draw


def title_ribbon(c):
    w, h = c.wu, c.hu
    fold = 70
    # folded ends below and behind the band
    for side in (0, 1):
        if side == 0:
            pts = [(0, 60), (fold + 30, 60), (fold + 30, h - 10), (0, h - 10), (34, (60 + h - 10) / 2)]
        else:
            pts = [(w, 60), (w - fold - 30, 60), (w - fold - 30, h - 10), (w, h - 10), (w - 34, (60 + h - 10) / 2)]
        c.fill(sd_polygon(pts), darker(m.TITLE_BLUE, 0.3))
    for side in (0, 1):
        if side == 0:
            tri = [(fold, h - 36), (fold + 30, h - 10), (fold + 30, h - 36)]
        else:
            tri = [(w - fold, h - 36), (w - fold - 30, h - 10), (w - fold - 30, h - 36)]
        c.fill(sd_polygon(tri), darker(m.TITLE_BLUE, 0.5))
    band = sd_rrect(fold, 20, w - fold, h - 36, 14)
    c.fill(band, vgrad(lighter(m.TITLE_BLUE, 0.18), m.TITLE_BLUE, 20, h - 36))
    c.fill(shell(sd_rrect(fold + 10, 30, w - fold - 10, h - 46, 8), 3), rgba(WHITE, 0.35))


def inner_box(c):
    f = sd_rrect(0, 0, c.wu, c.hu, 40)
    c.fill(f, "#F3FAFF")
    c.fill(ring(f, 3), rgba("#A9D2F2", 1.0))


def close_disc(fill, rim):
    def draw(c):
        cx, cy = c.wu / 2, c.hu / 2
        r = min(c.wu, c.hu) / 2 - 2
        c.fill(sd_circle(cx, cy, r), rim)
        c.fill(sd_circle(cx, cy, r - r * 0.12), vgrad(lighter(fill, 0.15), fill, cy - r, cy + r))
        m.cross(c, cx, cy, r * 0.34, r * 0.2, WHITE)
    return draw


def plate(fill, alpha, radius):
    def draw(c):
        f = sd_rrect(0, 0, c.wu, c.hu, radius)
        c.fill(f, rgba(fill, alpha))
        c.fill(ring(f, 3), rgba(WHITE, 0.18))
    return draw


def icon_red(c):
    cx, cy = c.wu / 2, c.hu / 2
    r = min(c.wu, c.hu) / 2 - 1
    c.fill(sd_circle(cx, cy, r), WHITE)
    c.fill(sd_circle(cx, cy, r - 5), vgrad("#FF6A5A", "#D8262E", cy - r, cy + r))


def digit(text, colour, outline=0.0, outline_colour=None, height_ratio=0.78, font=FONT_BOLD):
    def draw(c):
        c.text(text, font, c.wu / 2, c.hu / 2, c.hu * height_ratio, colour, max_width=c.wu - 2 - 2 * outline,
               outline=outline, outline_color=outline_colour, ref="0")
    return draw


def gold_digit(text):
    def draw(c):
        c.text(text, FONT_BLACK, c.wu / 2, c.hu / 2, c.hu * 0.7, vgrad("#FFF1A0", "#FFB21A", c.hu * 0.15, c.hu * 0.85),
               max_width=c.wu - 12, outline=5, outline_color="#5A2A0A", ref="0")
    return draw


def loading(c):
    cx, cy = c.wu / 2, c.hu / 2
    for k in range(8):
        a = math.radians(-90 + k * 45)
        alpha = 1.0 - k * 0.11
        c.fill(sd_circle(cx + 28 * math.cos(a), cy + 28 * math.sin(a), 7.5 - k * 0.35), rgba(WHITE, alpha))


def tick(c):
    m.check_mark(c, 4, 4, c.wu - 8, c.hu - 8, "#2E8B12", 20)
    m.check_mark(c, 4, 2, c.wu - 8, c.hu - 8, "#5CC22E", 14)


# ---- hall: map ----

def girl(c):
    w, h = c.wu, c.hu
    cx = w / 2
    skin, dress, dark = "#FFD9B8", "#E23A34", "#8A1E1A"
    # shoes at the bottom centre, legs, dress, arms, head, cap
    for dx in (-16, 16):
        c.fill(sd_ellipse(cx + dx, h - 7, 13, 7), "#3A2A24")
        c.fill(sd_segment(cx + dx, h - 10, cx + dx * 0.8, h - 52, 6), skin)
    dress_sdf = sd_polygon([(cx - 22, 82), (cx + 22, 82), (cx + 46, h - 46), (cx - 46, h - 46)])
    c.fill(grow(dress_sdf, 3), dark)
    c.fill(dress_sdf, vgrad("#F25A50", dress, 82, h - 46))
    c.fill(sd_rrect(cx - 42, h - 60, cx + 42, h - 50, 3), rgba(WHITE, 0.8))
    for side in (-1, 1):
        c.fill(sd_segment(cx + side * 22, 92, cx + side * 42, 130, 6), skin)
    c.fill(sd_rrect(cx - 8, 74, cx + 8, 88, 4), skin)
    c.fill(sd_circle(cx, 54, 31), "#5A3A22")  # hair
    c.fill(sd_circle(cx, 58, 26), skin)
    for dx in (-9, 9):
        c.fill(sd_circle(cx + dx, 58, 3.2), "#2A1A12")
    c.fill(sd_arc(cx, 64, 9, 1.6, 30, 150), "#B5483A")
    c.fill(sd_circle(cx - 16, 66, 4), rgba("#FF8A8A", 0.6))
    c.fill(sd_circle(cx + 16, 66, 4), rgba("#FF8A8A", 0.6))
    cap = intersect(sd_circle(cx, 44, 30), lambda X, Y: Y - 42)
    c.fill(grow(cap, 2.5), dark)
    c.fill(cap, dress)
    c.fill(sd_rrect(cx - 4, 36, cx + 44, 45, 4), dark)
    c.fill(sd_circle(cx, 12, 5), WHITE)
    # braids
    for side in (-1, 1):
        c.fill(sd_ellipse(cx + side * 30, 72, 7, 13), "#5A3A22")


def level_point(fill_top, fill_bottom, rim, base):
    def draw(c):
        w, h = c.wu, c.hu
        cx = w / 2
        c.fill(sd_ellipse(cx, h - 22, 78, 18), rgba("#000000", 0.25))
        c.fill(sd_rrect(cx - 70, h - 48, cx + 70, h - 14, 17), base)
        c.fill(sd_circle(cx, 110, 100), rim)
        c.fill(sd_circle(cx, 110, 88), vgrad(fill_top, fill_bottom, 22, 198))
        c.fill(intersect(sd_circle(cx, 110, 82), sd_ellipse(cx, 62, 70, 40)), rgba(WHITE, 0.28))
    return draw


def level_reward(c):
    cx, cy = c.wu / 2, c.hu / 2
    pts = star_points(cx, cy + 4, 96, 70, 12)
    c.fill(sd_polygon(pts), m.GOLD_EDGE)
    c.fill(sd_polygon(star_points(cx, cy + 4, 88, 64, 12)), vgrad("#FFE680", "#FFB81A", 10, 190))
    c.fill(sd_circle(cx, cy + 4, 60), "#F5A623")
    c.fill(sd_circle(cx, cy + 4, 54), vgrad("#FFE680", "#FFC83A", cy - 50, cy + 58))


def round_plus(c):
    cx, cy = c.wu / 2, c.hu / 2
    r = min(c.wu, c.hu) / 2 - 2
    c.fill(sd_circle(cx, cy, r), "#377A12")
    c.fill(sd_circle(cx, cy, r - 4), vgrad("#7ED24A", "#3D8C16", cy - r, cy + r))
    m.plus(c, cx, cy, r * 0.45, r * 0.26, WHITE)


def map_settings(c):
    cx, cy = c.wu / 2, c.hu / 2
    r = min(c.wu, c.hu) / 2 - 2
    c.fill(sd_circle(cx, cy, r), "#1F5C9E")
    c.fill(sd_circle(cx, cy, r - 5), vgrad("#5DB4F0", "#2A78C4", cy - r, cy + r))
    m.gear(c, cx, cy, r * 0.62, WHITE, teeth=8, hole=0.36)


def start_button(c):
    m.button(c, "green", radius=80, outline=5)
    cx, cy = c.wu / 2, c.hu / 2 - 6
    tri = sd_polygon([(cx - 44, cy - 60), (cx + 64, cy), (cx - 44, cy + 60)])
    c.fill(grow(tri, 5), rgba("#2A6A0E", 0.6))
    c.fill(tri, WHITE)


def button_plate(c):
    cx, cy = c.wu / 2, c.hu / 2
    r = min(c.wu, c.hu) / 2 - 3
    c.fill(sd_circle(cx, cy + 4, r), "#174A80")
    c.fill(sd_circle(cx, cy, r), "#1F5C9E")
    c.fill(sd_circle(cx, cy, r - 8), vgrad("#6BC0F5", "#2A78C4", cy - r, cy + r))
    c.fill(intersect(sd_circle(cx, cy, r - 14), sd_ellipse(cx, cy - r * 0.45, r * 0.75, r * 0.4)), rgba(WHITE, 0.25))


def lock_icon(c):
    m.padlock(c, 2, 2, c.wu - 4, "#FFC21A", "#C9D3DB")


def shop_bag(c):
    w, h = c.wu, c.hu
    c.fill(sd_arc(w / 2, 36, 20, 5, 180, 360), "#8A4A1A")
    bag = sd_polygon([(18, 36), (w - 18, 36), (w - 8, h - 6), (8, h - 6)])
    c.fill(bag, vgrad("#FF8A3A", "#E0521A", 36, h))
    c.fill(sd_rrect(18, 36, w - 18, 46, 2), rgba(WHITE, 0.3))
    m.coin(c, w / 2, 72, 22)


def achievement_icon(c):
    m.trophy(c, 4, 4, c.wu - 8, c.hu - 8)


# ---- hall: shop ----

def shop_title(text, font, index=0):
    def draw(c):
        w, h = c.wu, c.hu
        ribbon = sd_polygon([(0, 60), (80, 60), (80, 40), (w - 80, 40), (w - 80, 60), (w, 60), (w - 40, 120),
                             (w, 180), (w - 120, 180), (w - 120, 170), (120, 170), (120, 180), (0, 180), (40, 120)])
        c.fill(ribbon, darker("#C41E14", 0.1))
        band = sd_rrect(80, 40, w - 80, 170, 20)
        c.fill(band, vgrad("#F2604E", "#C41E14", 40, 170))
        c.text(text, font, w / 2, 104, 92, vgrad("#FFF3A0", "#FFC21A", 60, 150), max_width=w - 220, outline=6,
               outline_color="#7A2A0A", index=index, ref="S" if index == 0 else None)
    return draw


def cross_icon(c):
    cx, cy = c.wu / 2, c.hu / 2
    m.cross(c, cx, cy, c.wu * 0.3, c.wu * 0.2, "#A3180C")
    m.cross(c, cx, cy - 1, c.wu * 0.3, c.wu * 0.13, "#F2604E")


def ads_bg(c):
    f = sd_rrect(0, 0, c.wu, c.hu, 30)
    c.fill(f, vgrad("#FFD27A", "#F5A623", 0, c.hu))
    c.fill(ring(f, 4), "#C47A12")
    c.fill(sd_rrect(10, 8, c.wu - 10, c.hu * 0.35, 20), rgba(WHITE, 0.25))


def ads_icon(c):
    w, h = c.wu, c.hu
    c.fill(sd_rrect(6, 16, w - 6, h - 16, 10), WHITE)
    c.fill(ring(sd_rrect(6, 16, w - 6, h - 16, 10), 4), "#C41E14")
    c.text("AD", FONT_BLACK, w / 2, h / 2, 30, "#C41E14", ref="A")
    c.fill(sd_segment(10, h - 10, w - 10, 10, 5), "#C41E14")


def video_icon(c):
    w, h = c.wu, c.hu
    screen = sd_rrect(20, 14, w - 40, h - 30, 14)
    c.fill(screen, "#1F5C9E")
    c.fill(sd_rrect(30, 24, w - 50, h - 40, 8), vgrad("#6BC0F5", "#2A78C4", 24, h - 40))
    c.fill(sd_rrect(w / 2 - 40, h - 32, w / 2 + 20, h - 20, 4), "#1F5C9E")
    cx, cy = (w - 20) / 2, (h - 26) / 2
    c.fill(sd_polygon([(cx - 22, cy - 28), (cx + 30, cy), (cx - 22, cy + 28)]), WHITE)
    for (x, y) in ((w - 44, h - 40), (w - 26, h - 54), (w - 56, h - 24)):
        m.coin(c, x, y, 22)


def white_cell(c):
    f = sd_rrect(0, 0, c.wu, c.hu, 40)
    c.fill(f, WHITE)
    c.fill(ring(f, 4), "#9CCBF0")


def coin_pile(count):
    def draw(c):
        w, h = c.wu, c.hu
        r = 34
        # stacks from the back to the front, growing with the pack
        layout = {
            1: [(0.4, 2), (0.6, 1)],
            2: [(0.32, 2), (0.5, 3), (0.68, 1)],
            3: [(0.26, 2), (0.42, 4), (0.58, 3), (0.74, 1)],
            4: [(0.2, 3), (0.36, 5), (0.52, 4), (0.68, 3), (0.84, 1)],
            5: [(0.18, 4), (0.32, 6), (0.5, 7), (0.68, 5), (0.82, 3), (0.5, 1)],
            6: [(0.16, 5), (0.3, 7), (0.5, 8), (0.7, 6), (0.84, 4), (0.38, 2), (0.62, 1)],
        }[count]
        for k, (fx, height) in enumerate(layout):
            x = w * fx
            base = h - 30 - (12 if (count >= 5 and height <= 2) else 0)
            for level in range(height):
                y = base - level * 16
                c.fill(sd_ellipse(x, y + 6, r, r * 0.42), m.GOLD_EDGE)
                c.fill(sd_ellipse(x, y, r, r * 0.42), vgrad("#FFE98A", m.GOLD, y - 14, y + 14))
                c.fill(shell(sd_ellipse(x, y, r * 0.7, r * 0.28), 2.5), rgba("#D9982A", 0.9))
        top = h - 30 - 16 * max(h_ for _, h_ in layout)
        m.coin(c, w * 0.5 + 30, max(top - 8, 34), 30)
    return draw


def dollar(c):
    c.text("$", FONT_BLACK, c.wu / 2, c.hu / 2, c.hu * 0.76, "#EEFFDE", max_width=c.wu - 6, outline=4,
           outline_color="#1F5A0A")


# ---- hall: settings ----

def round_switch(on, kind):
    def draw(c):
        cx, cy = c.wu / 2, c.hu / 2
        r = min(c.wu, c.hu) / 2 - 3
        colours = ("#6BC0F5", "#2A78C4", "#1F5C9E") if on else ("#D6D6D6", "#9A9A9A", "#5B5B5B")
        c.fill(sd_circle(cx, cy, r), colours[2])
        c.fill(sd_circle(cx, cy, r - 7), vgrad(colours[0], colours[1], cy - r, cy + r))
        s = r * 1.1
        if kind == "music":
            m.note(c, cx - s / 2, cy - s / 2, s, WHITE)
        else:
            m.speaker(c, cx - s / 2 + 6, cy - s / 2, s, WHITE, waves=on)
        if not on:
            c.fill(sd_segment(cx - r * 0.6, cy - r * 0.6, cx + r * 0.6, cy + r * 0.6, 9), "#5B5B5B")
            c.fill(sd_segment(cx - r * 0.6, cy - r * 0.6, cx + r * 0.6, cy + r * 0.6, 5), "#F2604E")
    return draw


def content_bg(c):
    f = sd_rrect(0, 0, c.wu, c.hu, 36)
    c.fill(f, "#2F7DC1")
    c.fill(intersect(f, lambda X, Y: Y - 8), "#6FB3EB")


def pill_switch(on):
    def draw(c):
        w, h = c.wu, c.hu
        f = sd_rrect(2, 4, w - 2, h - 4, (h - 8) / 2)
        c.fill(f, "#3D8C16" if on else "#7A7A7A")
        c.fill(sd_rrect(6, 8, w - 6, h - 8, (h - 16) / 2), vgrad("#62BE30", "#4CA820", 0, h) if on else
               vgrad("#B5B5B5", "#9A9A9A", 0, h))
        kx = w - h / 2 if on else h / 2
        c.fill(sd_circle(kx, h / 2 + 2, h / 2 - 8), rgba("#000000", 0.25))
        c.fill(sd_circle(kx, h / 2, h / 2 - 8), WHITE if on else "#E4E4E4")
    return draw


def chevron(c):
    c.fill(sd_polyline([(12, 10), (c.wu - 14, c.hu / 2), (12, c.hu - 10)], 6), WHITE)


def email_icon(c):
    m.envelope(c, 2, 2, c.wu - 4, c.hu - 4, WHITE, "#2F7DC1")


def about_icon(c):
    cx, cy = c.wu / 2, c.hu / 2
    r = min(c.wu, c.hu) / 2 - 3
    c.fill(ring(sd_circle(cx, cy, r), 6), WHITE)
    c.fill(sd_circle(cx, cy - r * 0.45, 5.5), WHITE)
    c.fill(sd_rrect(cx - 5, cy - r * 0.15, cx + 5, cy + r * 0.6, 3), WHITE)


def language_button(selected):
    def draw(c):
        f = sd_rrect(0, 0, c.wu, c.hu, 50)
        if selected:
            c.fill(f, "#BFE3FF")
            c.fill(ring(f, 6), "#3E8FD0")
        else:
            c.fill(f, WHITE)
            c.fill(ring(f, 3), "#C8DDEE")
    return draw


# ---- hall: statistics ----

def title_trophy(c):
    w, h = c.wu, c.hu
    for k in range(12):
        a = k * math.pi / 6
        tip = (w / 2 + 140 * math.cos(a), 120 + 120 * math.sin(a))
        c.fill(sd_polygon([(w / 2, 120), (w / 2 + 20 * math.cos(a + 1.3), 120 + 20 * math.sin(a + 1.3)), tip,
                           (w / 2 + 20 * math.cos(a - 1.3), 120 + 20 * math.sin(a - 1.3))]), rgba("#FFF1A0", 0.35))
    m.trophy(c, 50, 10, w - 100, h - 20)


def dark_panel(c):
    f = sd_rrect(0, 0, c.wu, c.hu, 50)
    c.fill(f, rgba("#0F3F66", 0.85))
    c.fill(ring(f, 3), rgba("#4F8FC4", 0.6))


def light_row(c):
    f = sd_rrect(0, 0, c.wu, c.hu, 40)
    c.fill(f, "#E8F6FF")
    c.fill(ring(f, 2), rgba("#B9DDF6", 1.0))


def laurel_medal(c):
    w, h = c.wu, c.hu
    cx, cy = w / 2, h / 2 + 4
    m.laurel(c, cx, cy, 62, "#5CAA2E")
    c.fill(sd_circle(cx, cy, 46), m.GOLD_EDGE)
    c.fill(sd_circle(cx, cy, 41), vgrad("#FFE98A", "#FFB81A", cy - 40, cy + 40))
    c.fill(sd_polygon(star_points(cx, cy + 2, 26, 11)), "#FFF6C8")


# ---- the two sheets ----

def _game_frames():
    frames = [("card/di_forward.png", 226, 338, card_front), ("card/di_back.png", 226, 338, card_back)]
    for suit in range(1, 5):
        frames.append(("card/shape_%d.png" % suit, 140, 150, suit_frame(suit)))
    for suit in range(1, 5):
        for rank in (11, 12, 13):
            frames.append(("card/shape_%d_%d.png" % (suit, rank), 170, 180, court_frame(suit, rank)))
    for rank in range(1, 14):
        frames.append(("card/red_%d.png" % rank, 76, 84, rank_frame(rank, m.CARD_RED)))
        frames.append(("card/blue_%d.png" % rank, 76, 84, rank_frame(rank, m.CARD_BLUE)))
    white_wand = (WHITE, WHITE, "#FFD23A", rgba(WHITE, 0.9))
    frames += [
        ("main/shadow_card.png", 226, 338, shadow_card),
        ("main/shadow_turn.png", 110, 110, shadow_turn),
        ("main/shadow_A.png", 90, 100, shadow_a),
        ("main/shadow_top.png", 90, 200, bar(False)),
        ("main/shadow_bottom.png", 90, 311, bar(True)),
        ("main/shadow_bottom_cut_line.png", 6, 311, cut_line),
        ("main/pause.png", 120, 120, pause_button),
        ("main/icon_settings.png", 140, 140, icon_settings),
        ("main/icon_magic.png", 140, 140, icon_magic(white_wand)),
        ("main/icon_shuffle.png", 140, 140, icon_shuffle(WHITE)),
        ("main/icon_hint.png", 140, 140, icon_hint(WHITE, rgba(WHITE, 0.85), None)),
        ("main/icon_undo.png", 140, 140, icon_undo(WHITE)),
        ("main/icon_plus.png", 60, 60, icon_plus),
        ("win/new.png", 200, 120, win_new),
        ("win/best_di.png", 992, 84, best_di),
        ("win/coins.png", 100, 100, coin_frame),
        ("win/button.png", 640, 230, button_frame("orange", 70)),
        ("win/data_bg.png", 240, 120, data_bg),
        ("lose/light.png", 170, 170, lose_light),
        ("lose/prop.png", 120, 120, icon_magic(("#6B3FA0", WHITE, "#FFC21A", "#FFF27A"))),
        ("lose/video.png", 90, 64, video_small(WHITE)),
        ("prop/icon_magic.png", 300, 300, prop_icon("magic")),
        ("prop/icon_shuffle.png", 300, 300, prop_icon("shuffle")),
        ("prop/icon_hint.png", 300, 300, prop_icon("hint")),
        ("prop/icon_undo.png", 300, 300, prop_icon("undo")),
        ("prop/bg.png", 200, 260, prop_bg),
        ("prop/icon_bg.png", 200, 200, prop_icon_bg),
        ("prop/button.png", 440, 180, button_frame("orange", 60)),
        ("prop/button_gray.png", 440, 180, button_frame("grey", 60)),
        ("prop/video.png", 100, 72, video_small(WHITE)),
        ("prop/video_gray.png", 100, 72, video_small("#8A8A8A")),
        ("pause/icon_new_deal.png", 120, 120, pause_icon("new_deal")),
        ("pause/icon_replay.png", 120, 120, pause_icon("replay")),
        ("pause/icon_homepage.png", 120, 120, pause_icon("homepage")),
    ]
    return frames


def _hall_frames():
    frames = [
        ("common/bg1_1.png", 290, 330, dialog_panel(m.PANEL_BLUE, m.BORDER_BLUE)),
        ("common/bg1_2.png", 290, 330, dialog_panel("#FFF6E2", "#E0A43A")),
        ("common/bg2.png", 1000, 220, title_ribbon),
        ("common/bg3.png", 180, 180, inner_box),
        ("common/button1.png", 290, 230, button_frame("green", 70)),
        ("common/button2_1.png", 580, 200, button_frame("green", 60)),
        ("common/button2_2.png", 580, 200, button_frame("orange", 60)),
        ("common/button2_3.png", 580, 200, button_frame("red", 60)),
        ("common/close.png", 110, 110, close_disc("#E8412F", WHITE)),
        ("common/coins_num_bg.png", 260, 96, plate("#0F2F52", 0.8, 32)),
        ("common/coins.png", 110, 110, coin_frame),
        ("common/icon_red.png", 70, 70, icon_red),
    ]
    for d in range(10):
        frames.append(("common/icon_red_%d.png" % d, 36, 48, digit(str(d), WHITE, height_ratio=0.7)))
    frames += [
        ("common/loading.png", 80, 80, loading),
        ("common/tick.png", 90, 80, tick),
        ("map/girl.png", 150, 200, girl),
        ("map/level_light.png", 220, 230, level_point("#FF8A4A", "#E8401E", WHITE, "#B8461E")),
        ("map/level_gray.png", 220, 230, level_point("#C8C8C8", "#8E8E8E", "#EDEDED", "#6E6E6E")),
        ("map/level_reward.png", 200, 200, level_reward),
        ("map/coins_bg.png", 420, 110, plate("#0B1E33", 0.7, 40)),
        ("map/add.png", 100, 100, round_plus),
        ("map/settings.png", 120, 120, map_settings),
        ("map/start.png", 560, 280, start_button),
        ("map/button_bg.png", 200, 200, button_plate),
        ("map/lock.png", 110, 110, lock_icon),
        ("map/shop.png", 110, 110, shop_bag),
        ("map/achievement.png", 110, 110, achievement_icon),
        ("shop/title.png", 900, 200, shop_title("SHOP", FONT_BLACK)),
        ("shop/title_zh.png", 900, 200, shop_title("\u5546\u5e97", FONT_CJK_BOLD, FONT_CJK_BOLD_INDEX)),
        ("shop/close.png", 90, 90, cross_icon),
        ("shop/ads_bg.png", 1540, 120, ads_bg),
        ("shop/ads.png", 90, 90, ads_icon),
        ("shop/video_bg.png", 300, 240, dialog_panel_small),
        ("shop/video_icon.png", 260, 180, video_icon),
        ("shop/coins_bg.png", 200, 620, white_cell),
    ]
    for k in range(1, 7):
        frames.append(("shop/coins_%d.png" % k, 260, 200, coin_pile(k)))
    frames += [
        ("shop/button_1.png", 400, 160, button_frame("green", 52)),
        ("shop/num_$.png", 40, 64, dollar),
        ("shop/button_2.png", 420, 160, button_frame("orange", 52)),
        ("shop/button_3.png", 420, 160, button_frame("grey", 52)),
        ("settings/music_on.png", 200, 200, round_switch(True, "music")),
        ("settings/music_off.png", 200, 200, round_switch(False, "music")),
        ("settings/sound_on.png", 200, 200, round_switch(True, "sound")),
        ("settings/sound_off.png", 200, 200, round_switch(False, "sound")),
        ("settings/content_bg.png", 200, 180, content_bg),
        ("settings/switch_on.png", 180, 90, pill_switch(True)),
        ("settings/switch_off.png", 180, 90, pill_switch(False)),
        ("settings/arrow_language.png", 50, 70, chevron),
        ("settings/icon_email.png", 90, 70, email_icon),
        ("settings/icon_about.png", 80, 80, about_icon),
        ("settings/selected.png", 559, 200, language_button(True)),
        ("settings/unselected.png", 559, 200, language_button(False)),
        ("achievement/title2.png", 300, 260, title_trophy),
        ("achievement/close.png", 100, 100, close_disc("#E8456E", WHITE)),
        ("achievement/bg1.png", 200, 200, dark_panel),
        ("achievement/bg2.png", 200, 200, light_row),
        ("achievement/award.png", 200, 160, laurel_medal),
    ]
    for d in range(10):
        frames.append(("achievement/%d.png" % d, 70, 100, gold_digit(str(d))))
    return frames


def dialog_panel_small(c):
    f = sd_rrect(0, 0, c.wu, c.hu, 50)
    c.fill(f, m.PANEL_BLUE)
    c.fill(ring(f, 5), m.BORDER_BLUE)


SHEETS = {
    "GameLayer": ("GameLayer/Plist/GameLayer", _game_frames),
    "HallLayer": ("HallLayer/Plist/HallLayer", _hall_frames),
}
