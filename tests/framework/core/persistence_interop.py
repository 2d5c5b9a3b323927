#!/usr/bin/python3
"""Independent reader and writer for the persistence interoperability tests.

plist-write PATH            write a known property list with plistlib
plist-read PATH             print a property list read by plistlib as sorted JSON
archive-read PATH KEYHEX    decipher an archive, parse it strictly, print sorted JSON, then
                            "compact" when the bytes are exactly the compact form of that JSON
archive-write PATH KEYHEX   read JSON from standard input, write it compactly, encipher, save
"""
import json
import plistlib
import sys


def rc4(key, data):
    if not key:
        return bytes(data)
    state = list(range(256))
    j = 0
    for i in range(256):
        j = (j + state[i] + key[i % len(key)]) % 256
        state[i], state[j] = state[j], state[i]
    out = bytearray()
    i = j = 0
    for byte in data:
        i = (i + 1) % 256
        j = (j + state[i]) % 256
        state[i], state[j] = state[j], state[i]
        out.append(byte ^ state[(state[i] + state[j]) % 256])
    return bytes(out)


def refuse_constant(name):
    raise ValueError("not JSON: " + name)


KNOWN_PLIST = {
    "name": "Main map",
    "count": 42,
    "negative": -7,
    "ratio": 0.25,
    "enabled": True,
    "hidden": False,
    "levels": [1, 2, 3, "four", {"deep": 5.5}],
    "pages": {"first": {"range": "1,20"}, "empty": []},
}


def main(argv):
    command, path = argv[1], argv[2]
    if command == "plist-write":
        with open(path, "wb") as out:
            plistlib.dump(KNOWN_PLIST, out, fmt=plistlib.FMT_XML)
    elif command == "plist-read":
        with open(path, "rb") as source:
            print(json.dumps(plistlib.load(source), sort_keys=True))
    elif command == "archive-read":
        with open(path, "rb") as source:
            raw = rc4(bytes.fromhex(argv[3]), source.read())
        text = raw.decode("utf-8")
        value = json.loads(text, parse_constant=refuse_constant)
        print(json.dumps(value, sort_keys=True, ensure_ascii=False))
        compact = json.dumps(value, separators=(",", ":"), ensure_ascii=False)
        if compact == text:
            print("compact")
    elif command == "archive-write":
        value = json.loads(sys.stdin.read(), parse_constant=refuse_constant)
        compact = json.dumps(value, separators=(",", ":"), ensure_ascii=False)
        with open(path, "wb") as out:
            out.write(rc4(bytes.fromhex(argv[3]), compact.encode("utf-8")))
    else:
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
