"""Writes the string tables from assets/text/strings.json into the resource folder.

Each table becomes four property lists: -En, -Zh and -Zht for the three game languages and the
plain name (English), which the language lookup falls back to last. Tables listed under
"plainOnly" are written as the plain file alone.

    texts.py SOURCE OUTPUT_ROOT
"""
import json
import os
import sys

import data_plist

LANGUAGES = ("En", "Zh", "Zht")


def write_plist(path, mapping):
    data_plist.write(path, dict(mapping))


def load(source):
    with open(source, encoding="utf-8") as f:
        strings = json.load(f)
    problems = []
    for table, keys in sorted(strings["tables"].items()):
        for key, texts in sorted(keys.items()):
            for language in LANGUAGES:
                if not texts.get(language):
                    problems.append(f"{table}: key \"{key}\" has no {language} text")
    for table, keys in sorted(strings["plainOnly"].items()):
        for key, text in sorted(keys.items()):
            if not text:
                problems.append(f"{table}: key \"{key}\" is empty")
    return strings, problems


def main():
    source, root = sys.argv[1], sys.argv[2]
    strings, problems = load(source)
    if problems:
        for p in problems:
            print(p, file=sys.stderr)
        return 1
    for table, keys in sorted(strings["tables"].items()):
        for language in LANGUAGES:
            texts = {key: value[language] for key, value in keys.items()}
            write_plist(os.path.join(root, f"{table}-{language}.plist"), texts)
            if language == "En":
                write_plist(os.path.join(root, f"{table}.plist"), texts)
    for table, keys in sorted(strings["plainOnly"].items()):
        write_plist(os.path.join(root, f"{table}.plist"), keys)
    return 0


if __name__ == "__main__":
    sys.exit(main())
