#!/usr/bin/python3
"""Fails when an include runs against the layering of the source tree: each
room may include only itself and the rooms below it.

  bottom  platform   the interfaces and the data they carry
  middle  settings < dialogs < password < app < saver   the system's logic
  top     ini, posix, win32   the adapters; win32/forms   the forms engine on win32;
          program   the wiring; tests/fake the fake

Usage: tools/check-layers.py [ROOT]   (prints each offending include)
"""

import pathlib
import re
import sys

MIDDLE = ["settings", "dialogs", "password", "app", "saver"]
ALLOWED = {"platform": {"platform"}}
for index, room in enumerate(MIDDLE):
    ALLOWED[room] = {"platform", *MIDDLE[:index + 1]}
ALLOWED["ini"] = {"platform", *MIDDLE, "ini"}
ALLOWED["posix"] = {"platform", *MIDDLE, "ini", "posix"}
ALLOWED["win32"] = {"platform", *MIDDLE, "win32"}
ALLOWED["win32/forms"] = {"platform", *MIDDLE, "win32", "win32/forms"}
ALLOWED["program"] = {"platform", *MIDDLE, "win32", "win32/forms", "program"}
ALLOWED["tests/fake"] = {"platform", *MIDDLE, "fake"}

# The room an include names: its folder, or win32/forms for the forms engine.
INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:win32/forms(?=/))|[a-z0-9_]+)/', re.MULTILINE)


def room_of(path):
    parts = path.parts
    if parts[:2] == ("tests", "fake"):
        return "tests/fake"
    if parts[:2] == ("win32", "forms"):
        return "win32/forms"
    return parts[0] if parts and parts[0] in ALLOWED else None


def main(argv):
    root = pathlib.Path(argv[1] if len(argv) > 1 else pathlib.Path(__file__).parents[1])
    problems = []
    for path in sorted(root.rglob("*")):
        relative = path.relative_to(root)
        if path.suffix not in (".h", ".cpp", ".rc") or relative.parts[0] == "build":
            continue
        room = room_of(relative)
        if room is None:
            continue
        for included in INCLUDE.findall(path.read_text(errors="replace")):
            if included not in ALLOWED[room]:
                problems.append(f"{relative}: {room} includes {included}/")
    print("\n".join(problems) if problems else "layers: every include runs down")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
