"""Finds the case modules (tests/e2e/*_cases.py), picks the cases asked for
and runs each in the display its module needs, reporting one line a case.

A case module holds a Cases list (harness/cases.py) that names its
displays; a case that needs another display than the current one is run by
a second runner inside tools/with-wine-display.sh, started with that
display's environment and Wine prefix.
"""

import argparse
import importlib
import os
import pathlib
import shutil
import subprocess
import sys
import time

from xwine import screen
from xwine.program import ROOT

from .cases import Cases, Failure
from .saver import wait_for_empty_screen

CASES_FOLDER = pathlib.Path(__file__).resolve().parents[1]
WITH_DISPLAY = ROOT / "tools" / "with-wine-display.sh"
FAILED = "FAILED"  # how a failing case's line starts after its name; tools/test.sh looks for it


def case_modules():
    """Each case module's name and its Cases, in the order of their names."""
    if str(CASES_FOLDER) not in sys.path:
        sys.path.insert(0, str(CASES_FOLDER))
    found = []
    for path in sorted(CASES_FOLDER.glob("*_cases.py")):
        module = importlib.import_module(path.stem)
        lists = [value for value in vars(module).values() if isinstance(value, Cases)]
        if len(lists) != 1:
            raise SystemExit(f"e2e: {path.name} holds {len(lists)} Cases lists, not one")
        found.append((path.stem, lists[0]))
    return found


def ctest_rows():
    """One line for each module and display, for tests/e2e/CMakeLists.txt:
    the test's name, the module and the display."""
    lines = []
    for name, cases in case_modules():
        short = name.removesuffix("_cases")
        for display in cases.displays:
            test = f"e2e_{short}" + (f"_{display.tag}" if display.tag else "")
            lines.append(f"{test}|{name}|{display.name}")
    return "\n".join(lines)


def check_environment(program):
    problems = []
    if not program.is_file():
        problems.append(f"no program at {program}")
    for tool in ("wine", "xwd", "xdotool"):
        if shutil.which(tool) is None:
            problems.append(f"{tool} is not installed (tools/install-deps.sh installs it)")
    if not os.environ.get("DISPLAY"):
        problems.append("DISPLAY is not set")
    elif shutil.which("xwd") and subprocess.run(["xwd", "-root", "-silent"],
                                                stdout=subprocess.DEVNULL,
                                                stderr=subprocess.DEVNULL).returncode:
        problems.append(f"cannot read the X display {os.environ['DISPLAY']}")
    return problems


def run_case(case, program):
    """Runs one case; its outcome as printed, and whether it passed. A failed
    case leaves the screen it judged, or else the screen as it failed, in
    e2e-failures/ beside the program."""
    try:
        wait_for_empty_screen()
        case.run(program)
        return "ok", True
    except Failure as failure:
        outcome, frame = f"{FAILED}: {failure}", failure.frame
    except Exception as error:  # a broken tool or display: report it, go on
        outcome, frame = f"{FAILED}: {type(error).__name__}: {error}", None
    if frame is None:
        try:
            frame = screen.grab_for_report()
        except RuntimeError:  # no display to read
            pass
    if frame is not None:
        folder = program.parent / "e2e-failures"
        folder.mkdir(exist_ok=True)
        picture = folder / f"{case.slug()}.png"
        frame.save_png(picture)
        outcome += f"\n    screen saved to {picture}"
    return outcome, False


def run_here(program, cases):
    """Runs the cases in the current display; the number that failed."""
    problems = check_environment(program)
    if problems:
        print("e2e: cannot run:\n  " + "\n  ".join(problems))
        return len(cases)
    failed = 0
    suite_start = time.monotonic()
    for case in cases:
        start = time.monotonic()
        outcome, passed = run_case(case, program)
        failed += not passed
        first, _, rest = outcome.partition("\n")
        print(f"{case.name}: {first} ({time.monotonic() - start:.1f} s)" +
              (f"\n{rest}" if rest else ""), flush=True)
    print(f"{len(cases) - failed} of {len(cases)} cases passed "
          f"in {time.monotonic() - suite_start:.1f} s", flush=True)
    return failed


def run_in_display(program, display, names):
    """Runs the named cases in a display of their own; the runner's exit code."""
    environment = dict(os.environ, **dict(display.environment))
    if display.prefix:
        environment["WINEPREFIX"] = str(program.parent / display.prefix)
    command = [str(WITH_DISPLAY), sys.executable, str(CASES_FOLDER / "run_e2e.py"),
               "--inside", display.name, str(program), *names]
    return subprocess.run(command, env=environment).returncode


def choose(modules, wanted, display_name):
    """The cases named by wanted (case names, table families or module
    names; all when empty), by display; the names that match nothing."""
    chosen = {}
    matched = set()
    for module, cases in modules:
        for display in cases.displays:
            if display_name and display.name != display_name:
                continue
            for case in cases:
                hits = {module, case.name, case.family} & wanted
                if not wanted or hits:
                    matched |= hits
                    chosen.setdefault(display, []).append(case)
    return chosen, wanted - matched


def listing(modules):
    """Each module with its displays, then its cases, one a line."""
    return "".join(f"{name} ({', '.join(display.name for display in cases.displays)}):\n" +
                   "".join(f"  {case.name}\n" for case in cases) for name, cases in modules)


def run_chosen(program, chosen, inside):
    """Runs the cases of each display, here when the runner is in it,
    otherwise in one of their own; the exit code."""
    failed = False
    for display, cases in chosen.items():
        if display.is_current():
            failed |= run_here(program, cases) > 0
        elif inside:  # started for this display, which is not the one set up
            print(f"e2e: not in the display {display.name}")
            return 1
        else:
            print(f"e2e: {len(cases)} cases in a display of their own ({display.name})",
                  flush=True)
            failed |= run_in_display(program, display, [case.name for case in cases]) != 0
    return 1 if failed else 0


def arguments():
    parser = argparse.ArgumentParser(
        prog="run_e2e.py", description="The end-to-end cases: the real saver under Wine in an "
        "X display, driven by real input and judged by the screen's pixels.")
    parser.add_argument("program", nargs="?", help="Quillmere.scr")
    parser.add_argument("names", nargs="*",
                        help="cases, table families (a case without its [row]) or modules")
    parser.add_argument("--display", help="only the cases of this display (plain, "
                        "monitors_LeftOf, dpi_144, ...)")
    parser.add_argument("--list", action="store_true", help="list the modules and their cases")
    parser.add_argument("--ctest", action="store_true", help=argparse.SUPPRESS)
    parser.add_argument("--inside", help=argparse.SUPPRESS)
    return parser


def main(argv):
    parser = arguments()
    options = parser.parse_intermixed_args(argv[1:])
    modules = case_modules()
    if options.ctest or options.list:
        print(ctest_rows() if options.ctest else listing(modules), end="\n" * options.ctest)
        return 0
    if not options.program:
        parser.print_usage()
        return 2
    chosen, unknown = choose(modules, set(options.names), options.inside or options.display)
    if unknown:
        print(f"e2e: no such case or module: {', '.join(sorted(unknown))}")
        return 2
    return run_chosen(pathlib.Path(options.program).resolve(), chosen, options.inside)
