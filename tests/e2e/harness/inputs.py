"""The person's input, as the cases send it (tools/lib/xwine/inputs.py)."""

from xwine.inputs import press, type_text, xdotool

__all__ = ["press", "type_text", "xdotool"]
