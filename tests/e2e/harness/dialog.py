"""The program's input boxes: modal dialogs of its own, answered with the keyboard."""

from Xlib import error

from harness import x_display
from harness.tools import xdotool
from harness.waits import wait_for


def find_dialog(pid):
    """The program's open input box (a window of dialog type), None while there is none."""
    for window in x_display.windows_of(pid):
        if "_NET_WM_WINDOW_TYPE_DIALOG" in x_display.atom_list(window, "_NET_WM_WINDOW_TYPE"):
            return window
    return None


def _focus_in(window):
    """Whether the keyboard focus is on `window` or a window inside it."""
    try:
        focus = x_display.connection().get_input_focus().focus
    except error.XError:
        return False
    focused = getattr(focus, "id", focus)
    top = x_display.root().id
    while focused and focused != top:
        if focused == window:
            return True
        focused = x_display.parent(focused)
    return False


def answer(pid, text, ok=True, timeout=10):
    """Waits for the modal input box, replaces its text with `text` (None keeps the initial text) and
    presses Return (Escape if not ok). The keys go to the X server in order after the focus is seen on the
    box, and Qt handles them in that order."""
    window = wait_for("the input box", lambda: find_dialog(pid), timeout=timeout)
    xdotool("windowactivate", "--sync", window, check=False)
    xdotool("windowfocus", "--sync", window, check=False)
    wait_for("the keyboard focus on the input box", lambda: _focus_in(window), timeout=5)
    if text is not None:
        xdotool("key", "ctrl+a")
        xdotool("key", "BackSpace")
        if text:
            xdotool("type", "--delay", "100", text)
    xdotool("key", "Return" if ok else "Escape")
    wait_for("the input box to close", lambda: find_dialog(pid) is None, timeout=5)
