"""tint2's panel on the shared test desktop: its taskbar (how many tasks it shows) and its tray."""

from harness import x_display
from harness.tools import xdotool
from harness.waits import DesktopError

TASK_COLOUR = (255, 0, 0)

_panel = []


def tray_owner():
    """The window of the tray host (tint2), 0 while there is none."""
    return x_display.selection_owner("_NET_SYSTEM_TRAY_S0")


def panel_windows():
    """Every window tint2 made (its panel and a few small helper windows)."""
    return [int(w) for w in xdotool("search", "--class", "tint2", check=False).split()]


def panel_window():
    """tint2's panel window (the wide one)."""
    if _panel and x_display.is_viewable(_panel[0]):
        return _panel[0]
    _panel.clear()
    if not tray_owner():
        raise DesktopError("no tray host is running")
    for window in panel_windows():
        attrs = x_display.attributes(window)
        if attrs and attrs["viewable"] and attrs["width"] > 200:
            _panel.append(window)
            return window
    raise DesktopError("tint2's panel is not mapped")


def taskbar_count():
    """How many task buttons tint2 shows: our tint2rc paints every task as a solid red block on a grey panel."""
    x, y, width, height = x_display.window_geometry(panel_window())
    row = x_display.screen_pixels(x, y + height // 2, width, 1)[0]
    count, inside = 0, False
    for pixel in row:
        red = pixel == TASK_COLOUR
        if red and not inside:
            count += 1
        inside = red
    return count


def tray_icons():
    """Windows embedded in tint2's tray."""
    icons = []
    panels = panel_windows()
    stack = list(panels)
    seen = set()
    while stack:
        window = stack.pop()
        if window in seen:
            continue
        seen.add(window)
        for child in x_display.children(window):
            stack.append(child)
            if child not in panels:
                icons.append(child)
    return icons


def in_tray(window):
    """Whether `window` sits inside one of tint2's windows (an icon docked in its tray)."""
    panels = set(panel_windows())
    top = x_display.root().id
    ancestor = x_display.parent(window)
    while ancestor and ancestor != top:
        if ancestor in panels:
            return True
        ancestor = x_display.parent(ancestor)
    return False
