"""Writes the texts the zip holds for the person installing, with Windows
line ends: README.txt (installer/README.txt, with the version and the
administrators' guide, docs/administrators.md) and LICENSE.txt.

Usage: user_texts.py VERSION FOLDER
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]


def administrators_section(guide):
    """The administrators' guide (docs/administrators.md) as plain text: its
    heading underlined and no Markdown marks left."""
    heading, _, body = guide.partition("\n")
    title = heading.removeprefix("# ")
    body = re.sub(r"\*\*|`", "", body.strip("\n"))
    return f"{title}\n{'-' * len(title)}\n{body}\n"


def windows_lines(text):
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode()


def main(version, folder):
    folder = pathlib.Path(folder)
    readme = (ROOT / "installer" / "README.txt").read_text()
    readme = readme.replace("@VERSION@", version).replace(
        "@FOR_ADMINISTRATORS@\n", administrators_section((ROOT / "docs" / "administrators.md").read_text()))
    (folder / "README.txt").write_bytes(windows_lines(readme))
    (folder / "LICENSE.txt").write_bytes(windows_lines((ROOT / "LICENSE").read_text()))


if __name__ == "__main__":
    main(*sys.argv[1:])
