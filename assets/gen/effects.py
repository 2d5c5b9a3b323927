"""Writes the effect data in the engine's own formats: the armature files, the win skeleton and
the particle files, plus the skeleton's atlas and picture for one definition.

    effects.py data OUTPUT_ROOT            armatures, skeleton, particles (the root)
    effects.py atlas DEFINITION OUTPUT_ROOT   WinEffect.atlas and WinEffect.png in 480P/720P/1080P

Armature places are design units from the armature's lower-left corner. The skeleton is created
at 480/1620, so its places are reference units and its image scales carry the inverse factor.
"""
import json
import math
import os
import sys

import data_plist

DESIGN_PER_UNIT = 480.0 / 1620.0
SKELETON_IMAGE_SCALE = 1620.0 / 480.0
DEFINITION_WIDTHS = {"480P": 480, "720P": 720, "1080P": 1080}

GAME_ANIMATIONS = "GameLayer/Animations"
MAP_ANIMATIONS = "Animation"


def r(value):
    """Rounded for the file, so that float noise never changes bytes."""
    return round(value, 4)


def key(time, image, x, y, scale=1.0, rotation=0.0, opacity=255.0, tween=True):
    frame = {"time": r(time), "image": image, "x": r(x), "y": r(y), "scale": r(scale),
             "rotation": r(rotation), "opacity": r(opacity)}
    if not tween:
        frame["tween"] = False
    return frame


def loose(effect_folder, effect, picture):
    return f"{effect_folder}/{effect}/{effect}/{picture}"


def collect_card_effect():
    name = "CollectCardEffect"
    w, h = 67.0, 100.0
    cx, cy = w / 2, h / 2
    length = 0.5
    glow = f"{name}/glow.png"
    flash = f"{name}/flash.png"
    spark = loose(GAME_ANIMATIONS, name, f"{name}_Lizi1.png")
    # The glow grows evenly over the whole movement; its peak opacity comes early.
    glow_scale = lambda t: 0.9 + 0.2 * t / length
    bones = {
        "glow": [key(0, glow, cx, cy, glow_scale(0), opacity=0),
                 key(0.1, glow, cx, cy, glow_scale(0.1), opacity=255),
                 key(length, glow, cx, cy, glow_scale(length), opacity=0)],
        "flash": [key(0, flash, cx, cy, opacity=180),
                  key(0.25, flash, cx, cy, opacity=0),
                  key(length, flash, cx, cy, opacity=0)],
        "spark": [key(0, spark, cx, cy, opacity=255),
                  key(length, spark, cx, cy + 50, opacity=0)],
    }
    return name, w, h, ["glow", "flash", "spark"], [movement(name, length, False, bones)]


def magic_effect():
    name = "MagicEffect"
    w, h = 100.0, 100.0
    cx, cy = w / 2, h / 2
    length = 1.67
    ring = f"{name}/ring.png"
    burst = f"{name}/burst.png"
    star = loose(GAME_ANIMATIONS, name, f"{name}_Lizi1.png")
    fade_from = 1.4
    ring_scale = lambda t: 0.2 + 1.2 * t / length
    ring_turn = lambda t: 180.0 * t / length
    bones = {
        "burst": [key(0, burst, cx, cy, 0.6, opacity=0),
                  key(0.3, burst, cx, cy, 0.6, opacity=0),
                  key(0.5, burst, cx, cy, 1.0, opacity=255),
                  key(1.2, burst, cx, cy, 1.2, opacity=0),
                  key(length, burst, cx, cy, 1.2, opacity=0)],
        "ring": [key(0, ring, cx, cy, ring_scale(0), ring_turn(0)),
                 key(fade_from, ring, cx, cy, ring_scale(fade_from), ring_turn(fade_from)),
                 key(length, ring, cx, cy, ring_scale(length), ring_turn(length), opacity=0)],
        "star": [key(0, star, cx, cy, 0.8, 0),
                 key(fade_from, star, cx, cy, 1.0, 720.0 * fade_from / length),
                 key(length, star, cx, cy, 1.0, 720.0, opacity=0)],
    }
    return name, w, h, ["burst", "ring", "star"], [movement(name, length, False, bones)]


def levelpoint_effect():
    name = "LevelpointEffect"
    w, h = 70.0, 70.0
    cx, cy = w / 2, h / 2
    halo = f"{name}/glow.png"
    ring = f"{name}/ring.png"
    spark1 = loose(MAP_ANIMATIONS, name, f"{name}_Lizi1.png")
    spark2 = loose(MAP_ANIMATIONS, name, f"{name}_Lizi2.png")
    unlock = 1.5
    unlock_bones = {
        # The halo ends where the looping movement starts, so one can follow the other.
        "halo": [key(0, halo, cx, cy, 0.9, opacity=0), key(unlock, halo, cx, cy, 0.9, opacity=160)],
        "ring": [key(0, ring, cx, cy, 0.3, opacity=255), key(unlock, ring, cx, cy, 1.5, opacity=0)],
        "spark1": [key(0, spark1, cx, cy, 0.6), key(unlock, spark1, cx - 55, cy + 45, 1.0, 90, 0)],
        "spark2": [key(0, spark2, cx, cy, 0.6), key(unlock, spark2, cx + 55, cy + 35, 1.0, -90, 0)],
    }
    normal = 1.2
    normal_bones = {
        "halo": [key(0, halo, cx, cy, 0.9, opacity=160),
                 key(normal / 2, halo, cx, cy, 1.05, opacity=255),
                 key(normal, halo, cx, cy, 0.9, opacity=160)],
        "ring": [key(0, "", cx, cy)],
        "spark1": [key(0, "", cx, cy)],
        "spark2": [key(0, "", cx, cy)],
    }
    return name, w, h, ["halo", "ring", "spark1", "spark2"], [
        movement("Unlock", unlock, False, unlock_bones), movement("Normal", normal, True, normal_bones)]


def map_award_effect():
    name = "MapAwardEffect"
    w, h = 100.0, 100.0
    cx, cy = w / 2, h / 2
    length = 1.5
    rays = f"{name}/rays.png"
    burst = f"{name}/burst.png"
    star = loose(MAP_ANIMATIONS, name, f"{name}_Lizi2.png")
    turn = lambda t: 90.0 * t / length
    bones = {
        "rays": [key(0, rays, cx, cy, 1.0, turn(0), 0), key(0.3, rays, cx, cy, 1.0, turn(0.3), 255),
                 key(1.1, rays, cx, cy, 1.0, turn(1.1), 255), key(length, rays, cx, cy, 1.0, turn(length), 0)],
        "burst": [key(0, burst, cx, cy, 0.2), key(length, burst, cx, cy, 1.2, opacity=0)],
        "star": [key(0, star, cx, cy, 0.0), key(0.3, star, cx, cy, 1.3), key(0.5, star, cx, cy, 1.0),
                 key(1.3, star, cx, cy, 1.0), key(length, star, cx, cy, 1.0, opacity=0)],
    }
    return name, w, h, ["rays", "burst", "star"], [movement(name, length, False, bones)]


def shop_video_reward_effect():
    name = "ShopVideoRewardEffect"
    w, h = 200.0, 200.0
    cx, cy = w / 2, h / 2
    length = 2.0
    rays = f"{name}/rays.png"
    glow = f"{name}/glow.png"
    # An eighth of a turn shows the eight-fold rays as they started: the loop has no seam.
    bones = {
        "rays": [key(0, rays, cx, cy, 1.0, 0), key(length, rays, cx, cy, 1.0, 45)],
        "glow": [key(0, glow, cx, cy, opacity=200), key(length / 2, glow, cx, cy, opacity=255),
                 key(length, glow, cx, cy, opacity=200)],
    }
    return name, w, h, ["rays", "glow"], [movement(name, length, True, bones)]


def movement(name, length, loop, bones):
    return {"name": name, "length": length, "loop": loop, "blend": 0.0, "bones": bones}


ARMATURES = (
    (GAME_ANIMATIONS, collect_card_effect),
    (GAME_ANIMATIONS, magic_effect),
    (MAP_ANIMATIONS, levelpoint_effect),
    (MAP_ANIMATIONS, map_award_effect),
    (MAP_ANIMATIONS, shop_video_reward_effect),
)


def write_json(path, value):
    data_plist.write_bytes(path, (json.dumps(value, indent=1, sort_keys=True, ensure_ascii=False) + "\n").encode())


def write_armatures(root):
    for folder, make in ARMATURES:
        name, w, h, bones, movements = make()
        write_json(os.path.join(root, f"{folder}/{name}/{name}.ExportJson"), {
            "spriteSheets": [f"{name}0.plist"],
            "armatures": [{"name": name, "width": w, "height": h, "bones": bones, "movements": movements}],
        })


# The win skeleton: places in reference units around the dialog's trophy point.
SKELETON_SLOTS = ("rays", "trophy", "ribbon", "star1", "star2", "star3")
STARS = (("star1", -350, 210, 0.0), ("star2", 360, 130, 0.8), ("star3", 20, 390, 1.6))
# The ribbon sits just below the trophy's base (the trophy reaches 240 units down).
RIBBON_Y = -355.0


def skeleton_key(time, image, x, y, scale=1.0, rotation=0.0, opacity=255.0):
    return key(time, image, x, y, scale * SKELETON_IMAGE_SCALE, rotation, opacity)


def write_skeleton(root):
    appear_length = 0.6
    appear = {
        "rays": [skeleton_key(0, "rays", 0, 0, opacity=0), skeleton_key(appear_length, "rays", 0, 0)],
        "trophy": [skeleton_key(0, "trophy", 0, 0, 0.0), skeleton_key(0.4, "trophy", 0, 0, 1.15),
                   skeleton_key(appear_length, "trophy", 0, 0, 1.0)],
        "ribbon": [skeleton_key(0, "ribbon", 0, RIBBON_Y - 200, opacity=0),
                   skeleton_key(0.4, "ribbon", 0, RIBBON_Y), skeleton_key(appear_length, "ribbon", 0, RIBBON_Y)],
    }
    for slot, x, y, _ in STARS:
        appear[slot] = [skeleton_key(0, "", x, y)]
    loop_length = 2.4
    loop = {
        # A twelfth of a turn brings the twelve-fold rays back to their first look.
        "rays": [skeleton_key(0, "rays", 0, 0, 1.0, 0), skeleton_key(loop_length, "rays", 0, 0, 1.0, 30)],
        "trophy": [skeleton_key(0, "trophy", 0, 0)],
        "ribbon": [skeleton_key(0, "ribbon", 0, RIBBON_Y)],
    }
    for slot, x, y, phase in STARS:
        # Each star twinkles once a loop, at its own moment, and ends as it began.
        frames = [skeleton_key(0, "star", x, y, 0.7, 0, 90)]
        peak = phase + 0.4
        frames.append(skeleton_key(phase, "star", x, y, 0.7, 0, 90))
        frames.append(skeleton_key(peak, "star", x, y, 1.1, 45, 255))
        frames.append(skeleton_key(peak + 0.4, "star", x, y, 0.7, 90, 90))
        frames.append(skeleton_key(loop_length, "star", x, y, 0.7, 90, 90))
        loop[slot] = frames if phase > 0 else frames[1:]
    folder = f"{GAME_ANIMATIONS}/WinEffect"
    write_json(os.path.join(root, f"{folder}/WinEffect.json"), {
        "slots": list(SKELETON_SLOTS),
        "animations": [movement("WinAppearEffect", appear_length, False, appear),
                       movement("WinLoopEffect", loop_length, True, loop)],
    })


PARTICLES = (
    ("CollectCardEffect", {"maxParticles": 24, "duration": 0.4, "lifespan": 0.5, "lifespanVariance": 0.15,
                           "angle": 90.0, "angleVariance": 60.0, "speed": 400.0, "speedVariance": 120.0,
                           "gravityY": -600.0, "startSize": 60.0, "startSizeVariance": 20.0, "endSize": 10.0,
                           "additive": True, "autoRemoveOnFinish": True}),
    ("MagicEffect", {"maxParticles": 60, "duration": 1.2, "lifespan": 0.8, "lifespanVariance": 0.3,
                     "angle": 90.0, "angleVariance": 180.0, "speed": 300.0, "speedVariance": 100.0,
                     "startSize": 70.0, "startSizeVariance": 30.0, "endSize": 0.0,
                     "additive": True, "autoRemoveOnFinish": True}),
    ("WinEffect", {"maxParticles": 120, "duration": -1.0, "emissionRate": 40.0, "lifespan": 3.0,
                   "lifespanVariance": 1.0, "angle": 270.0, "angleVariance": 30.0, "speed": 350.0,
                   "speedVariance": 150.0, "gravityY": -300.0, "positionVarianceX": 900.0,
                   "startSize": 80.0, "startSizeVariance": 30.0, "endSize": 40.0, "endOpacity": 0.0}),
)


def write_particles(root):
    for effect, values in PARTICLES:
        base = f"{GAME_ANIMATIONS}/{effect}/{effect}/{effect}_Lizi1"
        data_plist.write(os.path.join(root, base + ".plist"), dict(values, textureFileName=base + ".png"))


# Skeleton atlas regions in reference units, packed in one column beside the rays.
REGIONS = (("rays", 1000, 1000), ("trophy", 520, 480), ("ribbon", 900, 220), ("star", 120, 120))
REGION_GAP = 2


def atlas_layout(width):
    px = lambda v: int(math.floor(v * width / 1620.0 + 0.5))
    sizes = {name: (px(w), px(h)) for name, w, h in REGIONS}
    rays_w, rays_h = sizes["rays"]
    placed = {"rays": (0, 0) + sizes["rays"]}
    x = rays_w + REGION_GAP
    y = 0
    for name in ("trophy", "ribbon", "star"):
        w, h = sizes[name]
        placed[name] = (x, y, w, h)
        y += h + REGION_GAP
    total_w = x + max(sizes[n][0] for n in ("trophy", "ribbon", "star"))
    total_h = max(rays_h, y - REGION_GAP)
    return placed, (total_w, total_h)


def write_atlas(definition, root):
    import win_art
    width = DEFINITION_WIDTHS[definition]
    placed, size = atlas_layout(width)
    folder = os.path.join(root, definition, GAME_ANIMATIONS, "WinEffect")
    picture = win_art.draw(placed, size, width / 1620.0)
    os.makedirs(folder, exist_ok=True)
    tmp = os.path.join(folder, "WinEffect.png.tmp")
    picture.save(tmp, format="PNG", optimize=False)
    os.replace(tmp, os.path.join(folder, "WinEffect.png"))
    write_json(os.path.join(folder, "WinEffect.atlas"), {
        "texture": "WinEffect.png",
        "regions": {name: list(rect) for name, rect in sorted(placed.items())},
    })


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "data":
        root = sys.argv[2]
        write_armatures(root)
        write_skeleton(root)
        write_particles(root)
        data_plist.write_bytes(os.path.join(root, "Promotion-GooglePlay.json"), b"[]")
        return 0
    if len(sys.argv) == 4 and sys.argv[1] == "atlas":
        write_atlas(sys.argv[2], sys.argv[3])
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
