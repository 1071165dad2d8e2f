"""The saver's settings file as the scripts write it: its name beside the
program and the text of one."""

INI_NAME = "corvelss.ini"
SECTION = "Quillmere"


def settings_text(num_fish, fish_speed=1, protected=False, *extra, **more):
    """A settings file's text; unprotected, any input ends the saver. extra
    adds whole lines ("Password=..."), more adds keys (Monitors="Span")."""
    lines = [f"[{SECTION}]", f"NumFish={num_fish}", f"FishSpeed={fish_speed}",
             f"PWProtected={protected}", *extra]
    lines += [f"{key}={value}" for key, value in more.items()]
    return "".join(line + "\r\n" for line in lines)


if __name__ == "__main__":  # saver_settings.py NUM_FISH: the text, for the shell scripts
    import sys

    sys.stdout.write(settings_text(int(sys.argv[1])))
