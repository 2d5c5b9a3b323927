"""Draws one sprite sheet at one definition: the frames packed into one texture, and the sheet's
property list (format 2, untrimmed, unrotated).

    art_sheet.py SHEET DEFINITION RESOURCES_DIR TEXTURE_PNG

The texture goes to TEXTURE_PNG (straight alpha), for the container tool to wrap; the property
list goes under RESOURCES_DIR/DEFINITION/ and names the texture by its container's bare name."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402
from PIL import Image  # noqa: E402

from art_canvas import DEFINITIONS, Canvas, save_png  # noqa: E402
import art_frames  # noqa: E402
import art_plist  # noqa: E402

GAP = 2  # pixels between frames; each frame's 1 px extrusion fills it
MAX_SIDE = 4096


def pack(sizes, width):
    """Shelf packing, tallest first, names breaking ties; None when a frame cannot fit."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    places = [None] * len(sizes)
    x, y, shelf = 1, 1, 0
    for i in order:
        w, h = sizes[i]
        if w + 2 > width:
            return None
        if x + w + 1 > width:
            x, y, shelf = 1, y + shelf + GAP, 0
        places[i] = (x, y)
        x += w + GAP
        shelf = max(shelf, h)
    return places, y + shelf + 1


def best_layout(sizes):
    best = None
    for width in (256, 512, 1024, 2048, 4096):
        packed = pack(sizes, width)
        if packed is None:
            continue
        places, height = packed
        if height > MAX_SIDE:
            continue
        key = (max(width, height), width * height)
        if best is None or key < best[0]:
            best = (key, width, height, places)
    if best is None:
        raise SystemExit("frames do not fit a %d px texture" % MAX_SIDE)
    return best[1], best[2], best[3]


def extrude(texture, picture, x, y):
    """Pastes a frame with its edge pixels repeated one pixel outwards."""
    w, h = picture.shape[1], picture.shape[0]
    padded = np.pad(picture, ((1, 1), (1, 1), (0, 0)), mode="edge")
    texture[y - 1:y + h + 1, x - 1:x + w + 1] = padded


def draw_sheet(sheet, definition):
    width = DEFINITIONS[definition]
    _, make = art_frames.SHEETS[sheet]
    frames = []
    for name, wu, hu, draw in make():
        canvas = Canvas(wu, hu, width)
        draw(canvas)
        frames.append((name, np.asarray(canvas.image())))
    return frames


def write_sheet(frames, plist_path, texture_path, texture_name):
    """Packs drawn frames (name, straight RGBA array) into one texture and writes the sheet."""
    names = [n for n, _ in frames]
    if len(set(names)) != len(names):
        raise SystemExit("a frame name appears twice in %s" % plist_path)
    sizes = [(p.shape[1], p.shape[0]) for _, p in frames]
    tw, th, places = best_layout(sizes)
    texture = np.zeros((th, tw, 4), dtype=np.uint8)
    for (name, picture), (x, y) in zip(frames, places):
        extrude(texture, picture, x, y)
    os.makedirs(os.path.dirname(texture_path), exist_ok=True)
    save_png(Image.fromarray(texture, "RGBA"), texture_path)

    entries = {}
    for (name, picture), (x, y) in zip(frames, places):
        w, h = picture.shape[1], picture.shape[0]
        entries[name] = {
            "frame": "{{%d,%d},{%d,%d}}" % (x, y, w, h),
            "offset": "{0,0}",
            "rotated": False,
            "sourceSize": "{%d,%d}" % (w, h),
        }
    root = {"frames": entries,
            "metadata": {"format": 2, "textureFileName": texture_name, "size": "{%d,%d}" % (tw, th)}}
    os.makedirs(os.path.dirname(plist_path), exist_ok=True)
    art_plist.write(root, plist_path)


def main():
    sheet, definition, resources, texture_png = sys.argv[1:5]
    base, _ = art_frames.SHEETS[sheet]
    write_sheet(draw_sheet(sheet, definition), os.path.join(resources, definition, base + ".plist"), texture_png,
                os.path.basename(base) + ".pvr.ccz")


if __name__ == "__main__":
    main()
