"""Puts the game's fonts into the resource folder.

The Latin font is copied byte for byte. The two CJK fonts are cut down to what the game can show:
the ASCII and Latin-1 ranges, general and CJK punctuation, full-width forms, and every character
of that language's string tables, and every language's own name. Layout features and name
records stay whole, and the head table keeps its time stamp so that two runs give equal bytes.

    fonts.py STRINGS_JSON OUTPUT_ROOT
"""
import json
import os
import shutil
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

LATIN_SOURCE = "/usr/share/fonts/truetype/noto/NotoSans-SemiCondensedBold.ttf"
LATIN_TARGET = "Fonts/NotoSans-SemiCondensedBold.ttf"
# (language, collection, face index, target)
CJK_FONTS = (
    ("Zh", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2, "Fonts/SourceHanSansCN-Regular1.ttf"),
    ("Zht", "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 3, "Fonts/GenJyuuGothicX-Bold.ttf"),
)
KEPT_RANGES = ((0x20, 0x7E), (0xA0, 0xFF), (0x2010, 0x2027), (0x3000, 0x303F), (0xFF01, 0xFF5E))


def language_characters(strings, language):
    chars = set()
    for keys in strings["tables"].values():
        for texts in keys.values():
            chars.update(texts[language])
    # The settings screen lists every language by its own name, whatever the game language.
    for keys in strings["plainOnly"].values():
        for text in keys.values():
            chars.update(text)
    return chars


def subset_font(source, index, codepoints, target):
    font = TTFont(source, fontNumber=index, recalcTimestamp=False, lazy=False)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False
    subsetter = subset.Subsetter(options=options)
    subsetter.populate(unicodes=sorted(codepoints))
    subsetter.subset(font)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    font.save(target + ".tmp")
    os.replace(target + ".tmp", target)


def main():
    strings_path, root = sys.argv[1], sys.argv[2]
    with open(strings_path, encoding="utf-8") as f:
        strings = json.load(f)
    target = os.path.join(root, LATIN_TARGET)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copyfile(LATIN_SOURCE, target)
    for language, source, index, name in CJK_FONTS:
        codepoints = set()
        for low, high in KEPT_RANGES:
            codepoints.update(range(low, high + 1))
        codepoints.update(ord(c) for c in language_characters(strings, language))
        subset_font(source, index, codepoints, os.path.join(root, name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
