#!/usr/bin/python3
"""End-to-end tests: the real saver under Wine in the current X display,
operated through real input and judged by the pixels on the screen.

Usage: run_e2e.py PROGRAM [CASE ...]   (every case when none is named)

Each case starts fresh copies of PROGRAM in a temporary folder of its own and
kills whatever is left of them when it ends. A failing case saves the last
screen it judged beside PROGRAM, in e2e-failures/.

The cases are in the *_cases.py modules beside this one; which of them run
depends on the display tools/with-wine-display.sh has started: two monitors
(QUILL_MONITORS) run monitor_cases, a scaled desktop (QUILL_DPI) dpi_cases,
a plain one the rest.
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys
import time

import aquarium_cases
import damaged_settings_cases
import dpi_cases
import monitor_cases
import other_program_cases
import password_cases
import password_click_cases
import preview_cases
import saver_cases
import settings_cases
import unwritable_settings_cases
from e2e_cases import Failure
from saver_helpers import wait_for_empty_screen

PLAIN_DISPLAY = (saver_cases, other_program_cases, preview_cases, password_cases,
                 password_click_cases, settings_cases, damaged_settings_cases,
                 unwritable_settings_cases, aquarium_cases)


def case_modules():
    if monitor_cases.LAYOUT:
        return (monitor_cases,)
    if dpi_cases.DPI:
        return (dpi_cases,)
    return PLAIN_DISPLAY


def check_environment(program):
    problems = []
    if not pathlib.Path(program).is_file():
        problems.append(f"no program at {program}")
    for tool in ("wine", "xwd", "xdotool"):
        if shutil.which(tool) is None:
            problems.append(f"{tool} is not installed (tools/install-deps.sh installs it)")
    if not os.environ.get("DISPLAY"):
        problems.append("DISPLAY is not set: run inside tools/with-wine-display.sh")
    elif shutil.which("xwd") and subprocess.run(["xwd", "-root", "-silent"],
                                                stdout=subprocess.DEVNULL,
                                                stderr=subprocess.DEVNULL).returncode:
        problems.append(f"cannot read the X display {os.environ['DISPLAY']}")
    return problems


def slug(name):
    return re.sub(r"[^a-z0-9]+", "-", name.lower()).strip("-")


def run_case(test, program):
    """Runs one case; its outcome as printed, and whether it passed."""
    try:
        wait_for_empty_screen()
        test(program)
        return "ok", True
    except Failure as failure:
        outcome = f"FAILED: {failure}"
        if failure.frame is not None:
            folder = program.parent / "e2e-failures"
            folder.mkdir(exist_ok=True)
            picture = folder / f"{slug(test.__name__)}.png"
            failure.frame.save_png(picture)
            outcome += f"\n    screen saved to {picture}"
        return outcome, False
    except Exception as error:  # a broken tool or display: report it, go on
        return f"ERROR: {type(error).__name__}: {error}", False


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip())
        return 2
    program = pathlib.Path(argv[1]).resolve()
    problems = check_environment(program)
    if problems:
        print("e2e: cannot run:\n  " + "\n  ".join(problems))
        return 1
    cases = [test for module in case_modules() for test in module.case]
    unknown = set(argv[2:]) - {test.__name__ for test in cases}
    if unknown:
        print(f"e2e: no such case: {', '.join(sorted(unknown))}")
        return 2
    chosen = [test for test in cases if len(argv) == 2 or test.__name__ in argv[2:]]
    failed = []
    suite_start = time.monotonic()
    for test in chosen:
        start = time.monotonic()
        outcome, passed = run_case(test, program)
        if not passed:
            failed.append(test.__name__)
        print(f"{test.__name__}: {outcome} ({time.monotonic() - start:.1f} s)", flush=True)
    print(f"{len(chosen) - len(failed)} of {len(chosen)} cases passed "
          f"in {time.monotonic() - suite_start:.1f} s")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
