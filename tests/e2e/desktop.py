"""The few checks scripts/with_desktop.sh needs while it brings the test desktop up.

The tests themselves drive the desktop through the harness package next to this file.
"""

import sys

from harness import tray, x_display
from harness.pixels import ROOT_COLOUR


def main(argv):
    command = argv[1] if len(argv) > 1 else ""
    if command == "set-root-colour":
        x_display.set_root_colour(*([int(v) for v in argv[2:5]] or ROOT_COLOUR))
        return 0
    if command == "wm-ready":
        return 0 if x_display.window_manager_ready() else 1
    if command == "tray-ready":
        return 0 if tray.tray_owner() else 1
    print("usage: desktop.py set-root-colour [R G B] | wm-ready | tray-ready", file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
