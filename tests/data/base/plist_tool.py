"""An independent reader and writer of property-list files for the engine's plist tests.

  plist_tool.py write PATH   writes the sample document with plistlib
  plist_tool.py dump PATH    reads PATH with plistlib and prints it as sorted, compact JSON
"""
import json
import plistlib
import sys

SAMPLE = {
    "text": "Gr\u00fc\u00dfe \u4e16\u754c <&> \"q\"",
    "empty": "",
    "blank": "  \n ",
    "count": 42,
    "negative": -7,
    "ratio": 0.25,
    "tiny": 1e-300,
    "yes": True,
    "no": False,
    "list": [1, "two", 3.5, True, [], {}],
    "nested": {"inner": {"deep": [{"leaf": "v"}]}},
}


def main():
    command, path = sys.argv[1], sys.argv[2]
    if command == "write":
        with open(path, "wb") as f:
            plistlib.dump(SAMPLE, f)
    elif command == "dump":
        with open(path, "rb") as f:
            value = plistlib.load(f)
        print(json.dumps(value, sort_keys=True, separators=(",", ":"), ensure_ascii=True))
    else:
        sys.exit(2)


if __name__ == "__main__":
    main()
