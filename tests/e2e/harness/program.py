"""One run of the real program in a folder of its own, driven the way a person would.

`Program` copies the binary into a temporary folder (the program keeps its settings beside itself), starts
it, finds its strip and its tray icon, walks the tray menu with the keyboard, answers its input boxes and
reads back the settings file and the screen.
"""

import grp
import os
import pathlib
import pwd
import shutil
import subprocess
import tempfile
import time

from harness import dialog, menu, tray, x_display
from harness.clock import faketime_env
from harness.ini_file import SETTINGS_FILE, gbk_ini, parse_ini
from harness.waits import DesktopError, poll_until, wait_for

# The user an installed program runs as in the tests.
RUN_AS = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
TRAY_TOOLTIP = "Orrinvale1.0"


def grab_area(x, y, width, height, path=None):
    """A PNG of a rectangle of the screen as it is shown (root window, so transparency shows what is beneath)."""
    target = "png:%s" % path if path else "png:-"
    return subprocess.run(["import", "-silent", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, x, y),
                           "+repage", target], stdout=subprocess.PIPE, check=True, timeout=30).stdout


class Program:
    """One run of the real program in a folder of its own.

    With `installed` the folder belongs to root and the program runs as the unprivileged user nobody, with a
    home folder of its own (`home`), as a program installed for all users would; `home_writable=False` gives
    it a home it cannot write to either."""

    def __init__(self, ini_lines=None, faketime=None, env=None, compositor=False, taskbar=True, user=None,
                 check_display=True, installed=False, home_writable=True):
        binary = os.environ.get("ORRINVALE_BINARY")
        if not binary or not os.path.exists(binary):
            raise DesktopError("ORRINVALE_BINARY does not name the program: %r" % binary)
        if check_display and not os.environ.get("DISPLAY"):
            raise DesktopError("no DISPLAY: run the tests under scripts/with_desktop.sh")
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="orrinvale-e2e-"))
        self.binary = self.folder / os.path.basename(binary)
        shutil.copy2(binary, self.binary)
        self.installed = installed
        self.home = None
        if installed:
            if os.geteuid() != 0:
                raise DesktopError("running the program as another user needs root")
            os.chmod(self.folder, 0o755)
            self.home = pathlib.Path(tempfile.mkdtemp(prefix="orrinvale-home-"))
            os.chmod(self.home, 0o755)
            nobody = (pwd.getpwnam("nobody").pw_uid, grp.getgrnam("nogroup").gr_gid)
            if home_writable:
                os.chown(self.home, *nobody)
            (self.home / "run").mkdir(mode=0o700)
            os.chown(self.home / "run", *nobody)
        if ini_lines is not None:
            (self.folder / SETTINGS_FILE).write_bytes(gbk_ini(ini_lines))
        self.faketime = faketime
        self.extra_env = dict(env or {})
        self.compositor = compositor
        # Only the shared desktop has tint2's taskbar to count tasks in.
        self.taskbar = taskbar
        # Desktops that refuse root run the program as this user; it then owns its folder.
        self.user = user
        if user is not None:
            shutil.chown(self.folder, user)
            for path in self.folder.iterdir():
                shutil.chown(path, user)
        self.process = None
        self.compositor_process = None
        self.window = None
        self.output = self.folder / "output.log"
        self.taskbar_before = None
        self.started_at = None

    # context management: always leave nothing running and nothing behind
    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        self.kill()
        if self.compositor_process and self.compositor_process.poll() is None:
            self.compositor_process.terminate()
            try:
                self.compositor_process.wait(5)
            except subprocess.TimeoutExpired:
                self.compositor_process.kill()
                self.compositor_process.wait()
        self.compositor_process = None
        shutil.rmtree(self.folder, ignore_errors=True)
        if self.home:
            shutil.rmtree(self.home, ignore_errors=True)

    # --- running ---
    def start(self):
        if self.compositor and self.compositor_process is None:
            self.compositor_process = subprocess.Popen(["xcompmgr"], stdout=subprocess.DEVNULL,
                                                       stderr=subprocess.DEVNULL)
            wait_for("the compositing manager", lambda: x_display.selection_owner("_NET_WM_CM_S0"), timeout=10)
        self.window = None
        self.taskbar_before = tray.taskbar_count() if self.taskbar else None
        env = dict(os.environ)
        env.update(self.extra_env)
        if self.faketime:
            env.update(faketime_env(self.faketime))
        command = [str(self.binary)]
        if self.installed:
            command = RUN_AS + command
            env["HOME"] = str(self.home)
            env.pop("XDG_CONFIG_HOME", None)
            env["XDG_RUNTIME_DIR"] = str(self.home / "run")
        with open(self.output, "wb") as out:
            self.started_at = time.monotonic()
            self.process = subprocess.Popen(command, cwd=str(self.folder), env=env, user=self.user,
                                            group=pwd.getpwnam(self.user).pw_gid if self.user else None,
                                            extra_groups=[] if self.user else None,
                                            stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT)
        return self

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process is not None and self.process.poll() is None

    def _strip_candidates(self):
        """Our mapped managed windows that are not input boxes. The tray icon and the menu are
        override-redirect, so the window manager never sees them."""
        found = []
        for window in x_display.windows_of(self.pid):
            attrs = x_display.attributes(window)
            if attrs is None or not attrs["viewable"] or attrs["override_redirect"]:
                continue
            if "_NET_WM_WINDOW_TYPE_DIALOG" in x_display.atom_list(window, "_NET_WM_WINDOW_TYPE"):
                continue
            found.append(window)
        return found

    def wait_mapped(self, timeout=10):
        def mapped():
            if not self.running():
                raise DesktopError("the program ended (code %s) before its strip was mapped:\n%s"
                                   % (self.process.poll(), self.log()))
            candidates = self._strip_candidates()
            return candidates[0] if candidates else None

        try:
            self.window = wait_for("the strip to be mapped", mapped, timeout=timeout)
        except DesktopError as error:
            raise DesktopError("%s; the program's output:\n%s" % (error, self.log())) from None
        return self.window

    def wait_exit(self, timeout=10):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise DesktopError("the program did not end within %s s" % timeout)

    def kill(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def log(self):
        try:
            return self.output.read_text(errors="replace")
        except OSError:
            return ""

    # --- the strip ---
    def _strip(self):
        if self.window is None:
            self.wait_mapped()
        return self.window

    def geometry(self):
        return x_display.window_geometry(self._strip())

    def net_wm_state(self):
        return x_display.atom_list(self._strip(), "_NET_WM_STATE")

    def in_taskbar(self, settle=1.0):
        """Whether tint2 shows a task for the strip within `settle` seconds: more task buttons than before
        the program started."""
        return bool(poll_until(lambda: tray.taskbar_count() > self.taskbar_before, settle, interval=0.1))

    def grab(self, path=None):
        x, y, width, height = self.geometry()
        return grab_area(x, y, width, height, path)

    def pixels(self):
        x, y, width, height = self.geometry()
        return x_display.screen_pixels(x, y, width, height)

    # --- the tray icon and its menu ---
    def tray_icon(self):
        return menu.tray_icon(self)

    def click_tray_icon(self, button=1, repeat=1):
        menu.click_tray_icon(self, button, repeat)

    def open_tray_menu(self):
        return menu.open_tray_menu(self)

    def menu_open(self):
        return menu.open_menu_window(self) is not None

    def pick(self, path, disabled=()):
        menu.pick(self, path, disabled)

    # --- input boxes ---
    def dialog_open(self):
        return self.running() and dialog.find_dialog(self.pid) is not None

    def dialog_title(self):
        window = dialog.find_dialog(self.pid)
        return x_display.window_name(window) if window else None

    def answer_dialog(self, text, ok=True, timeout=10):
        dialog.answer(self.pid, text, ok, timeout)

    # --- the settings file ---
    def user_settings_folder(self):
        """Where an installed program keeps its settings: ~/.config/orrinvale."""
        return self.home / ".config" / "orrinvale"

    def ini_bytes(self):
        path = self.folder / SETTINGS_FILE
        return path.read_bytes() if path.exists() else None

    def ini(self):
        data = self.ini_bytes()
        return parse_ini(data) if data is not None else {}
