"""The X server, through python3-xlib, for what the command-line tools cannot tell.

One connection per display serves the whole test process (a test on a desktop of its own points DISPLAY
elsewhere for a while, and gets a connection of its own there, closed with `disconnect` when that desktop
goes). Windows come and go while a test looks at them: a window that is gone reads as absent, never as an
error.
"""

import os

from Xlib import X, Xatom, display, error
from Xlib.protocol import request
from Xlib.ext import shape

from harness.waits import DesktopError

_connections = {}


def connection():
    """The open connection to $DISPLAY, made on first use."""
    name = os.environ.get("DISPLAY")
    if not name:
        raise DesktopError("no DISPLAY: run the tests under scripts/with_desktop.sh")
    found = _connections.get(name)
    if found is None:
        try:
            found = display.Display(name)
        except (error.DisplayError, error.ConnectionClosedError) as failure:
            raise DesktopError("cannot open display %r: %s" % (name, failure)) from None
        # Errors of requests without a reply (a window gone before a change reached it) are not the test's.
        found.set_error_handler(lambda *args: None)
        _connections[name] = found
    return found


def disconnect(name=None):
    """Closes the connection to display `name` ($DISPLAY if None), before its server goes away."""
    found = _connections.pop(name or os.environ.get("DISPLAY"), None)
    if found is not None:
        try:
            found.close()
        except error.ConnectionClosedError:
            pass


def _window(window):
    return connection().create_resource_object("window", int(window))


def root():
    return connection().screen().root


def atom(name):
    return connection().intern_atom(name)


def selection_owner(name):
    """The window that owns selection `name`, 0 while none does."""
    owner = connection().get_selection_owner(atom(name))
    return owner.id if owner else 0


def _query_tree(window):
    try:
        return _window(window).query_tree()
    except error.XError:
        return None


def children(window):
    tree = _query_tree(window)
    return [child.id for child in tree.children] if tree else []


def parent(window):
    tree = _query_tree(window)
    return tree.parent.id if tree and tree.parent else 0


def all_windows():
    return [window for window, _ in _tree_with_pids()]


def _tree_with_pids():
    """Every window below the root with its _NET_WM_PID (None when it has none), a level of the tree at a
    time: the requests of a level go out together and their replies are read after, one round trip a level
    rather than two a window."""
    pid_atom = atom("_NET_WM_PID")
    found, level = [], [root().id]
    while level:
        trees = [request.QueryTree(display=connection().display, defer=True, window=window) for window in level]
        below = []
        for tree in trees:
            try:
                tree.reply()
                below += [child.id for child in tree.children]
            except error.XError:
                pass
        pids = [request.GetProperty(display=connection().display, defer=True, delete=False, window=window,
                                    property=pid_atom, type=X.AnyPropertyType, long_offset=0, long_length=1)
                for window in below]
        for window, pid in zip(below, pids):
            try:
                pid.reply()
                value = list(pid.value[1]) if pid.property_type and pid.value[0] == 32 else []
            except error.XError:
                value = []
            found.append((window, value[0] if value else None))
        level = below
    return found


def _property(window, name):
    try:
        return _window(window).get_full_property(atom(name), X.AnyPropertyType)
    except error.XError:
        return None


def cardinals(window, name):
    """A 32-bit list property (CARDINAL, ATOM, WINDOW) as numbers; [] when it is not set or the window is gone."""
    found = _property(window, name)
    return list(found.value) if found is not None and found.format == 32 else []


def atom_list(window, name):
    """Names in an ATOM list property of a window, e.g. _NET_WM_STATE."""
    names = []
    for value in cardinals(window, name):
        try:
            names.append(connection().get_atom_name(value))
        except error.XError:
            names.append("")
    return names


def text(window, name):
    found = _property(window, name)
    if found is None or found.format != 8:
        return ""
    value = found.value
    return (value if isinstance(value, bytes) else bytes(value)).decode("utf-8", errors="replace")


def window_name(window):
    return text(window, "_NET_WM_NAME")


def windows_of(pid, visible=True):
    """The windows that carry pid as their _NET_WM_PID (Qt sets it on every window it makes)."""
    windows = [window for window, owner in _tree_with_pids() if owner == pid]
    if visible:
        windows = [w for w in windows if (attributes(w) or {}).get("viewable")]
    return windows


def screen_size():
    screen = connection().screen()
    return screen.width_in_pixels, screen.height_in_pixels


def attributes(window):
    """Absolute place, size, map state and override-redirect of a window; None when it is gone."""
    # The three requests go out together; their replies are read after.
    wire = connection().display
    attrs = request.GetWindowAttributes(display=wire, defer=True, window=window)
    geometry = request.GetGeometry(display=wire, defer=True, drawable=window)
    place = request.TranslateCoords(display=wire, defer=True, src_wid=window, dst_wid=root().id, src_x=0, src_y=0)
    try:
        for reply in (attrs, geometry, place):
            reply.reply()
    except error.XError:
        return None
    return {"x": place.x, "y": place.y, "width": geometry.width, "height": geometry.height,
            "viewable": attrs.map_state == X.IsViewable, "override_redirect": bool(attrs.override_redirect)}


def window_geometry(window):
    """(x, y, width, height) of a window on the screen."""
    attrs = attributes(window)
    if attrs is None:
        raise DesktopError("window %d is gone" % window)
    return attrs["x"], attrs["y"], attrs["width"], attrs["height"]


def is_viewable(window):
    attrs = attributes(window)
    return bool(attrs and attrs["viewable"])


def is_override_redirect(window):
    attrs = attributes(window)
    return bool(attrs and attrs["override_redirect"])


def outermost(window):
    """The root's child that holds `window`: the window manager's frame around it, or the window itself."""
    top = root().id
    while True:
        above = parent(window)
        if not above or above == top:
            return window
        window = above


def stacked_above(window, other):
    """Whether `window` (its window manager's frame) lies above `other`'s in the stacking order."""
    order = children(root().id)  # bottom to top
    mine, theirs = outermost(window), outermost(other)
    return mine in order and theirs in order and order.index(mine) > order.index(theirs)


def shape_rectangle_count(window, kind="bounding"):
    """How many rectangles make the window's bounding (or input) shape; 1 for a plain window."""
    try:
        reply = _window(window).shape_get_rectangles({"bounding": shape.SK.Bounding, "input": shape.SK.Input}[kind])
    except error.XError:
        return 0
    return len(reply.rectangles)


def root_pixels(x, y, width, height):
    """Rows of (r, g, b) of a rectangle of the root window: the screen as shown, composited or not."""
    try:
        image = root().get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
    except error.XError as failure:
        raise DesktopError("GetImage failed for %dx%d+%d+%d: %s" % (width, height, x, y, failure)) from None
    data = image.data
    if len(data) != 4 * width * height or image.depth != 24:
        raise DesktopError("unexpected screen format: depth %d, %d bytes for %dx%d"
                           % (image.depth, len(data), width, height))
    stride = 4 * width
    # Little-endian 32-bit pixels: blue, green, red, unused.
    return [list(zip(data[row * stride + 2:(row + 1) * stride:4], data[row * stride + 1:(row + 1) * stride:4],
                     data[row * stride:(row + 1) * stride:4])) for row in range(height)]


def screen_pixels(x, y, width, height):
    """Rows of (r, g, b) of a rectangle of the screen; the part of it that lies off the screen is left out."""
    screen_width, screen_height = screen_size()
    left, top = max(x, 0), max(y, 0)
    right, bottom = min(x + width, screen_width), min(y + height, screen_height)
    if right <= left or bottom <= top:
        return []
    return root_pixels(left, top, right - left, bottom - top)


def pixel_value(red, green, blue):
    return (red << 16) | (green << 8) | blue


def set_root_colour(red, green, blue):
    """Paints the root window one plain colour (and drops a wallpaper pixmap set before)."""
    top = root()
    top.change_attributes(background_pixel=pixel_value(red, green, blue))
    top.clear_area()
    connection().sync()


def set_root_pixmap(pixmap):
    """Makes `pixmap` the root's background and publishes it in _XROOTPMAP_ID, as wallpaper setters do."""
    top = root()
    top.change_attributes(background_pixmap=pixmap)
    top.clear_area()
    top.change_property(atom("_XROOTPMAP_ID"), Xatom.PIXMAP, 32, [pixmap.id])
    connection().sync()


def drop_root_pixmap():
    root().delete_property(atom("_XROOTPMAP_ID"))
    connection().sync()


def window_manager_ready():
    """Whether a window manager has announced itself on the root window."""
    return bool(cardinals(root().id, "_NET_SUPPORTING_WM_CHECK"))
