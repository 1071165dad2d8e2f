"""End-to-end cases of the clock (ShowClock) on two monitors, the second
left of the primary (harness/monitors.py): it shows on every monitor with
fish of its own, once on the primary in one wide tank, and each text lies
within its own monitor's middle two thirds, never across the bezel."""

from harness import screen
from harness.cases import Cases, Failure
from harness.clock import in_the_middle, white_box
from harness.displays import monitors
from harness.launcher import SaverFolder
from harness.monitors import areas, wait_until_every_monitor_covered
from harness.saver import launch_saver
from harness.settings import settings_text
from harness.waits import check_running, wait_for

SHOW_SECONDS = 5

case = Cases(monitors("LeftOf"))


@case.table(("Each", "Span", "Primary"), label=lambda mode: f"Monitors={mode}")
def the_clock_shows_on_each_monitor_with_fish_of_its_own(program, mode):
    with SaverFolder(program, settings_text(0, Monitors=mode, ShowClock="True")) as folder:
        copy = launch_saver(folder)
        dark = (1,) if mode == "Primary" else ()
        wait_until_every_monitor_covered(copy, f"{mode}: after the start", dark)
        wanted = [True, mode == "Each"]
        seen = {}

        def shown():
            check_running(copy, "by itself")
            frame = screen.grab()
            seen["frame"] = frame
            seen["boxes"] = [white_box(frame, area) for area in areas()]
            return [box is not None for box in seen["boxes"]] == wanted

        if not wait_for(shown, SHOW_SECONDS, interval=0.1):
            raise Failure(f"{mode}: the clock's text on the monitors {areas()} at "
                          f"{seen.get('boxes')}, wanted on {wanted}", seen.get("frame"))
        for box, area in zip(seen["boxes"], areas()):
            if box is not None and not in_the_middle(box, area):
                raise Failure(f"{mode}: the text at {box} leaves the middle two thirds of the "
                              f"monitor {area}", seen["frame"])
