#!/usr/bin/python3
"""Paints the program's icons and a contact sheet of them.

    /usr/bin/python3 tools/icongen/make_icons.py

writes assets/icons/fish.ico, padlock.ico and warning.ico and docs/icons.png.
Everything is drawn from shapes; nothing is random, so every run writes the
same bytes.
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import contact_sheet  # noqa: E402
import fish  # noqa: E402
import ico_file  # noqa: E402
import padlock  # noqa: E402
import warning  # noqa: E402
from canvas import Canvas  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
SUPERSAMPLE = {4: 1, 32: 8}  # 16-colour images take hard, pixel-exact edges

# Each drawing module lists its images as (pixels, bits per pixel, drawing,
# width of the drawing's frame), in the order the icon file lists them.
ICONS = [("fish.ico", fish.IMAGES), ("padlock.ico", padlock.IMAGES),
         ("warning.ico", warning.IMAGES)]


def render(size, bits, draw, units):
    c = Canvas(size, SUPERSAMPLE[bits], units)
    draw(c)
    return c.finish()


def main():
    shown = []
    for name, images in ICONS:
        pictures = [(render(*image), image[1]) for image in images]
        data = ico_file.encode(pictures)
        out = ROOT / "assets" / "icons" / name
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_bytes(data)
        shown += [rgba for _, rgba in ico_file.decode(data)]
        print(f"{out.relative_to(ROOT)}: {len(data)} bytes")
    sheet = ROOT / "docs" / "icons.png"
    contact_sheet.write(shown, sheet)
    print(sheet.relative_to(ROOT))


if __name__ == "__main__":
    main()
