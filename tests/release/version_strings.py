"""The strings of a Windows program's version resource (StringFileInfo), read
from the file's bytes: each key and its value are UTF-16 texts, 32-bit
aligned within the resource.

Usage: version_strings.py FILE   (prints key=value lines)
"""

import pathlib
import re
import sys

KEYS = ("CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
        "OriginalFilename", "ProductName", "ProductVersion")


def version_strings(path):
    data = pathlib.Path(path).read_bytes()
    found = {}
    for key in KEYS:
        # The key, its NUL, padding to 32 bits, then the value up to its NUL.
        pattern = re.escape(key.encode("utf-16-le")) + rb"\x00\x00(?:\x00\x00)?((?:[^\x00].|\x00[^\x00])*?)\x00\x00"
        match = re.search(pattern, data, re.S)
        if match:
            raw = match.group(1)
            if len(raw) % 2:
                raw = raw[1:]
            found[key] = raw.decode("utf-16-le", errors="replace")
    return found


if __name__ == "__main__":
    for key, value in version_strings(sys.argv[1]).items():
        print(f"{key}={value}")
