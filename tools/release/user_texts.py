"""Writes the texts the zip holds for the person installing, with Windows
line ends: README.txt (installer/README.txt, with the version and the
README's section for administrators) and LICENSE.txt.

Usage: user_texts.py VERSION FOLDER
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
ADMINISTRATORS = "## For administrators"


def administrators_section(readme):
    """The README's section, as plain text: its heading underlined and no
    Markdown marks left."""
    start = readme.index(ADMINISTRATORS)
    end = readme.find("\n## ", start + len(ADMINISTRATORS))
    body = readme[start + len(ADMINISTRATORS):end if end >= 0 else None].strip("\n")
    title = ADMINISTRATORS[3:]
    body = re.sub(r"\*\*|`", "", body)
    return f"{title}\n{'-' * len(title)}\n{body}\n"


def windows_lines(text):
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode()


def main(version, folder):
    folder = pathlib.Path(folder)
    readme = (ROOT / "installer" / "README.txt").read_text()
    readme = readme.replace("@VERSION@", version).replace(
        "@FOR_ADMINISTRATORS@\n", administrators_section((ROOT / "README.md").read_text()))
    (folder / "README.txt").write_bytes(windows_lines(readme))
    (folder / "LICENSE.txt").write_bytes(windows_lines((ROOT / "LICENSE").read_text()))


if __name__ == "__main__":
    main(*sys.argv[1:])
