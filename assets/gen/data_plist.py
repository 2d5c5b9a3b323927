"""XML property lists as the engine's reader takes them: dict, array, string, integer, real,
true/false. Keys are written in sorted order and reals in their shortest form, so equal data
always gives equal bytes."""
import os
from xml.sax.saxutils import escape


def _value(value, indent, out):
    pad = "\t" * indent
    if isinstance(value, bool):
        out.append(f"{pad}<{'true' if value else 'false'}/>")
    elif isinstance(value, int):
        out.append(f"{pad}<integer>{value}</integer>")
    elif isinstance(value, float):
        out.append(f"{pad}<real>{repr(value)}</real>")
    elif isinstance(value, str):
        out.append(f"{pad}<string>{escape(value)}</string>")
    elif isinstance(value, dict):
        out.append(f"{pad}<dict>")
        for key in sorted(value):
            out.append(f"{pad}\t<key>{escape(key)}</key>")
            _value(value[key], indent + 1, out)
        out.append(f"{pad}</dict>")
    elif isinstance(value, (list, tuple)):
        out.append(f"{pad}<array>")
        for item in value:
            _value(item, indent + 1, out)
        out.append(f"{pad}</array>")
    else:
        raise TypeError(f"no property-list form for {type(value).__name__}")


def dumps(value):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">']
    _value(value, 0, out)
    out.append("</plist>")
    return ("\n".join(out) + "\n").encode("utf-8")


def write_bytes(path, data):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as out:
        out.write(data)
    os.replace(tmp, path)


def write(path, value):
    write_bytes(path, dumps(value))
