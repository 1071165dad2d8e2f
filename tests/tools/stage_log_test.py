#!/usr/bin/python3
"""tools/lib/stage_log.py against a CTest log of the kind tools/test.sh keeps:
what a failed stage names and shows."""

import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools" / "lib"))

import stage_log  # noqa: E402

# Two failed tests, serial and with --output-on-failure, and one that passed
# with a line that only looks like a failure.
LOG = """Test project /build/windows
      Start  1: quill_tests
 1/3 Test  #1: quill_tests ......................***Failed   18.26 sec
[ RUN      ] ProfileTest.ReadsKeys
/src/tests/ini_test.cpp:12: Failure
Expected equality of these values:
  a
    Which is: 1
  b
[  FAILED  ] ProfileTest.ReadsKeys (0 ms)
[  FAILED  ] 1 test, listed below:
[  FAILED  ] ProfileTest.ReadsKeys

      Start 12: e2e_saver
 2/3 Test #12: e2e_saver ........................***Failed   10.01 sec
fixed_rows_for_one_to_three_fish[NumFish=0]: ok (1.1 s)
input_ends_the_saver[a click]: FAILED: the saver still runs 5 s after a click (5.7 s)
    screen saved to /build/windows/e2e-failures/input-ends-the-saver-a-click.png
10 of 11 cases passed in 13.0 s
      Start 13: e2e_settings
 3/3 Test #13: e2e_settings .....................   Passed   10.58 sec

67% tests passed, 2 tests failed out of 3

The following tests FAILED:
\t  1 - quill_tests (Failed)
\t 12 - e2e_saver (Failed)
Errors while running CTest
"""


class StageLogTest(unittest.TestCase):
    def test_names_each_failed_test_with_the_cases_that_failed_in_it(self):
        self.assertEqual(stage_log.names(LOG),
                         "quill_tests (ProfileTest.ReadsKeys), "
                         "e2e_saver (input_ends_the_saver[a click])")

    def test_shows_the_failures_with_their_screen_and_values_not_what_passed(self):
        shown = stage_log.failures(LOG)
        for part in ("a click]: FAILED: the saver still runs", "screen saved to",
                     "ini_test.cpp:12: Failure", "Which is: 1", "e2e_saver ....."):
            self.assertIn(part, shown)
        self.assertNotIn("NumFish=0", shown)
        self.assertNotIn("e2e_settings", shown)

    def test_a_log_that_names_no_failure_shows_its_end_and_no_names(self):
        log = "".join(f"step {n}\n" for n in range(30)) + "make: *** [all] Killed\n"
        self.assertEqual(stage_log.names(log), "")
        shown = stage_log.failures(log).splitlines()
        self.assertEqual(len(shown), 20)
        self.assertIn("Killed", shown[-1])


if __name__ == "__main__":
    unittest.main()
