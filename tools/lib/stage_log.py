#!/usr/bin/python3
"""What tools/test.sh tells of a failed stage, read from its log.

Usage: stage_log.py names LOG     the failed CTest tests, each with the
                                  end-to-end cases ("NAME: FAILED") and
                                  GoogleTest cases that failed in it
       stage_log.py failures LOG  the failures the log names (CTest's failed
                                  tests, the cases and their messages,
                                  compiler errors), or its last lines
"""

import re
import sys

FAILED_TESTS = "The following tests FAILED:"
# A test's result line; with --output-on-failure a failed test's output follows it.
RESULT = re.compile(r"^\s*\d+/\d+ Test\s+#\d+: (\S+) ", re.MULTILINE)
FAILURE = re.compile(r"\*\*\*(Failed|Timeout|Exception)|^\S.*?: FAILED|error:|: Failure$")
MOST_LINES = 60


def names(text):
    if FAILED_TESTS not in text:
        return ""
    tests = re.findall(r"^\s*\d+ - (\S+) \(", text.split(FAILED_TESTS)[-1], re.MULTILINE)
    parts = RESULT.split(text)
    inner = {}
    for name, output in zip(parts[1::2], parts[2::2]):
        cases = re.findall(r"^(\S.*?): FAILED", output, re.MULTILINE)
        cases += re.findall(r"^\[  FAILED  \] (\S+\.\S+)(?: \(| *$)", output, re.MULTILINE)
        inner[name] = sorted(set(cases), key=cases.index)
    return ", ".join(f"{test} ({', '.join(inner[test])})" if inner.get(test) else test
                     for test in tests)


def failures(text):
    lines = text.splitlines()
    shown = []
    for index, line in enumerate(lines):
        if not FAILURE.search(line):
            continue
        shown.append(line)
        # A case's saved screen, or GoogleTest's expected and actual values.
        gtest = line.endswith(": Failure")
        for follow in lines[index + 1:index + (6 if gtest else 2)]:
            if not (follow.startswith(" ") or gtest and follow):
                break
            shown.append(follow)
    return "\n".join("    " + line for line in (shown or lines[-20:])[:MOST_LINES])


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("names", "failures"):
        sys.exit(__doc__.strip())
    with open(sys.argv[2], errors="replace") as log:
        print({"names": names, "failures": failures}[sys.argv[1]](log.read()))
