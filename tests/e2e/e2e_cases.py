"""What every module of end-to-end cases shares: the list its cases go in
and the Failure they raise. run_e2e.py runs the lists; the steps the cases
share are in saver_helpers.py and dialog_windows.py."""


class Failure(Exception):
    """A case's failure, with the screen it judged (None when there is none
    to show), which the runner saves beside the program."""

    def __init__(self, message, frame=None):
        super().__init__(message)
        self.frame = frame


class Cases(list):
    """One module's cases, in order; used as the decorator that adds one."""

    def __call__(self, function):
        self.append(function)
        return function
