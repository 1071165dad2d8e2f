"""Waiting on what a case checks, never for a while: a busy machine makes
the cases slower and no less sure. The timeouts are the most the program
may take; a failing wait raises Failure with the screen it judged."""

from xwine import screen
from xwine.program import wait_for

from .cases import Failure

__all__ = ["START_TIMEOUT", "EXIT_TIMEOUT", "LAYOUT_TIMEOUT", "WINDOW_TIMEOUT", "wait_for",
           "check_running", "check_exits", "check_still_running"]

START_TIMEOUT = 20  # a cold Wine start of the first case may take this long
EXIT_TIMEOUT = 5
LAYOUT_TIMEOUT = 15
WINDOW_TIMEOUT = 10


def check_running(copy, when, name="the saver"):
    if not copy.running():
        raise Failure(f"{name} ended {when} (exit code {copy.process.returncode})\n" +
                      copy.log_tail())


def check_exits(copy, after, timeout=EXIT_TIMEOUT, name="the saver"):
    """Fails unless the copy ends within timeout seconds; after says what it
    ends after ("after a click")."""
    if not copy.wait_exit(timeout):
        raise Failure(f"{name} still runs {timeout} s {after}", screen.grab_for_report())


def check_still_running(copy, after, seconds=2):
    """Fails if the copy ends within the seconds it is watched for."""
    if copy.wait_exit(seconds):
        raise Failure(f"the saver ended {after}\n" + copy.log_tail(), screen.grab_for_report())
