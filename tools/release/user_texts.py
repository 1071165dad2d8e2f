"""Writes the texts the zip holds for the person installing, with Windows
line ends: README.txt (installer/README.txt, with the version and the
administrators' guide, docs/administrators.md, wrapped to fit 78 columns,
and each heading's underline as long as the heading) and LICENSE.txt.

Usage: user_texts.py VERSION FOLDER
"""

import pathlib
import re
import sys
import textwrap

ROOT = pathlib.Path(__file__).resolve().parents[2]
GUIDE = ROOT / "docs" / "administrators.md"
WIDTH = 78
KEEP = "\0"  # a blank that is no place to break a line
BULLET = re.compile(r"^( *)- (.*)$")
UNDERLINE = re.compile(r"^(=+|-+)$")


def rewrapped(markdown):
    """The section's bullets and paragraphs refilled to WIDTH columns, their
    indents kept; a code block (indented deeper, after a blank line) as it is."""
    out, words, first, rest = [], [], "", ""

    def flush():
        if words:
            out.extend(textwrap.wrap(" ".join(words), WIDTH, initial_indent=first,
                                     subsequent_indent=rest, break_long_words=False,
                                     break_on_hyphens=False))
        words.clear()

    for line in markdown.splitlines():
        indent = len(line) - len(line.lstrip(" "))
        bullet = BULLET.match(line)
        if not line.strip():
            flush()
            out.append("")
        elif not words and (not out or not out[-1] or out[-1].startswith(" " * indent)) and \
                indent >= len(rest) + 4:
            out.append(line)  # code
        elif bullet:
            flush()
            first, rest = bullet.group(1) + "- ", bullet.group(1) + "  "
            words.append(bullet.group(2))
        elif words and indent >= len(rest):
            words.append(line.strip())
        else:
            flush()
            first = rest = " " * indent
            words.append(line.strip())
    flush()
    return "\n".join(out)


def administrators_section(guide):
    """The administrators' guide as plain text: its heading underlined and no
    Markdown marks left."""
    heading, _, body = guide.partition("\n")
    title = heading.removeprefix("# ")
    # A command or a path in backticks is never split across lines.
    body = re.sub(r"`([^`]*)`", lambda span: span.group(1).replace(" ", KEEP), body.strip("\n"))
    body = rewrapped(body.replace("**", "")).replace(KEEP, " ")
    return f"{title}\n{'-' * len(title)}\n\n{body}\n"


def underlines_fitted(text):
    """Each heading's underline of = or - as long as the heading above it."""
    lines = text.split("\n")
    for index in range(1, len(lines)):
        if UNDERLINE.match(lines[index]) and lines[index - 1].strip():
            lines[index] = lines[index][0] * len(lines[index - 1])
    return "\n".join(lines)


def windows_lines(text):
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode()


def main(version, folder):
    folder = pathlib.Path(folder)
    readme = (ROOT / "installer" / "README.txt").read_text()
    readme = readme.replace("@VERSION@", version).replace(
        "@FOR_ADMINISTRATORS@\n", administrators_section(GUIDE.read_text()))
    readme = underlines_fitted(readme)
    (folder / "README.txt").write_bytes(windows_lines(readme))
    (folder / "LICENSE.txt").write_bytes(windows_lines((ROOT / "LICENSE").read_text()))


if __name__ == "__main__":
    main(*sys.argv[1:])
