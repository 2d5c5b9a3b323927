"""XML property lists with sorted keys and no dates, so equal content gives equal bytes."""

import plistlib


def write(root, path):
    data = plistlib.dumps(root, fmt=plistlib.FMT_XML, sort_keys=True)
    with open(path, "wb") as out:
        out.write(data)
