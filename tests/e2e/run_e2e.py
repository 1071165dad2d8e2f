#!/usr/bin/python3
"""End-to-end tests: the real saver under Wine in an X display, operated
through real input and judged by the pixels on the screen.

Usage: run_e2e.py PROGRAM [CASE | FAMILY | MODULE ...]   (every case when none is named)
       run_e2e.py --list

Each case starts fresh copies of PROGRAM in a temporary folder of its own and
kills whatever is left of them when it ends. A failing case saves the last
screen it judged beside PROGRAM, in e2e-failures/. The cases are in the
*_cases.py modules beside this one, on the harness in harness/.
"""

import sys

from harness.runner import main

if __name__ == "__main__":
    sys.exit(main(sys.argv))
