"""A program's shifted wall clock: libfaketime, and the test's own reckoning of what the program reads."""

import datetime
import glob
import time

from harness.waits import DesktopError


def faketime_library():
    for pattern in ("/usr/lib/*/faketime/libfaketime.so.1", "/usr/lib/faketime/libfaketime.so.1"):
        found = glob.glob(pattern)
        if found:
            return found[0]
    raise DesktopError("libfaketime is not installed (Debian package faketime)")


def faketime_env(faketime):
    """The environment that starts a program's wall clock at `faketime` (libfaketime's FAKETIME syntax)."""
    return {
        "LD_PRELOAD": faketime_library(),
        "FAKETIME": faketime,
        # Qt's timers run on the monotonic clock; only the wall clock is shifted.
        "FAKETIME_DONT_FAKE_MONOTONIC": "1",
        "FAKETIME_NO_CACHE": "1",
    }


class ShiftedClock:
    """A program's faketime clock, followed from the moment the program was started."""

    def __init__(self, start):
        self.start = start
        self.started = None

    def begin(self):
        self.started = time.monotonic()

    def now(self):
        return self.start + datetime.timedelta(seconds=time.monotonic() - self.started)

    def wait_until(self, moment):
        """Waits until the program's clock shows `moment`: a wait on the clock itself, not a fixed pause."""
        remaining = (moment - self.now()).total_seconds()
        if remaining > 0:
            time.sleep(remaining)
