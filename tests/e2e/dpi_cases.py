"""End-to-end cases of a scaled desktop, at 150 % and 200 %. A fish
keeps its size in twips, so on screen it takes the pixels of the sheet painted
for that DPI: its opaque extent is that of a cell of those sheets.
"""

import re
import struct
import time

from harness import screen
from harness.aquarium import run_aquarium_host
from harness.cases import Cases, Failure
from harness.displays import current_dpi, dpi
from harness.launcher import SaverFolder
from harness.saver import SPRITES, launch_saver, saver_frames
from harness.settings import settings_text
from harness.waits import LAYOUT_TIMEOUT

SHEETS = 5
FRAMES_NEEDED = 3

case = Cases(dpi(144), dpi(192))


def opaque_extents(path):
    """(width, height) of the non-blue pixels of each of the six cells of an 8-bit sheet."""
    data = path.read_bytes()
    offset, = struct.unpack_from("<I", data, 10)
    header, width, height, _, bits = struct.unpack_from("<IiiHH", data, 14)
    palette = data[14 + header:offset]
    blue = next(i for i in range(len(palette) // 4) if palette[4 * i:4 * i + 3] == b"\xff\0\0")
    stride = (width * bits // 8 + 3) & ~3
    rows = [data[offset + (height - 1 - y) * stride:][:width] for y in range(height)]
    cell_w, cell_h = width // 3, height // 2
    extents = set()
    for cell in range(6):
        left, top = (cell % 3) * cell_w, (cell // 3) * cell_h
        xs, ys = [], []
        for y in range(top, top + cell_h):
            row = rows[y]
            for x in range(left, left + cell_w):
                if row[x] != blue:
                    xs.append(x)
                    ys.append(y)
        extents.add((max(xs) - min(xs) + 1, max(ys) - min(ys) + 1))
    return extents


def cell_extents(suffix):
    found = set()
    for sheet in range(SHEETS):
        found |= opaque_extents(SPRITES / f"sheet{sheet}{suffix}.bmp")
    return found


def fish_extent(frame):
    """(width, height) of the non-blue pixels, or None when they touch the screen's edge."""
    rows = frame.non_blue_rows()
    if not rows:
        return None
    blue = bytes(screen.BLUE + (0,))
    left, right = frame.width, -1
    for y in rows:
        row = frame.row(y)
        xs = [x for x in range(frame.width) if row[4 * x:4 * x + 4] != blue]
        left, right = min(left, xs[0]), max(right, xs[-1])
    if left == 0 or right == frame.width - 1:
        return None
    return right - left + 1, rows[-1] - rows[0] + 1


@case
def a_fish_takes_the_pixels_of_the_sheets_painted_for_the_dpi(program):
    dots = current_dpi()
    painted = cell_extents(f"_{dots}")
    at_96 = cell_extents("") - painted
    seen = []
    with SaverFolder(program, settings_text(0)) as folder:
        # Not start_saver: a fish of a scaled sheet is taller than the rows it checks.
        copy = launch_saver(folder)
        deadline = time.monotonic() + LAYOUT_TIMEOUT
        for frame in saver_frames(copy, LAYOUT_TIMEOUT):
            extent = fish_extent(frame)
            if extent is None:
                continue
            if extent in at_96:
                raise Failure(f"a fish {extent[0]}x{extent[1]} as at 96 dpi", frame)
            if extent in painted:
                seen.append(extent)
            if len(seen) >= FRAMES_NEEDED or time.monotonic() > deadline:
                break
    if len(seen) < FRAMES_NEEDED:
        raise Failure(f"no fish of a {dots}-dpi cell's size seen (saw {seen})")


@case
def the_aquarium_opens_at_its_size_scaled_to_the_desktop(program):
    dots = current_dpi()
    wanted = (800 * dots // 96, 600 * dots // 96)
    shown = (screen.grab().width, screen.grab().height)
    with SaverFolder(program, settings_text(2)) as folder:
        code, log = run_aquarium_host(folder, program, "styles")
        found = re.search(r"client (\d+)x(\d+)", log)
        client = tuple(int(v) for v in found.groups()) if found else None
        # Each side as scaled, or, where that would not fit, the screen's less the frame.
        fits = client is not None and all(
            size == want or (size < want and screen_size - 48 <= size < screen_size)
            for size, want, screen_size in zip(client, wanted, shown))
        if code != 0 or not fits:
            raise Failure(f"not {wanted} (or as much as fits {shown}) at {dots} dpi "
                          f"(host exit code {code}):\n{log}")
