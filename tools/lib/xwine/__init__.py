"""The program under Wine in an X display, for the scripts of tools/ and
the end-to-end harness beneath them (tests/e2e/harness): screen, the
display's pixels and PNG files; inputs, keys and the pointer through
xdotool; program, a copy in a folder of its own and the waits; randr, the
monitors; saver_settings, the settings file's name and text; wine, the
project's Wine environment. It imports nothing of tests/."""
