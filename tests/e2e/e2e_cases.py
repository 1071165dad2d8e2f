"""What every module of end-to-end cases shares: the runner (run_e2e, whose
helpers and Failure the cases use) and the list of a module's cases, which
run_e2e takes over through the module's register()."""


class _Runner:
    """run_e2e as the case modules see it. They import this before run_e2e has
    finished loading, so it is looked up when a case runs."""

    module = None

    def __getattr__(self, name):
        if _Runner.module is None:
            raise RuntimeError("no case module has been registered with run_e2e")
        return getattr(_Runner.module, name)


runner = _Runner()


class Cases:
    """One module's cases: a decorator that adds a case, and register()."""

    def __init__(self):
        self.functions = []

    def __call__(self, function):
        self.functions.append(function)
        return function

    def register(self, run_e2e):
        _Runner.module = run_e2e
        for function in self.functions:
            run_e2e.case(function)
