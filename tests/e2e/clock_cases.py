"""End-to-end cases of the clock on the water (ShowClock): there with the
setting and not without, in the middle two thirds of the screen, and behind
the fish, which pass in front of it and leave nothing of it changed.

The text is white, smoothed into the blue: each of its pixels has equal red
and green and full blue. The fish hold other colours. When the minute
changes while a case watches, the text moves: the case then watches it
afresh at its new place."""

from harness import screen
from harness.cases import Cases, Failure
from harness.clock import in_the_middle, white_box
from harness.inputs import press
from harness.launcher import SaverFolder
from harness.saver import fixed_row_windows, launch_saver, saver_frames
from harness.settings import entries, file_bytes, settings_text
from harness.waits import check_exits
from harness.windows import settings_dialog, wait_for_focused

WATCH_SECONDS = 4
CROSSING_SECONDS = 40  # long enough for a fish to cross the text and leave it, twice

case = Cases()


def with_clock(num_fish, value="True"):
    return settings_text(num_fish) if value is None else settings_text(num_fish, ShowClock=value)


def open_settings(folder):
    copy = folder.start("/c")
    wait_for_focused(copy, "the settings dialog", settings_dialog)
    return copy


def text_pixel(pixel):
    return pixel != screen.BLUE and pixel[0] == pixel[1] and pixel[2] == 255


def fish_pixel(pixel):
    return pixel != screen.BLUE and not text_pixel(pixel)


def pixels_in(frame, box):
    left, top, right, bottom = box
    return [frame.pixel(x, y) for y in range(top, bottom) for x in range(left, right)]


@case.table(("True", None),
            label=lambda value: "no ShowClock" if value is None else f"ShowClock={value}")
def clock_shows_in_the_middle_with_show_clock_true_only(program, value):
    with SaverFolder(program, with_clock(0, value)) as folder:
        copy = launch_saver(folder)
        # One fish, in its fixed row: white elsewhere is the clock's.
        seen = None
        frame = None
        for frame in saver_frames(copy, WATCH_SECONDS):
            fish_rows = [(first, last) for first, last, _ in fixed_row_windows(0, frame.height)]
            seen = white_box(frame, rows_left_out=fish_rows)
            if seen is not None:
                break
    if value is None:
        if seen is not None:
            raise Failure(f"white text at {seen} without ShowClock", frame)
        return
    if seen is None:
        raise Failure("no clock on the water with ShowClock=True", frame)
    width, height = frame.width, frame.height
    if not in_the_middle(seen, (0, 0, width, height)):
        raise Failure(f"the clock's text {seen} reaches outside the middle two thirds "
                      f"of the {width}x{height} screen", frame)


def clock_box(frames):
    """The box around the text's white over a few frames, as the fish
    cover parts of it in turn; widened by the smoothed edge."""
    boxes = [box for box in (white_box(frame) for frame in frames) if box is not None]
    if not boxes:
        return None
    edge = 3
    return (min(b[0] for b in boxes) - edge, min(b[1] for b in boxes) - edge,
            max(b[2] for b in boxes) + edge, max(b[3] for b in boxes) + edge)


@case
def fish_pass_in_front_of_the_clock_and_leave_it_whole(program):
    # Six fish in their rows: the text, taller than the gaps between six rows
    # (not three, whose gaps on this screen are wider than it), always lies
    # across one of them.
    with SaverFolder(program, with_clock(5)) as folder:
        copy = launch_saver(folder)
        frames = saver_frames(copy, CROSSING_SECONDS)
        box = clock_box([next(frames) for _ in range(8)])
        if box is None:
            raise Failure("no clock on the water", screen.grab_for_report())
        reference = None  # the text's pixels with no fish on them
        in_front = passed = False
        frame = None
        for frame in frames:
            pixels = pixels_in(frame, box)
            fish = sum(map(fish_pixel, pixels))
            if fish == 0:
                if not any(map(text_pixel, pixels)):
                    # The minute changed before a fish came: watch the new place.
                    box = clock_box([frame]) or box
                    reference, in_front = None, False
                    continue
                if reference is None or not in_front:
                    reference = pixels
                    continue
                if pixels != reference:
                    moved = clock_box([frame])
                    if moved is not None and moved != box:
                        # The minute changed: the text went elsewhere.
                        box, reference, in_front = moved, None, False
                        continue
                    wrong = sum(a != b for a, b in zip(pixels, reference))
                    raise Failure(f"{wrong} pixels of the clock at {box} differ after a fish "
                                  "passed", frame)
                passed = True
                break
            if reference is None:
                continue
            # In front: the fish's colours where the text's white was.
            covering = sum(1 for now, was in zip(pixels, reference)
                           if was == (255, 255, 255) and fish_pixel(now))
            if covering and sum(map(text_pixel, pixels)) > 0:
                in_front = True
        if not passed:
            raise Failure(f"no fish crossed the clock at {box} in front of it and left within "
                          f"{CROSSING_SECONDS} s (in front seen: {in_front})", frame)


@case
def settings_alt_t_then_enter_stores_show_clock_and_esc_stores_nothing(program):
    with SaverFolder(program, settings_text(2)) as folder:
        before = file_bytes(folder)
        copy = open_settings(folder)
        press("alt+t", "Escape")
        check_exits(copy, "after Alt+T and Esc in the settings dialog", name="the program")
        if file_bytes(folder) != before:
            raise Failure(f"Esc changed the settings file: {file_bytes(folder)!r}")
        copy = open_settings(folder)
        press("alt+t", "Return")
        check_exits(copy, "after Alt+T and Enter in the settings dialog", name="the program")
        found = dict(entries(folder))
        if found.get("ShowClock") != "True":
            raise Failure(f"after Alt+T and Enter the settings file holds {found}")
