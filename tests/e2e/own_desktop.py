"""Desktops other than the shared test desktop, each on an X server (or a Wayland compositor) of its own.

`OwnDesktop` starts Xvfb on a free display, points this process's DISPLAY at it (so every helper of the harness
works there), runs whatever the test adds to it (a window manager, a panel, a compositor, a session bus) and
takes all of it down again on leaving, newest first, with DISPLAY put back. Nothing is left running.
"""

import json
import os
import pathlib
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile

from harness import x_display
from harness.pixels import ROOT_COLOUR
from harness.waits import poll_until, wait_for

HERE = pathlib.Path(__file__).resolve().parent

# Only the Status Tray plugin, on one small panel at the top left: the tray's items sit right at its start.
XFCE_PANEL_XML = """<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="length" type="uint" value="30"/>
      <property name="size" type="uint" value="32"/>
      <property name="background-style" type="uint" value="1"/>
      <property name="background-rgba" type="array">
        <value type="double" value="0.5"/><value type="double" value="0.5"/>
        <value type="double" value="0.5"/><value type="double" value="1"/>
      </property>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray">
      <property name="icon-size" type="int" value="22"/>
      <property name="square-icons" type="bool" value="true"/>
    </property>
  </property>
</channel>
"""


class OwnDesktop:
    def __init__(self, screen="1920x1080", env=None):
        self.screen = screen
        self.extra_env = dict(env or {})
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="orrinvale-own-desktop-"))
        self.processes = []
        self.saved_env = {}
        self.logs = []

    # --- the process environment: what the desktop sets, undone on leaving ---
    def setenv(self, name, value):
        if name not in self.saved_env:
            self.saved_env[name] = os.environ.get(name)
        if value is None:
            os.environ.pop(name, None)
        else:
            os.environ[name] = value

    def spawn(self, name, args, env=None, user=None):
        """Starts a program of the desktop in its own process group, logging to a file of the desktop."""
        log = self.work / ("%s.log" % name)
        self.logs.append(log)
        full_env = dict(os.environ)
        full_env.update(env or {})
        with open(log, "wb") as out:
            process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                                       env=full_env, start_new_session=True, user=user)
        self.processes.append(process)
        return process

    def log_tail(self):
        text = []
        for log in self.logs:
            try:
                content = log.read_text(errors="replace").strip().splitlines()[-10:]
            except OSError:
                continue
            if content:
                text.append("--- %s\n%s" % (log.name, "\n".join(content)))
        return "\n".join(text)

    def __enter__(self):
        try:
            self._start_x()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start_x(self):
        read, write = os.pipe()
        log = self.work / "xvfb.log"
        self.logs.append(log)
        with open(log, "wb") as out:
            self.processes.append(subprocess.Popen(
                ["Xvfb", "-displayfd", str(write), "-screen", "0", "%sx24" % self.screen, "-nolisten", "tcp",
                 "-noreset"], pass_fds=(write,), stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                start_new_session=True))
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise AssertionError("Xvfb did not start:\n" + self.log_tail())
        self.setenv("DISPLAY", ":" + number)
        for name, value in self.extra_env.items():
            self.setenv(name, value)
        x_display.set_root_colour(*ROOT_COLOUR)

    def __exit__(self, exc_type, exc, traceback):
        if exc_type is not None:
            # What the desktop's programs said goes with the failure.
            sys.stderr.write(self.log_tail() + "\n")
        if "DISPLAY" in self.saved_env:
            # The test process's connection to this X server goes before the server does.
            x_display.disconnect()
        for process in reversed(self.processes):
            stop_group(process)
        for name, value in self.saved_env.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value
        shutil.rmtree(self.work, ignore_errors=True)
        return False

    # --- what a desktop is made of ---
    def openbox(self):
        self.setenv("XDG_CONFIG_HOME", str(self.work / "config"))
        self.spawn("openbox", ["openbox"])
        wait_for("openbox", x_display.window_manager_ready, timeout=10)
        wait_for("openbox to manage windows", manages_windows, timeout=15)

    def session_bus(self):
        """A session bus of the desktop's own; programs it starts on demand see the desktop's environment."""
        process = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL,
                                   start_new_session=True)
        self.processes.append(process)
        address = process.stdout.readline().decode().strip()
        process.stdout.close()
        if not address:
            raise AssertionError("the session bus did not start")
        self.setenv("DBUS_SESSION_BUS_ADDRESS", address)
        subprocess.run(["dbus-update-activation-environment", "DISPLAY", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR",
                        "HOME"], check=True, timeout=30, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def xfce(self):
        """xfwm4 and an xfce4-panel holding only its Status Tray, on a session bus of their own."""
        config = self.work / "config"
        channel = config / "xfce4" / "xfconf" / "xfce-perchannel-xml"
        channel.mkdir(parents=True)
        (channel / "xfce4-panel.xml").write_text(XFCE_PANEL_XML)
        self.setenv("XDG_CONFIG_HOME", str(config))
        self.setenv("XDG_RUNTIME_DIR", str(self.work))
        self.session_bus()
        self.spawn("xfwm4", ["xfwm4", "--compositor=off", "--sm-client-disable"])
        wait_for("xfwm4", x_display.window_manager_ready, timeout=15)
        wait_for("xfwm4 to manage windows", manages_windows, timeout=15)
        self.spawn("xfce4-panel", ["xfce4-panel", "--sm-client-disable"])
        wait_for("the panel's status-notifier host", status_notifier_host_registered, timeout=20)

    def compositor(self, args):
        self.spawn(args[0], args)
        wait_for("the compositing manager", lambda: _selection("_NET_WM_CM_S0"), timeout=10)


def stop_group(process, grace=5.0):
    """Ends a process started in a session of its own and everything in its process group, even when the
    first process has already gone (a program that forks and exits leaves the rest of the group running)."""
    group = process.pid

    def alive():
        try:
            os.killpg(group, 0)
            return True
        except (ProcessLookupError, PermissionError):
            return False

    def gone():
        process.poll()  # reaps the first process, a zombie of which would keep the group alive
        return not alive()

    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(group, sig)
        except ProcessLookupError:
            break
        if poll_until(gone, grace):
            break
    try:
        process.wait(1)
    except subprocess.TimeoutExpired:
        pass


def manages_windows():
    """Whether a window mapped now is mapped by the window manager within a second. A window manager
    announces itself before it is done starting, and openbox loses a map request that comes in that
    moment (about one start in seven here): the window then never shows."""
    name = "orrinvale-wm-probe-%d" % os.getpid()
    probe = subprocess.Popen(["xev", "-name", name, "-geometry", "20x20+0+0", "-event", "structure"],
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        def shown():
            return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % name],
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=10).stdout.strip()

        return bool(poll_until(shown, 1.0))
    finally:
        probe.kill()
        probe.wait()


def _selection(name):
    return x_display.selection_owner(name)


def status_notifier_host_registered():
    out = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.kde.StatusNotifierWatcher",
                          "/StatusNotifierWatcher", "org.freedesktop.DBus.Properties.Get",
                          "string:org.kde.StatusNotifierWatcher", "string:IsStatusNotifierHostRegistered"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=10).stdout.decode()
    return "boolean true" in out


def panel_pixels(width=400, height=40):
    """The top-left corner of the screen, where the xfce panel sits."""
    return x_display.root_pixels(0, 0, width, height)


def changed_box(before, after, tolerance=30):
    """(left, top, right, bottom) of the pixels that differ between two grabs of the same area, or None."""
    box = None
    for y, (row_before, row_after) in enumerate(zip(before, after)):
        for x, (a, b) in enumerate(zip(row_before, row_after)):
            if max(abs(p - q) for p, q in zip(a, b)) > tolerance:
                if box is None:
                    box = [x, y, x, y]
                else:
                    box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
    return tuple(box) if box else None


SWAY_USER = "nobody"  # sway will not run as root
SWAY_GROUP = pwd.getpwnam(SWAY_USER).pw_gid


class SwaySession:
    """A headless sway with Xwayland, run as an unprivileged user in a folder of its own; gives the
    environment its clients see (DISPLAY, WAYLAND_DISPLAY, SWAYSOCK, XDG_RUNTIME_DIR)."""

    def __init__(self, extra_config=""):
        self.extra_config = extra_config
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="orrinvale-sway-"))
        self.work.chmod(0o700)
        shutil.chown(self.work, SWAY_USER)
        self.process = None
        self.env = {}

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start(self):
        found = self.work / "session.env"
        config = self.work / "config"
        # Xwayland at once rather than at the first X client, and the session's variables written out.
        config.write_text("output HEADLESS-1 resolution 1920x1080\n"
                          "xwayland force\n"
                          "exec_always sh -c 'env > %s.part && mv %s.part %s'\n" % (found, found, found)
                          + self.extra_config)
        env = {"HOME": str(self.work), "XDG_RUNTIME_DIR": str(self.work), "PATH": os.environ.get("PATH", ""),
               "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"}
        with open(self.work / "sway.log", "wb") as out:
            self.process = subprocess.Popen(["sway", "-c", str(config)], env=env, user=SWAY_USER, group=SWAY_GROUP, extra_groups=[],
                                            stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                                            start_new_session=True, cwd=str(self.work))

        def session_env():
            if self.process.poll() is not None:
                raise AssertionError("sway ended:\n" + (self.work / "sway.log").read_text(errors="replace"))
            return found.exists() and found.read_text()

        text = wait_for("sway's session", session_env, timeout=20)
        values = dict(line.split("=", 1) for line in text.splitlines() if "=" in line)
        self.env = {name: values[name] for name in ("DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK", "XDG_RUNTIME_DIR")
                    if name in values}
        self.env["HOME"] = str(self.work)
        self.env["XDG_SESSION_TYPE"] = "wayland"

    def tree(self):
        out = subprocess.run(["swaymsg", "-s", self.env["SWAYSOCK"], "-t", "get_tree", "-r"], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, timeout=10, user=SWAY_USER,
                             group=SWAY_GROUP, extra_groups=[])
        return json.loads(out.stdout.decode() or "{}")

    def __exit__(self, *exc):
        # sway's first process may be gone while what it started lives on: the whole process group goes.
        # A headless sway takes its time over SIGTERM; nothing of it is worth waiting for.
        if self.process:
            stop_group(self.process, grace=0.5)
        shutil.rmtree(self.work, ignore_errors=True)
        return False


def sway_nodes(node, parent_type=None):
    """Every container of a sway tree with the type of the list it hangs in (floating or tiled)."""
    for child in node.get("nodes", []):
        yield child, "tiled"
        yield from sway_nodes(child)
    for child in node.get("floating_nodes", []):
        yield child, "floating"
        yield from sway_nodes(child)
