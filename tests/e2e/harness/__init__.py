"""What the end-to-end tests drive the real program with, one job a module:

- waits: polling a condition until a deadline, and the few quiet periods a test measures on purpose
- tools: the command-line tools (xdotool) and the pointer
- x_display: the X server through python3-xlib, one connection per display for the whole test process
- pixels: comparing what the screen shows
- wallpaper: a striped wallpaper on the root window, as wallpaper setters leave one
- tray: tint2's panel, its taskbar and its tray
- ini_file: the GBK settings file
- clock: a shifted wall clock (libfaketime)
- menu: the tray menu's items and the keys that walk it
- dialog: the program's input boxes
- program: one run of the program in a folder of its own
- click_recorder: an ordinary window that counts the clicks it receives
"""

import sys

try:
    import Xlib  # noqa: F401
except ImportError:
    # python3-xlib is a Debian package; an interpreter other than Debian's own (one a version manager puts
    # first on PATH) does not look where Debian keeps it. The package is pure Python and serves any Python 3.
    sys.path.append("/usr/lib/python3/dist-packages")
