"""The end-to-end harness: what the case modules (tests/e2e/*_cases.py) are
built on. cases: the Cases list and Failure; displays: the displays a module
may need; launcher: a copy of the program under Wine in a folder of its own;
settings: the settings file; inputs: keys and the pointer; waits: the waits
and their timeouts; screen: the X screen's pixels and PNG files; saver: the
saver on the screen; windows: its dialogs and message boxes; modes and
monitors: changes of the display under a running saver; runner: finds and
runs the cases."""
