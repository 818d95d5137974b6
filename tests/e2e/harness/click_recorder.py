"""An ordinary window that records the button presses it receives, to put under the strip."""

import os
import pathlib
import subprocess
import tempfile

from harness import x_display
from harness.tools import xdotool
from harness.waits import wait_for


class ClickRecorder:
    """xev (from x11-utils) at the given place, logging its button events; counts the presses."""

    def __init__(self, x, y, width, height):
        self.log = pathlib.Path(tempfile.mkstemp(prefix="orrinvale-xev-")[1])
        self.name = "orrinvale-click-recorder-%d" % os.getpid()
        with open(self.log, "wb") as out:
            self.process = subprocess.Popen(["xev", "-name", self.name, "-geometry",
                                             "%dx%d+%d+%d" % (width, height, x, y), "-event", "button"],
                                            stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT)
        self.window = wait_for("the click recorder window", self._find, timeout=10)

    def _find(self):
        found = [int(w) for w in xdotool("search", "--onlyvisible", "--name", "^%s$" % self.name,
                                         check=False).split()]
        return found[0] if found else None

    def presses(self):
        return self.log.read_text(errors="replace").count("ButtonPress event")

    def geometry(self):
        return x_display.window_geometry(self.window)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(5)
        self.log.unlink(missing_ok=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False
