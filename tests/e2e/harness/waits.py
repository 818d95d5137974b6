"""Waiting on the desktop: poll a condition until it holds or a deadline passes.

Fixed pauses are kept out of the tests: a test waits for what it needs to see. The one exception is `pause`,
for a stretch of time that is itself the thing being tested: a check that something does NOT happen within
it, a person's pace, or a timer inside the program that shows nothing outside.
"""

import time


class DesktopError(AssertionError):
    """Something on the desktop did not happen in time; an AssertionError so unittest reports it as a failure."""


def wait_for(what, probe, timeout=10.0, interval=0.05):
    """Polls probe() until it returns something true and returns that; fails with `what` after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise DesktopError("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(interval)


def poll_until(probe, timeout, interval=0.05):
    """Polls probe() until it returns something true or timeout passes; returns its last value either way,
    so that the test's own assertion reports a value that never came."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(interval)


def pause(seconds, why):
    """A pause of `seconds` that no condition can end early (`why` says what it is for)."""
    assert why
    time.sleep(seconds)

