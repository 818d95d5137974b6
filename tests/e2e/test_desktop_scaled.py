"""The strip on a screen scaled by 2: drawn at twice the size, its shape in device pixels, its settings in
design pixels."""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness.menu import menu_keys  # noqa: E402
from harness.pixels import near  # noqa: E402
from harness.program import Program  # noqa: E402
from harness.tools import move_pointer, xdotool  # noqa: E402
from harness.waits import wait_for  # noqa: E402
from harness.x_display import screen_pixels  # noqa: E402
from own_desktop import OwnDesktop  # noqa: E402

SEPARATOR_COLOUR = (255, 255, 102)


class ScaledScreen(unittest.TestCase):
    def check(self, env=None, xft_dpi=None, compositor=None):
        with OwnDesktop(screen="2560x1600") as desktop:
            if xft_dpi:
                subprocess.run(["xrdb", "-merge"], input=b"Xft.dpi: %d\n" % xft_dpi, check=True, timeout=10)
            desktop.openbox()
            if compositor:
                desktop.compositor(compositor)
            with Program(["窗口左边=100", "窗口顶边=100"], env=env, taskbar=False) as p:
                p.start()
                p.wait_mapped()
                self.assertEqual(p.geometry(), (200, 200, 1200, 270))
                # A compositor shows the first frame a moment after the map.
                rows = wait_for("the separator", lambda: (lambda r: near(r[39][600], SEPARATOR_COLOUR) and r)(p.pixels()))
                # The separator: design rows 19 and 20, device rows 38 to 41, the whole width.
                for y in range(38, 42):
                    self.assertTrue(all(near(px, SEPARATOR_COLOUR) for px in rows[y]), "separator row %d" % y)
                for y in (37, 42):
                    self.assertFalse(any(near(px, SEPARATOR_COLOUR, 10) for px in rows[y]), "row %d" % y)
                # Six empty bars below it: the desktop shows through all of them. (xcompmgr paints the desktop
                # its own grey.)
                desktop_colour = screen_pixels(0, 1500, 1, 1)[0][0]
                for y in range(42, 270):
                    self.assertTrue(all(px == desktop_colour for px in rows[y]), "bar row %d is not transparent" % y)

                # No tray here: the separator takes the right click.
                move_pointer(200 + 600, 200 + 39)
                xdotool("click", 3)
                wait_for("the menu", p.menu_open, timeout=5)
                move_pointer(0, 1000)
                xdotool("key", "--delay", 80, *menu_keys(["其它功能", "退出程序"]))
                self.assertEqual(p.wait_exit(), 0)
                ini = p.ini()
                self.assertEqual((ini["窗口左边"], ini["窗口顶边"], ini["窗口宽度"]), ("100", "100", "600"))

    def test_qt_scale_factor_2_without_a_compositor(self):
        self.check(env={"QT_SCALE_FACTOR": "2"})

    def test_qt_scale_factor_2_with_a_compositor(self):
        self.check(env={"QT_SCALE_FACTOR": "2"}, compositor=["xcompmgr"])

    def test_qt_screen_scale_factors_1_5_is_taken_as_2(self):
        self.check(env={"QT_SCREEN_SCALE_FACTORS": "1.5"})

    def test_xft_dpi_192(self):
        self.check(xft_dpi=192)


if __name__ == "__main__":
    unittest.main()
