"""The command-line tools the tests drive the desktop with, and the pointer."""

import subprocess

from harness.waits import DesktopError, wait_for


def run(*args, check=True, timeout=30):
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
    if check and result.returncode != 0:
        raise DesktopError("%s failed (%d): %s" % (" ".join(args), result.returncode,
                                                  result.stderr.decode(errors="replace").strip()))
    return result.stdout.decode(errors="replace")


def xdotool(*args, check=True):
    return run("xdotool", *[str(a) for a in args], check=check)


def pointer_location():
    out = xdotool("getmouselocation", "--shell")
    values = dict(line.split("=", 1) for line in out.split() if "=" in line)
    return int(values["X"]), int(values["Y"])


def move_pointer(x, y):
    """Moves the pointer and waits until it is there. (xdotool's own --sync waits about 15 s when the pointer
    already stands on the target.)"""
    xdotool("mousemove", x, y)
    wait_for("the pointer at %d, %d" % (x, y), lambda: pointer_location() == (x, y), timeout=5, interval=0.01)
