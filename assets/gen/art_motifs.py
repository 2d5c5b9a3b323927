"""Shared motifs of the pictures: suits, buttons, coins, icons. Each draws into a box of units
on a canvas, so one motif serves a sheet frame, a bigger dialog picture and the logo alike."""

import math

from art_canvas import (FONT_BOLD, grow, intersect, lighter, darker, mix, rgba, ring, rotate_points, sd_arc,
                        sd_circle, sd_ellipse, sd_polygon, sd_polyline, sd_rrect, sd_segment, star_points,
                        subtract, union, vgrad, rgrad, shell)

CARD_RED = "#D8262E"
CARD_BLUE = "#1D3A74"
GOLD = "#FFD23A"
GOLD_EDGE = "#A25028"
TITLE_BLUE = "#1F5C9E"
PANEL_BLUE = "#DDF1FF"
BORDER_BLUE = "#3E8FD0"

BUTTONS = {
    "green": ("#62BE30", "#3D8C16", "#377A12"),
    "orange": ("#FFA236", "#E0621A", "#CE471A"),
    "red": ("#F2604E", "#CB2012", "#A3180C"),
    "grey": ("#CACACA", "#9A9A9A", "#5B5B5B"),
    "blue": ("#5DB4F0", "#2A78C4", "#1F5C9E"),
}


def suit_colour(suit):
    return CARD_RED if suit in (1, 3) else CARD_BLUE


# ---- suits, in a normalised box: points in 0..1 across and down ----

def _heart_outline(n=160):
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((x, y))
    return pts


def _normalise(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    return [((x - x0) / (x1 - x0), (y - y0) / (y1 - y0)) for x, y in pts]


HEART = _normalise(_heart_outline())


def _diamond(n=24):
    # Sides bow inwards a little, as printed pips do.
    corners = [(0.5, 0.0), (1.0, 0.5), (0.5, 1.0), (0.0, 0.5)]
    pts = []
    for k in range(4):
        a, b = corners[k], corners[(k + 1) % 4]
        mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        cx, cy = mx + (0.5 - mx) * 0.16, my + (0.5 - my) * 0.16
        for i in range(n):
            t = i / n
            x = (1 - t) ** 2 * a[0] + 2 * (1 - t) * t * cx + t * t * b[0]
            y = (1 - t) ** 2 * a[1] + 2 * (1 - t) * t * cy + t * t * b[1]
            pts.append((x, y))
    return pts


DIAMOND = _diamond()


def _stem(x0, y0, w, h, box_to):
    # A foot that flares with concave sides.
    pts = []
    n = 12
    for i in range(n + 1):
        t = i / n
        half = 0.06 + 0.44 * t ** 2.2
        pts.append((0.5 + half * w, y0 + t * h))
    for i in range(n, -1, -1):
        t = i / n
        half = 0.06 + 0.44 * t ** 2.2
        pts.append((0.5 - half * w, y0 + t * h))
    return [box_to(x, y) for x, y in pts]


def suit_sdf(suit, x0, y0, w, h):
    """Signed distance of a suit symbol filling the box."""
    def to(px_, py_):
        return (x0 + px_ * w, y0 + py_ * h)

    if suit == 1:
        return sd_polygon([to(x, y) for x, y in HEART])
    if suit == 3:
        return sd_polygon([to(x * 0.84 + 0.08, y) for x, y in DIAMOND])
    if suit == 2:
        body = sd_polygon([to(x, (1 - y) * 0.78) for x, y in HEART])
        stem = sd_polygon(_stem(0.5, 0.56, 0.62, 0.44, to))
        return union(body, stem)
    # club: three leaves and a foot
    r = 0.235
    leaves = [sd_circle(*to(0.5, r), r * w), sd_circle(*to(r, 0.52), r * w), sd_circle(*to(1 - r, 0.52), r * w)]
    centre = sd_polygon([to(0.5, 0.25), to(0.3, 0.5), to(0.5, 0.72), to(0.7, 0.5)])
    stem = sd_polygon(_stem(0.5, 0.5, 0.62, 0.5, to))
    return union(*leaves, centre, stem)


def draw_suit(c, suit, x0, y0, w, h, colour=None):
    colour = colour or suit_colour(suit)
    f = suit_sdf(suit, x0, y0, w, h)
    bbox = (x0, y0, x0 + w, y0 + h)
    c.fill(f, vgrad(lighter(colour, 0.12), darker(colour, 0.08), y0, y0 + h), bbox)


# ---- plates, buttons, panels ----

def button(c, colours, x0=0.0, y0=0.0, x1=None, y1=None, radius=None, outline=4.0):
    """A game button: gradient body, light band in its top third, 4-unit outline."""
    x1 = c.wu if x1 is None else x1
    y1 = c.hu if y1 is None else y1
    top, bottom, edge = BUTTONS[colours] if isinstance(colours, str) else colours
    h = y1 - y0
    r = min(radius if radius is not None else h * 0.3, min(x1 - x0, h) / 3.0)
    body = sd_rrect(x0, y0, x1, y1, r)
    bbox = (x0, y0, x1, y1)
    # a darker lip under the body gives it some depth
    c.fill(body, darker(bottom, 0.25), bbox)
    inner = sd_rrect(x0, y0, x1, y1 - h * 0.06, r)
    c.fill(inner, vgrad(top, bottom, y0, y1), bbox)
    band = sd_rrect(x0 + outline + r * 0.35, y0 + outline + h * 0.05, x1 - outline - r * 0.35, y0 + h / 3.0,
                    max(r * 0.6, 1.0))
    c.fill(band, vgrad(rgba("#FFFFFF", 0.45), rgba("#FFFFFF", 0.12), y0, y0 + h / 3.0), bbox)
    c.fill(ring(body, outline), edge, bbox)


def panel(c, fill, border, radius, border_width, x0=0.0, y0=0.0, x1=None, y1=None, alpha=1.0):
    x1 = c.wu if x1 is None else x1
    y1 = c.hu if y1 is None else y1
    f = sd_rrect(x0, y0, x1, y1, radius)
    c.fill(f, rgba(fill, alpha) if isinstance(fill, str) else fill)
    if border_width > 0:
        c.fill(ring(f, border_width), border if not isinstance(border, str) else rgba(border, 1.0))


def disc(c, cx, cy, r, fill, rim=None, rim_width=0.0):
    c.fill(sd_circle(cx, cy, r), fill, (cx - r, cy - r, cx + r, cy + r))
    if rim is not None and rim_width > 0:
        c.fill(ring(sd_circle(cx, cy, r), rim_width), rim, (cx - r, cy - r, cx + r, cy + r))


def coin(c, cx, cy, r):
    bbox = (cx - r, cy - r, cx + r, cy + r)
    c.fill(sd_circle(cx, cy, r), GOLD_EDGE, bbox)
    c.fill(sd_circle(cx, cy - r * 0.03, r * 0.9), rgrad("#FFF1A8", GOLD, cx - r * 0.3, cy - r * 0.35, r * 1.3), bbox)
    c.fill(shell(sd_circle(cx, cy, r * 0.7), r * 0.07), rgba("#D9982A", 0.9), bbox)
    star = sd_polygon(star_points(cx, cy + r * 0.02, r * 0.45, r * 0.19))
    c.fill(star, "#E8A42C", bbox)
    c.fill(sd_polygon(star_points(cx - r * 0.03, cy - r * 0.02, r * 0.42, r * 0.17)), "#FFE98A", bbox)


# ---- icons ----

def gear(c, cx, cy, r, colour, teeth=8, hole=0.38):
    pts = []
    n = teeth * 8
    for i in range(n):
        a = 2 * math.pi * i / n
        phase = (i % 8)
        rr = r if phase in (1, 2, 3, 4) else r * 0.78
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    body = union(sd_polygon(pts), sd_circle(cx, cy, r * 0.8))
    c.fill(subtract(body, sd_circle(cx, cy, r * hole)), colour, (cx - r, cy - r, cx + r, cy + r))


def wand(c, x0, y0, size, shaft="#FFFFFF", tip="#FFFFFF", star_colour=GOLD, sparkle=None):
    """A wand from the bottom left towards a star at the top right of a size x size box."""
    a = (x0 + size * 0.16, y0 + size * 0.86)
    b = (x0 + size * 0.6, y0 + size * 0.42)
    c.fill(sd_segment(a[0], a[1], b[0], b[1], size * 0.065), shaft, (x0, y0, x0 + size, y0 + size))
    t = 0.72
    m = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
    c.fill(sd_segment(m[0], m[1], b[0], b[1], size * 0.068), tip, (x0, y0, x0 + size, y0 + size))
    sx, sy = x0 + size * 0.7, y0 + size * 0.3
    c.fill(sd_polygon(star_points(sx, sy, size * 0.27, size * 0.115)), star_colour, (x0, y0, x0 + size, y0 + size))
    if sparkle:
        for (fx, fy, fr) in ((0.3, 0.22, 0.07), (0.9, 0.62, 0.055), (0.5, 0.1, 0.045)):
            c.fill(sd_polygon(star_points(x0 + size * fx, y0 + size * fy, size * fr, size * fr * 0.35, 4)),
                   sparkle, (x0, y0, x0 + size, y0 + size))


def arrow_head(tip, direction, length, width):
    dx, dy = direction
    n = math.hypot(dx, dy)
    dx, dy = dx / n, dy / n
    bx, by = tip[0] - dx * length, tip[1] - dy * length
    return [tip, (bx - dy * width / 2, by + dx * width / 2), (bx + dy * width / 2, by - dx * width / 2)]


def shuffle_arrows(c, x0, y0, size, colour):
    s = size
    w = s * 0.075
    # two paths that cross in the middle, each ending in a head on the right
    p1 = [(x0 + s * 0.1, y0 + s * 0.3), (x0 + s * 0.3, y0 + s * 0.3), (x0 + s * 0.6, y0 + s * 0.7),
          (x0 + s * 0.74, y0 + s * 0.7)]
    p2 = [(x0 + s * 0.1, y0 + s * 0.7), (x0 + s * 0.3, y0 + s * 0.7), (x0 + s * 0.6, y0 + s * 0.3),
          (x0 + s * 0.74, y0 + s * 0.3)]
    box = (x0, y0, x0 + s, y0 + s)
    for p in (p1, p2):
        c.fill(sd_polyline(p, w), colour, box)
        tip = (x0 + s * 0.93, p[-1][1])
        c.fill(sd_polygon(arrow_head(tip, (1, 0), s * 0.22, s * 0.3)), colour, box)


def bulb(c, x0, y0, size, glass, base, shine=None):
    s = size
    cx = x0 + s / 2
    box = (x0, y0, x0 + s, y0 + s)
    globe = union(sd_circle(cx, y0 + s * 0.38, s * 0.27),
                  sd_polygon([(cx - s * 0.2, y0 + s * 0.52), (cx + s * 0.2, y0 + s * 0.52),
                              (cx + s * 0.12, y0 + s * 0.7), (cx - s * 0.12, y0 + s * 0.7)]))
    c.fill(globe, glass, box)
    if shine:
        c.fill(sd_arc(cx, y0 + s * 0.38, s * 0.18, s * 0.03, 195, 250), shine, box)
    for k in range(3):
        yy = y0 + s * (0.74 + 0.07 * k)
        c.fill(sd_rrect(cx - s * 0.13 + k * s * 0.015, yy, cx + s * 0.13 - k * s * 0.015, yy + s * 0.05, s * 0.025),
               base, box)
    c.fill(sd_rrect(cx - s * 0.06, y0 + s * 0.93, cx + s * 0.06, y0 + s * 0.97, s * 0.02), base, box)


def undo_arrow(c, x0, y0, size, colour):
    s = size
    box = (x0, y0, x0 + s, y0 + s)
    cx, cy, r = x0 + s * 0.52, y0 + s * 0.55, s * 0.28
    c.fill(sd_arc(cx, cy, r, s * 0.07, -90, 150), colour, box)
    # head on the top end, pointing left
    tip = (x0 + s * 0.14, y0 + s * 0.27)
    c.fill(sd_polygon(arrow_head(tip, (-1, 0), s * 0.26, s * 0.34)), colour, box)
    c.fill(sd_segment(tip[0] + s * 0.2, cy - r, cx, cy - r, s * 0.07), colour, box)


def circle_arrow(c, cx, cy, r, width, colour, head=None, start=-60, end=250):
    c.fill(sd_arc(cx, cy, r, width / 2, start, end), colour, (cx - r * 1.6, cy - r * 1.6, cx + r * 1.6, cy + r * 1.6))
    a = math.radians(start)
    tip_base = (cx + r * math.cos(a), cy + r * math.sin(a))
    # tangent direction at the start, going against the arc's drawing direction
    d = (math.sin(a), -math.cos(a))
    head = head or width * 2.6
    tip = (tip_base[0] + d[0] * head * 0.7, tip_base[1] + d[1] * head * 0.7)
    base = (tip_base[0] - d[0] * head * 0.3, tip_base[1] - d[1] * head * 0.3)
    n = (-d[1], d[0])
    pts = [tip, (base[0] + n[0] * head * 0.6, base[1] + n[1] * head * 0.6),
           (base[0] - n[0] * head * 0.6, base[1] - n[1] * head * 0.6)]
    c.fill(sd_polygon(pts), colour, (cx - r * 2, cy - r * 2, cx + r * 2, cy + r * 2))


def house(c, x0, y0, size, colour, door=None):
    s = size
    box = (x0, y0, x0 + s, y0 + s)
    roof = sd_polygon([(x0 + s * 0.5, y0 + s * 0.1), (x0 + s * 0.95, y0 + s * 0.5), (x0 + s * 0.05, y0 + s * 0.5)])
    walls = sd_rrect(x0 + s * 0.2, y0 + s * 0.44, x0 + s * 0.8, y0 + s * 0.9, s * 0.04)
    body = union(roof, walls)
    if door is None:
        body = subtract(body, sd_rrect(x0 + s * 0.42, y0 + s * 0.62, x0 + s * 0.58, y0 + s * 0.92, s * 0.03))
        c.fill(body, colour, box)
    else:
        c.fill(body, colour, box)
        c.fill(sd_rrect(x0 + s * 0.42, y0 + s * 0.62, x0 + s * 0.58, y0 + s * 0.9, s * 0.03), door, box)
    c.fill(sd_rrect(x0 + s * 0.68, y0 + s * 0.16, x0 + s * 0.8, y0 + s * 0.36, s * 0.01), colour, box)


def video_mark(c, x0, y0, w, h, colour, play=None):
    """A camera: a rounded body and a lens wedge on its right."""
    box = (x0, y0, x0 + w, y0 + h)
    body = sd_rrect(x0 + w * 0.04, y0 + h * 0.12, x0 + w * 0.7, y0 + h * 0.88, h * 0.16)
    lens = sd_polygon([(x0 + w * 0.66, y0 + h * 0.5), (x0 + w * 0.97, y0 + h * 0.18), (x0 + w * 0.97, y0 + h * 0.82)])
    if play is None:
        tri = sd_polygon([(x0 + w * 0.28, y0 + h * 0.32), (x0 + w * 0.5, y0 + h * 0.5), (x0 + w * 0.28, y0 + h * 0.68)])
        c.fill(subtract(union(body, lens), tri), colour, box)
    else:
        c.fill(union(body, lens), colour, box)
        c.fill(sd_polygon([(x0 + w * 0.28, y0 + h * 0.32), (x0 + w * 0.5, y0 + h * 0.5),
                           (x0 + w * 0.28, y0 + h * 0.68)]), play, box)


def check_mark(c, x0, y0, w, h, colour, width):
    pts = [(x0 + w * 0.1, y0 + h * 0.52), (x0 + w * 0.4, y0 + h * 0.82), (x0 + w * 0.9, y0 + h * 0.18)]
    c.fill(sd_polyline(pts, width / 2), colour, (x0, y0, x0 + w, y0 + h))


def cross(c, cx, cy, r, width, colour):
    box = (cx - r - width, cy - r - width, cx + r + width, cy + r + width)
    c.fill(union(sd_segment(cx - r, cy - r, cx + r, cy + r, width / 2),
                 sd_segment(cx - r, cy + r, cx + r, cy - r, width / 2)), colour, box)


def plus(c, cx, cy, r, width, colour):
    box = (cx - r - width, cy - r - width, cx + r + width, cy + r + width)
    c.fill(union(sd_segment(cx - r, cy, cx + r, cy, width / 2), sd_segment(cx, cy - r, cx, cy + r, width / 2)),
           colour, box)


def padlock(c, x0, y0, size, body_colour, shackle_colour):
    s = size
    box = (x0, y0, x0 + s, y0 + s)
    c.fill(sd_arc(x0 + s * 0.5, y0 + s * 0.42, s * 0.2, s * 0.06, 180, 360), shackle_colour, box)
    c.fill(sd_segment(x0 + s * 0.3, y0 + s * 0.42, x0 + s * 0.3, y0 + s * 0.52, s * 0.06), shackle_colour, box)
    c.fill(sd_segment(x0 + s * 0.7, y0 + s * 0.42, x0 + s * 0.7, y0 + s * 0.52, s * 0.06), shackle_colour, box)
    body = sd_rrect(x0 + s * 0.18, y0 + s * 0.48, x0 + s * 0.82, y0 + s * 0.92, s * 0.08)
    c.fill(body, body_colour, box)
    hole = union(sd_circle(x0 + s * 0.5, y0 + s * 0.65, s * 0.06),
                 sd_polygon([(x0 + s * 0.47, y0 + s * 0.66), (x0 + s * 0.53, y0 + s * 0.66),
                             (x0 + s * 0.55, y0 + s * 0.8), (x0 + s * 0.45, y0 + s * 0.8)]))
    c.fill(hole, darker(body_colour, 0.5), box)


def trophy(c, x0, y0, w, h, gold=GOLD, edge=GOLD_EDGE):
    box = (x0, y0, x0 + w, y0 + h)
    cx = x0 + w / 2
    cup_top, cup_bottom = y0 + h * 0.08, y0 + h * 0.58
    cup = sd_polygon([(cx - w * 0.3, cup_top)] +
                     [(cx - w * 0.3 * math.cos(t * math.pi / 2) ** 0.7 * (1 - 0.1 * t),
                       cup_top + (cup_bottom - cup_top) * math.sin(t * math.pi / 2)) for t in
                      [i / 10 for i in range(1, 11)]] +
                     [(cx + w * 0.3 * math.cos(t * math.pi / 2) ** 0.7 * (1 - 0.1 * t),
                       cup_top + (cup_bottom - cup_top) * math.sin(t * math.pi / 2)) for t in
                      [i / 10 for i in range(10, 0, -1)]] +
                     [(cx + w * 0.3, cup_top)])
    handles = union(sd_arc(cx - w * 0.3, y0 + h * 0.26, w * 0.13, w * 0.035, 90, 270),
                    sd_arc(cx + w * 0.3, y0 + h * 0.26, w * 0.13, w * 0.035, -90, 90))
    stem = sd_polygon([(cx - w * 0.05, cup_bottom - h * 0.02), (cx + w * 0.05, cup_bottom - h * 0.02),
                       (cx + w * 0.08, y0 + h * 0.76), (cx - w * 0.08, y0 + h * 0.76)])
    base = union(sd_rrect(cx - w * 0.2, y0 + h * 0.75, cx + w * 0.2, y0 + h * 0.84, h * 0.02),
                 sd_rrect(cx - w * 0.26, y0 + h * 0.83, cx + w * 0.26, y0 + h * 0.96, h * 0.03))
    whole = union(cup, handles, stem, base)
    c.fill(grow(whole, w * 0.025), edge, box)
    c.fill(whole, vgrad(lighter(gold, 0.4), gold, y0, y0 + h), box)
    c.fill(sd_polygon(star_points(cx, y0 + h * 0.3, w * 0.12, w * 0.05)), lighter(gold, 0.6), box)
    c.fill(sd_rrect(cx - w * 0.22, y0 + h * 0.86, cx + w * 0.22, y0 + h * 0.93, h * 0.02), darker(gold, 0.2), box)


def envelope(c, x0, y0, w, h, colour, line):
    box = (x0, y0, x0 + w, y0 + h)
    body = sd_rrect(x0 + w * 0.05, y0 + h * 0.12, x0 + w * 0.95, y0 + h * 0.88, h * 0.08)
    c.fill(body, colour, box)
    c.fill(sd_polyline([(x0 + w * 0.1, y0 + h * 0.22), (x0 + w * 0.5, y0 + h * 0.58), (x0 + w * 0.9, y0 + h * 0.22)],
                       h * 0.05), line, box)


def note(c, x0, y0, s, colour):
    box = (x0, y0, x0 + s, y0 + s)
    heads = union(sd_ellipse(x0 + s * 0.3, y0 + s * 0.74, s * 0.12, s * 0.09),
                  sd_ellipse(x0 + s * 0.7, y0 + s * 0.66, s * 0.12, s * 0.09))
    stems = union(sd_segment(x0 + s * 0.4, y0 + s * 0.74, x0 + s * 0.4, y0 + s * 0.26, s * 0.03),
                  sd_segment(x0 + s * 0.8, y0 + s * 0.66, x0 + s * 0.8, y0 + s * 0.18, s * 0.03))
    beam = sd_polygon([(x0 + s * 0.37, y0 + s * 0.22), (x0 + s * 0.83, y0 + s * 0.12),
                       (x0 + s * 0.83, y0 + s * 0.24), (x0 + s * 0.37, y0 + s * 0.34)])
    c.fill(union(heads, stems, beam), colour, box)


def speaker(c, x0, y0, s, colour, waves=True):
    box = (x0, y0, x0 + s, y0 + s)
    body = sd_polygon([(x0 + s * 0.14, y0 + s * 0.38), (x0 + s * 0.3, y0 + s * 0.38), (x0 + s * 0.52, y0 + s * 0.18),
                       (x0 + s * 0.52, y0 + s * 0.82), (x0 + s * 0.3, y0 + s * 0.62), (x0 + s * 0.14, y0 + s * 0.62)])
    c.fill(body, colour, box)
    if waves:
        c.fill(sd_arc(x0 + s * 0.52, y0 + s * 0.5, s * 0.14, s * 0.035, -50, 50), colour, box)
        c.fill(sd_arc(x0 + s * 0.52, y0 + s * 0.5, s * 0.28, s * 0.035, -50, 50), colour, box)


def laurel(c, cx, cy, r, colour):
    box = (cx - r * 1.3, cy - r * 1.3, cx + r * 1.3, cy + r * 1.3)
    for side in (-1, 1):
        for k in range(6):
            a = math.radians(90 + side * (35 + k * 24))
            lx, ly = cx + r * math.cos(a), cy + r * math.sin(a)
            leaf = sd_ellipse(lx, ly, r * 0.2, r * 0.09)
            ang = math.degrees(a) + 90 * side
            # rotate by evaluating in rotated coordinates
            c.fill(_rotated(leaf, lx, ly, ang), colour, box)


def _rotated(f, cx, cy, degrees):
    a = math.radians(degrees)
    ca, sa = math.cos(a), math.sin(a)

    def g(X, Y):
        dx, dy = X - cx, Y - cy
        return f(cx + dx * ca + dy * sa, cy - dx * sa + dy * ca)
    return g


rotated = _rotated
