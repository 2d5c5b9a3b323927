"""Writes the map's data: the level points of every page (Config/MapPages/) and the map layer's
description (Map/MainMap.plist).

    mapdata.py OUTPUT_ROOT
"""
import json
import os
import sys

import data_plist

PAGE_COUNT = 50
LEVELS_PER_PAGE = 30
COLUMNS = 5
# Pages per points file, as info.json tells the loader: 0.json has levels 1-900.
FILE_PAGES = ((0, 30), (30, 50))


def level_point(level):
    """The point of a level in its page, design units from the page's bottom left. Rows of five
    run as a serpentine over the whole map; the small offsets keep the path from looking ruled."""
    i = level - 1
    page, k = divmod(i, LEVELS_PER_PAGE)
    row, column = divmod(k, COLUMNS)
    if (6 * page + row) % 2 == 1:
        column = COLUMNS - 1 - column
    x = 64 + 88 * column + (37 * level) % 13 - 6
    y = 67 + 133 * row + (53 * level) % 11 - 5
    return page, x, y


def write_json(path, value):
    data = json.dumps(value, separators=(",", ":"), ensure_ascii=False).encode("utf-8")
    data_plist.write_bytes(path, data)


def main():
    root = sys.argv[1]
    info = {}
    for index, (first_page, end_page) in enumerate(FILE_PAGES):
        pages = {}
        for page in range(first_page, end_page):
            points = {}
            for level in range(page * LEVELS_PER_PAGE + 1, (page + 1) * LEVELS_PER_PAGE + 1):
                _, x, y = level_point(level)
                points[str(level)] = f"{x},{y}"
            pages[str(page)] = points
        write_json(os.path.join(root, f"Config/MapPages/{index}.json"), pages)
        info[str(index)] = f"{first_page * LEVELS_PER_PAGE + 1},{end_page * LEVELS_PER_PAGE}"
    write_json(os.path.join(root, "Config/MapPages/info.json"), info)

    data_plist.write(os.path.join(root, "Map/MainMap.plist"), {
        "Images": [f"Map/Pages/MapPage{page:02d}.webp" for page in range(PAGE_COUNT)],
        "ImageScale": {"D480P": 1.0, "D720P": 1.0, "D1080P": 1.0},
        "BoundSize": {"UseWinSize": True},
        "PageSize": {"D480P": "{480,800}", "D720P": "{720,1200}", "D1080P": "{1080,1800}"},
        "NumOfCache": 7,
    })
    return 0


if __name__ == "__main__":
    sys.exit(main())
