"""The clock on the water as the screen shows it: its text is the only pure
white there, and it keeps to the middle two thirds of its monitor."""

WHITE = bytes((255, 255, 255, 0))


def white_box(frame, area=None, rows_left_out=()):
    """(left, top, right, bottom) around the pure white pixels of the area
    (the whole frame when None), outside the frame's rows left out ((first,
    last) pairs); None when there are none."""
    left, top = (area[0], area[1]) if area is not None else (0, 0)
    xs, ys = [], []
    for offset, row in enumerate(frame.rows(area)):
        y = top + offset
        if any(first <= y <= last for first, last in rows_left_out):
            continue
        start = row.find(WHITE)
        while start >= 0:
            if start % 4 == 0:
                xs.append(left + start // 4)
                ys.append(y)
            start = row.find(WHITE, start + 4)
    if not xs:
        return None
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def in_the_middle(box, area):
    """Whether the box lies within the middle two thirds of the area
    (left, top, width, height)."""
    left, top, width, height = area
    return (box[0] >= left + width // 6 and box[2] <= left + width - width // 6 and
            box[1] >= top + height // 6 and box[3] <= top + height - height // 6)
