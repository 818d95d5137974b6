"""The menu on the trays people run: a status-notifier tray (Xfce's panel) that shows the menu the program
publishes, the XEmbed tray of the shared desktop (tint2), and no tray at all."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import x_display  # noqa: E402
from harness.menu import menu_keys  # noqa: E402
from harness.pixels import near  # noqa: E402
from harness.program import Program  # noqa: E402
from harness.tools import move_pointer, xdotool  # noqa: E402
from harness.waits import pause, wait_for  # noqa: E402
from harness.x_display import windows_of  # noqa: E402
from own_desktop import HERE, OwnDesktop, changed_box, panel_pixels  # noqa: E402

SEPARATOR_COLOUR = (255, 255, 102)
NO_TRAY_LINE = "no system tray found; a right click on the strip opens the menu"
TRAY_CHECK = 2.5  # the program looks for a tray every 2 s


def open_popups(excluding=()):
    """Mapped override-redirect windows of any program that are on the screen: menus."""
    width, height = x_display.screen_size()
    found = []
    for window in x_display.all_windows():
        attrs = x_display.attributes(window)
        if not attrs or not attrs["viewable"] or not attrs["override_redirect"] or window in excluding:
            continue
        # Panels and window managers keep tiny or off-screen helper windows mapped.
        if attrs["width"] < 40 or attrs["height"] < 40:
            continue
        if attrs["x"] + attrs["width"] <= 0 or attrs["y"] + attrs["height"] <= 0:
            continue
        if attrs["x"] >= width or attrs["y"] >= height:
            continue
        found.append(window)
    return found


def leave_through_the_menu(p, open_menu):
    """Opens the menu with `open_menu`, walks to 其它功能 → 退出程序 with the keyboard; the program ends with
    code 0 and has written every setting."""
    open_menu()
    move_pointer(0, 400)
    xdotool("key", "--delay", 80, *menu_keys(["其它功能", "退出程序"]))
    return p.wait_exit()


class StatusNotifierTray(unittest.TestCase):
    def test_xfce_panel_shows_the_programs_menu_and_its_pick_runs(self):
        with OwnDesktop() as desktop:
            desktop.xfce()
            before = panel_pixels()
            with Program(taskbar=False) as p:
                p.start()
                p.wait_mapped()
                icon = wait_for("the icon in the panel", lambda: changed_box(before, panel_pixels()))

                def open_menu():
                    move_pointer((icon[0] + icon[2]) // 2, (icon[1] + icon[3]) // 2)
                    xdotool("click", 3)
                    # The panel's own menu would be a panel window too; the program's menu is its only one
                    # under the icon, and none of the program's own windows is a menu.
                    wait_for("the published menu", open_popups, timeout=5)
                    self.assertEqual([w for w in windows_of(p.pid) if w != p.window and w in open_popups()],
                                     [], "the program popped up a menu of its own as well")

                self.assertEqual(leave_through_the_menu(p, open_menu), 0, p.log())
                self.assertEqual(len(p.ini()), 33)


class XEmbedTray(unittest.TestCase):
    def test_tint2_right_click_shows_exactly_one_menu(self):
        with Program() as p:
            p.start()
            p.wait_mapped()
            p.click_tray_icon(3)
            wait_for("the tray menu", p.menu_open, timeout=5)
            pause(0.8, "long enough for a second popup to show, had Qt opened one of its own too")
            self.assertEqual(len(open_popups()), 1)
            xdotool("key", "Escape")
            wait_for("the menu to close", lambda: not p.menu_open(), timeout=5)


class NoTray(unittest.TestCase):
    def test_a_right_click_on_the_strip_opens_the_menu_until_a_tray_appears(self):
        with OwnDesktop() as desktop:
            desktop.openbox()
            with Program(taskbar=False) as p:
                p.start()
                p.wait_mapped()
                wait_for("the line about the missing tray", lambda: NO_TRAY_LINE in p.log(), timeout=5)
                x, y, width, _ = p.geometry()
                # The separator line, two pixels high below the 19-pixel clock line.
                self.assertTrue(near(p.pixels()[20][width // 2], SEPARATOR_COLOUR))

                def right_click_separator():
                    move_pointer(x + width // 2, y + 20)
                    xdotool("click", 3)

                right_click_separator()
                wait_for("the menu", p.menu_open, timeout=5)
                xdotool("key", "Escape")
                wait_for("the menu to close", lambda: not p.menu_open(), timeout=5)

                # A tray comes later: the icon docks there, and the strip's right click does nothing again.
                desktop.spawn("tint2", ["tint2", "-c", str(HERE / "tint2rc")])
                p.tray_icon()
                # Qt docks the icon at once; the strip learns of the tray at its next check, which shows nothing.
                pause(TRAY_CHECK, "the program's own tray check, every 2 s")
                right_click_separator()
                pause(0.8, "long enough for a menu to show, had the strip opened one")
                self.assertFalse(p.menu_open(), "the strip opened the menu while a tray shows the icon")

                p.pick(["其它功能", "退出程序"])
                self.assertEqual(p.wait_exit(), 0, p.log())
                self.assertEqual(len(p.ini()), 33)
                self.assertEqual(p.log().count(NO_TRAY_LINE), 1)


if __name__ == "__main__":
    unittest.main()
