"""The map's page pictures: 50 pages of 480 x 800 design units, page 0 at the bottom, each with
a road through its 30 level points.

    art_map.py DEFINITION FIRST LAST RESOURCES_DIR    pages FIRST..LAST at one definition

The ground, its colour bands and the road are functions of the position on the whole map, so
pages join without a seam; the road runs through the same points the map's configuration holds,
computed by the same formula. Decorations are seeded by the page index and keep away from the
points and the road."""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402
from PIL import Image  # noqa: E402

from art_canvas import (Canvas, darker, lighter, mix, rgba, save_webp, sd_circle, sd_ellipse, sd_polygon,  # noqa: E402
                        sd_rrect, sd_segment, star_points, union, vgrad)

PAGE_W, PAGE_H = 480, 800
PAGES = 50
LEVELS_PER_PAGE = 30
ROAD_HALF = 20.0
POINT_CLEARANCE = 60.0

# Ground colours by band of ten pages: meadow, forest, autumn, desert, snow.
THEMES = [
    ("#7CC456", "#5EA83E"),
    ("#4E9A48", "#2F7436"),
    ("#B9B04A", "#C8702E"),
    ("#EDD79C", "#D9B46A"),
    ("#EAF4FA", "#C9DDEA"),
]
ROAD = ("#F0DCA8", "#C7A46A")
SNOW_ROAD = ("#D9CFC0", "#A8988A")


def level_point(level):
    """The level's point in its page, in design units from the page's bottom left."""
    i = level - 1
    p, k = divmod(i, LEVELS_PER_PAGE)
    r, c = divmod(k, 5)
    g = 6 * p + r
    c2 = c if g % 2 == 0 else 4 - c
    x = 64 + 88 * c2 + ((37 * level) % 13) - 6
    y = 67 + 133 * r + ((53 * level) % 11) - 5
    return p, x, y


def global_point(level):
    p, x, y = level_point(level)
    return x, y + p * PAGE_H


def theme_colours(gy):
    """Ground colours at a height of the whole map. Near a band's edge the colours lean halfway
    towards the neighbouring band, meeting it at the edge, so there is no seam."""
    band = gy / (10 * PAGE_H)
    idx = np.clip(np.floor(band), 0, 4).astype(int)
    frac = band - np.floor(band)
    to_next = np.where(idx < 4, np.clip((frac - 0.96) / 0.08, 0, 0.5), 0.0)
    to_prev = np.where(idx > 0, np.clip((0.04 - frac) / 0.08, 0, 0.5), 0.0)
    nxt, prv = np.clip(idx + 1, 0, 4), np.clip(idx - 1, 0, 4)
    out = []
    for k in (0, 1):
        table = np.array([rgba(t[k])[:3] for t in THEMES])
        own = 1.0 - to_next - to_prev
        out.append(table[idx] * own[:, None] + table[nxt] * to_next[:, None] + table[prv] * to_prev[:, None])
    return out[0], out[1]


def hash_noise(ix, iy, salt):
    """A repeatable value in 0..1 for each lattice corner of the whole map."""
    h = (ix * 374761393 + iy * 668265263 + salt * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def value_noise(X, GY, cell, salt):
    fx, fy = X / cell, GY / cell
    ix, iy = np.floor(fx).astype(np.int64), np.floor(fy).astype(np.int64)
    tx, ty = fx - ix, fy - iy
    tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
    a = hash_noise(ix, iy, salt)
    b = hash_noise(ix + 1, iy, salt)
    c = hash_noise(ix, iy + 1, salt)
    d = hash_noise(ix + 1, iy + 1, salt)
    return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty


def ground(c, page):
    # The ground only varies over tens of units, so it is worked out on a grid a few pixels
    # apart and smoothed up to the page's pixels.
    step = 3
    gw, gh = (c.w + step - 1) // step + 1, (c.h + step - 1) // step + 1
    xs = (np.arange(gw) * step + 0.5) / c.sx
    ys = (np.arange(gh) * step + 0.5) / c.sy
    X, Y = np.meshgrid(xs, ys)
    gy = page * PAGE_H + (PAGE_H - Y)  # height on the whole map
    lo, hi = theme_colours(gy[:, 0])
    n = value_noise(X, gy, 46.0, 1) * 0.65 + value_noise(X, gy, 13.0, 2) * 0.35
    t = np.clip((n - 0.25) * 1.6, 0, 1)[..., None]
    coarse = lo[:, None, :] * (1 - t) + hi[:, None, :] * t
    for k in range(3):
        channel = Image.fromarray(coarse[..., k].astype(np.float32), "F")
        full = channel.resize((gw * step, gh * step), Image.BILINEAR)
        c.buf[..., k] = np.asarray(full, dtype=np.float64)[:c.h, :c.w]
    c.buf[..., 3] = 1.0


def road_path():
    """The road through every level point of the map, with a start before level 1 and the
    finish beyond the last, as a smooth curve sampled finely (global design units)."""
    pts = [(69.0, -60.0), (69.0, 0.0)]
    pts += [tuple(map(float, global_point(level))) for level in range(1, PAGES * LEVELS_PER_PAGE + 1)]
    last = pts[-1]
    pts += [(last[0] + 60.0, last[1] + 40.0), (150.0, PAGES * PAGE_H - 30.0)]
    out = []
    for i in range(len(pts) - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, len(pts) - 1)]
        steps = max(2, int(math.hypot(p2[0] - p1[0], p2[1] - p1[1]) / 12))
        for s in range(steps):
            t = s / steps
            t2, t3 = t * t, t * t * t
            x = 0.5 * ((2 * p1[0]) + (-p0[0] + p2[0]) * t + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2 +
                       (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            y = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2 +
                       (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            out.append((x, y))
    out.append(pts[-1])
    return out


def to_canvas(page, x, gy):
    return x, PAGE_H - (gy - page * PAGE_H)


def draw_road(c, page, path):
    lo, hi = page * PAGE_H - 60, (page + 1) * PAGE_H + 60
    seg = [(a, b) for a, b in zip(path, path[1:]) if max(a[1], b[1]) >= lo and min(a[1], b[1]) <= hi]
    snow = page >= 40
    light, dark = SNOW_ROAD if snow else ROAD
    for half, colour in ((ROAD_HALF + 3, dark), (ROAD_HALF, light)):
        for a, b in seg:
            ax, ay = to_canvas(page, *a)
            bx, by = to_canvas(page, *b)
            box = (min(ax, bx) - half, min(ay, by) - half, max(ax, bx) + half, max(ay, by) + half)
            c.fill(sd_segment(ax, ay, bx, by, half), colour, box)
    # pebbles along the middle, every few samples
    for k, (a, b) in enumerate(seg):
        if k % 3:
            continue
        ax, ay = to_canvas(page, *a)
        if -5 <= ay <= PAGE_H + 5:
            jitter = hash_noise(int(a[0] * 10), int(a[1] * 10), 7) - 0.5
            c.fill(sd_circle(ax + jitter * 14, ay, 1.6), rgba(dark, 0.55), (ax - 12, ay - 4, ax + 12, ay + 4))


def distance_to_path(x, y, path):
    best = 1e9
    for a, b in zip(path, path[1:]):
        dx, dy = b[0] - a[0], b[1] - a[1]
        l2 = dx * dx + dy * dy or 1e-9
        t = max(0.0, min(1.0, ((x - a[0]) * dx + (y - a[1]) * dy) / l2))
        best = min(best, math.hypot(x - a[0] - t * dx, y - a[1] - t * dy))
    return best


# ---- decorations, drawn at a canvas position (x, y top-down) with a size ----

def tree(c, x, y, s, crown, trunk="#7A4A24"):
    c.fill(sd_ellipse(x, y + 2, s * 0.45, s * 0.12), rgba("#000000", 0.18), (x - s, y - 4, x + s, y + 8))
    c.fill(sd_rrect(x - s * 0.08, y - s * 0.55, x + s * 0.08, y, s * 0.03), trunk, (x - s, y - s, x + s, y + 2))
    box = (x - s, y - s * 1.5, x + s, y)
    c.fill(union(sd_circle(x, y - s * 0.9, s * 0.42), sd_circle(x - s * 0.25, y - s * 0.7, s * 0.32),
                 sd_circle(x + s * 0.27, y - s * 0.72, s * 0.3)), crown, box)
    c.fill(sd_circle(x - s * 0.12, y - s * 1.02, s * 0.16), lighter(crown, 0.25), box)


def pine(c, x, y, s, colour, snow=False):
    c.fill(sd_ellipse(x, y + 2, s * 0.4, s * 0.1), rgba("#000000", 0.18), (x - s, y - 4, x + s, y + 8))
    c.fill(sd_rrect(x - s * 0.07, y - s * 0.3, x + s * 0.07, y, 1), "#6A3E1E", (x - s, y - s, x + s, y + 2))
    box = (x - s, y - s * 1.8, x + s, y)
    for k in range(3):
        top = y - s * (1.7 - k * 0.4)
        base = y - s * (0.95 - k * 0.32)
        half = s * (0.3 + k * 0.12)
        tri = sd_polygon([(x, top), (x + half, base), (x - half, base)])
        c.fill(tri, darker(colour, 0.05 * k), box)
        if snow:
            cap = sd_polygon([(x, top), (x + half * 0.45, top + (base - top) * 0.4), (x - half * 0.45,
                                                                                  top + (base - top) * 0.4)])
            c.fill(cap, "#FFFFFF", box)


def flowers(c, x, y, s, rng):
    colours = ["#FF6B8A", "#FFE45A", "#FFFFFF", "#B68CFF"]
    for k in range(5):
        fx = x + (rng.random() - 0.5) * s * 1.6
        fy = y + (rng.random() - 0.5) * s * 0.6
        col = colours[rng.randrange(len(colours))]
        for a in range(5):
            ang = a * 2 * math.pi / 5
            c.fill(sd_circle(fx + math.cos(ang) * 2.6, fy + math.sin(ang) * 2.6, 2.2), col,
                   (fx - 6, fy - 6, fx + 6, fy + 6))
        c.fill(sd_circle(fx, fy, 1.6), "#FFB000", (fx - 3, fy - 3, fx + 3, fy + 3))


def rock(c, x, y, s, colour="#9AA3AA"):
    box = (x - s, y - s, x + s, y + 4)
    c.fill(sd_ellipse(x, y + 1, s * 0.7, s * 0.18), rgba("#000000", 0.15), box)
    c.fill(sd_ellipse(x, y - s * 0.28, s * 0.62, s * 0.38), colour, box)
    c.fill(sd_ellipse(x - s * 0.18, y - s * 0.42, s * 0.26, s * 0.14), lighter(colour, 0.3), box)


def hut(c, x, y, s, wall="#E8C48A", roof="#B5482E"):
    box = (x - s, y - s * 1.3, x + s, y + 4)
    c.fill(sd_ellipse(x, y + 2, s * 0.7, s * 0.12), rgba("#000000", 0.18), box)
    c.fill(sd_rrect(x - s * 0.5, y - s * 0.6, x + s * 0.5, y, 2), wall, box)
    c.fill(sd_polygon([(x - s * 0.66, y - s * 0.55), (x, y - s * 1.15), (x + s * 0.66, y - s * 0.55)]), roof, box)
    c.fill(sd_rrect(x - s * 0.12, y - s * 0.34, x + s * 0.12, y, 1), "#6A3E1E", box)
    c.fill(sd_rrect(x + s * 0.22, y - s * 0.46, x + s * 0.4, y - s * 0.3, 1), "#8FD3FF", box)


def cactus(c, x, y, s):
    col = "#4E9A48"
    box = (x - s, y - s * 1.4, x + s, y + 4)
    c.fill(sd_ellipse(x, y + 1, s * 0.4, s * 0.1), rgba("#000000", 0.15), box)
    c.fill(union(sd_rrect(x - s * 0.12, y - s * 1.2, x + s * 0.12, y, s * 0.12),
                 sd_rrect(x - s * 0.45, y - s * 0.85, x - s * 0.25, y - s * 0.4, s * 0.1),
                 sd_rrect(x - s * 0.45, y - s * 0.5, x, y - s * 0.36, s * 0.07),
                 sd_rrect(x + s * 0.25, y - s * 1.0, x + s * 0.45, y - s * 0.55, s * 0.1),
                 sd_rrect(x, y - s * 0.68, x + s * 0.45, y - s * 0.54, s * 0.07)), col, box)


def snowman(c, x, y, s):
    box = (x - s, y - s * 1.4, x + s, y + 4)
    c.fill(sd_circle(x, y - s * 0.32, s * 0.34), "#FFFFFF", box)
    c.fill(sd_circle(x, y - s * 0.86, s * 0.24), "#FFFFFF", box)
    c.fill(sd_polygon([(x, y - s * 0.88), (x + s * 0.26, y - s * 0.84), (x, y - s * 0.8)]), "#FF8A2A", box)
    c.fill(sd_rrect(x - s * 0.2, y - s * 1.22, x + s * 0.2, y - s * 1.06, 1), "#2A2A2A", box)


def cloud(c, x, y, s):
    box = (x - s * 1.3, y - s * 0.7, x + s * 1.3, y + s * 0.4)
    shape = union(sd_ellipse(x, y, s * 0.9, s * 0.3), sd_circle(x - s * 0.3, y - s * 0.15, s * 0.32),
                  sd_circle(x + s * 0.25, y - s * 0.22, s * 0.4))
    c.fill(shape, rgba("#FFFFFF", 0.8), box)


def decoration_kinds(page):
    band = page // 10
    return [
        ["tree", "tree", "flowers", "flowers", "rock", "hut"],
        ["pine", "pine", "tree", "rock", "flowers", "hut"],
        ["autumn", "autumn", "pine_autumn", "rock", "hut", "flowers"],
        ["cactus", "cactus", "rock_sand", "rock_sand", "hut_sand"],
        ["pine_snow", "pine_snow", "snowman", "rock_snow", "hut_snow"],
    ][band]


def draw_decoration(c, kind, x, y, s, rng):
    if kind == "tree":
        tree(c, x, y, s, "#3E9A3A")
    elif kind == "autumn":
        tree(c, x, y, s, ["#E07A2A", "#D8462E", "#F0B43A"][rng.randrange(3)])
    elif kind == "pine":
        pine(c, x, y, s, "#2A6A34")
    elif kind == "pine_autumn":
        pine(c, x, y, s, "#6A7A2A")
    elif kind == "pine_snow":
        pine(c, x, y, s, "#3A7A5A", snow=True)
    elif kind == "flowers":
        flowers(c, x, y, s, rng)
    elif kind == "rock":
        rock(c, x, y, s * 0.6)
    elif kind == "rock_sand":
        rock(c, x, y, s * 0.7, "#C08A5A")
    elif kind == "rock_snow":
        rock(c, x, y, s * 0.6, "#B8C4CC")
    elif kind == "hut":
        hut(c, x, y, s)
    elif kind == "hut_sand":
        hut(c, x, y, s, "#F0D8A8", "#C8783A")
    elif kind == "hut_snow":
        hut(c, x, y, s, "#D8B088", "#FFFFFF")
    elif kind == "cactus":
        cactus(c, x, y, s)
    elif kind == "snowman":
        snowman(c, x, y, s)


def decorations(c, page, path):
    rng = random.Random(page)
    points = [level_point(level)[1:] for level in range(page * 30 + 1, page * 30 + 31)]
    # the neighbours across the page edges too, in this page's coordinates
    if page > 0:
        _, x, y = level_point(page * 30)
        points.append((x, y - PAGE_H))
    if page < PAGES - 1:
        _, x, y = level_point(page * 30 + 31)
        points.append((x, y + PAGE_H))
    local_path = [(x, gy - page * PAGE_H) for x, gy in path
                  if page * PAGE_H - 80 <= gy <= (page + 1) * PAGE_H + 80]
    kinds = decoration_kinds(page)
    placed = []
    attempts = 0
    while len(placed) < 22 and attempts < 600:
        attempts += 1
        x = rng.uniform(14, PAGE_W - 14)
        y = rng.uniform(20, PAGE_H - 10)  # design units, y up
        kind = kinds[rng.randrange(len(kinds))]
        size = rng.uniform(16, 26)
        reach = size * 1.1
        # the middle of a decoration keeps clear of every point, and most of its body too
        if any(math.hypot(x - px, y - py) < POINT_CLEARANCE + reach * 0.5 for px, py in points):
            continue
        if distance_to_path(x, y, local_path) < ROAD_HALF + reach * 0.6:
            continue
        if any(math.hypot(x - qx, y - qy) < (reach + qs) * 0.8 for qx, qy, qs, _ in placed):
            continue
        placed.append((x, y, reach, kind))
    # nearer the bottom is drawn later, so it stands in front
    for x, y, reach, kind in sorted(placed, key=lambda d: -d[1]):
        draw_decoration(c, kind, x, PAGE_H - y, reach / 1.1, rng)
    # clouds in the open, away from the points
    for _ in range(2):
        x, y = rng.uniform(40, PAGE_W - 40), rng.uniform(60, PAGE_H - 40)
        if all(math.hypot(x - px, y - py) > POINT_CLEARANCE + 50 for px, py in points):
            cloud(c, x, PAGE_H - y, rng.uniform(30, 42))


def start_area(c):
    # a paved square at the bottom edge under level 1, with a gate of two posts and pennants
    c.fill(sd_ellipse(69, PAGE_H + 8, 105, 34), "#C7A46A", (0, PAGE_H - 40, 180, PAGE_H))
    c.fill(sd_ellipse(69, PAGE_H + 8, 98, 29), "#E6D2A4", (0, PAGE_H - 40, 180, PAGE_H))
    for gx in (27, 111):
        c.fill(sd_rrect(gx - 3, PAGE_H - 34, gx + 3, PAGE_H - 4, 2), "#8A4F24", (gx - 5, PAGE_H - 40, gx + 5, PAGE_H))
    c.fill(sd_segment(27, PAGE_H - 32, 111, PAGE_H - 32, 1.0), "#5A3214", (22, PAGE_H - 36, 116, PAGE_H - 28))
    colours = ["#F2604E", "#FFD23A", "#62BE30", "#3E8FD0"]
    for k in range(7):
        fx = 33 + k * 12
        c.fill(sd_polygon([(fx - 5, PAGE_H - 32), (fx + 5, PAGE_H - 32), (fx, PAGE_H - 23)]), colours[k % 4],
               (fx - 6, PAGE_H - 34, fx + 6, PAGE_H - 20))


def finish_flag(c):
    x, y = 150, 30  # top-down: near the top edge, beyond the last point
    box = (x - 40, y - 30, x + 60, y + 60)
    c.fill(sd_ellipse(x, y + 46, 22, 6), rgba("#000000", 0.2), box)
    c.fill(sd_rrect(x - 2.5, y - 20, x + 2.5, y + 46, 2), "#6A3E1E", box)
    for row in range(3):
        for col in range(4):
            colour = "#FFFFFF" if (row + col) % 2 == 0 else "#222222"
            fx, fy = x + 2.5 + col * 10, y - 20 + row * 8
            c.fill(sd_rrect(fx, fy, fx + 10, fy + 8, 0), colour, (fx - 1, fy - 1, fx + 11, fy + 9))
    c.fill(sd_circle(x, y - 22, 4), "#FFD23A", box)


def draw_page(page, width):
    c = Canvas(PAGE_W, PAGE_H, width, pixels=(width, width * PAGE_H // PAGE_W))
    ground(c, page)
    path = road_path()
    if page == 0:
        start_area(c)
    draw_road(c, page, path)
    decorations(c, page, path)
    if page == PAGES - 1:
        finish_flag(c)
    return c.image().convert("RGB")


def main():
    definition, first, last, resources = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    width = {"480P": 480, "720P": 720, "1080P": 1080}[definition]
    folder = os.path.join(resources, definition, "Map", "Pages")
    os.makedirs(folder, exist_ok=True)
    for page in range(first, last + 1):
        save_webp(draw_page(page, width), os.path.join(folder, "MapPage%02d.webp" % page))


if __name__ == "__main__":
    main()
