"""The strip's shape on the real desktop: bar count, the time bar and the width, from the settings and the menu."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness.pixels import near  # noqa: E402
from harness.program import Program  # noqa: E402
from harness.waits import pause, poll_until, wait_for  # noqa: E402

SEPARATOR_COLOUR = (255, 255, 102)


class Layout(unittest.TestCase):
    def wait_geometry(self, p, expected, what):
        try:
            wait_for(what, lambda: p.geometry() == expected, timeout=5)
        except AssertionError:
            self.assertEqual(p.geometry(), expected, what)

    def test_four_bars_without_the_time_bar_give_a_strip_78_high(self):
        with Program(ini_lines=["几条事件条=四条", "不要时间条=真"]) as p:
            p.start()
            p.wait_mapped()
            self.assertEqual(p.geometry(), (906, 20, 600, 78))
            # The separator moves up to the top edge when the time bar is hidden.
            rows = p.pixels()
            self.assertGreater(sum(1 for px in rows[0] if near(px, SEPARATOR_COLOUR)), 540)

    def test_bar_count_items_and_the_time_bar_toggle_change_the_height(self):
        with Program() as p:
            p.start()
            p.wait_mapped()
            self.assertEqual(p.geometry()[3], 135)
            p.pick(["几条事件条", "3条"])
            self.wait_geometry(p, (906, 20, 600, 78), "three bars with the time bar")
            # Hiding the time bar lays out for the bar count stored in the file (none yet: six bars),
            # not for the count chosen since.
            p.pick(["时间条", "不要时间条"])
            self.wait_geometry(p, (906, 20, 600, 116), "six bars without the time bar")
            p.pick(["几条事件条", "1条"])
            self.wait_geometry(p, (906, 20, 600, 21), "one bar without the time bar")
            p.pick(["时间条", "不要时间条"])
            self.wait_geometry(p, (906, 20, 600, 135), "the time bar back, six stored bars")

            p.pick(["其它功能", "退出程序"])
            self.assertEqual(p.wait_exit(), 0)
            settings = p.ini()
            self.assertEqual(settings["几条事件条"], "一条")
            self.assertEqual(settings["不要时间条"], "假")
            self.assertEqual(settings["时间条滚动速度"], "50", "showing the time bar again scrolls it at 50 ms")

            # The stored count now rules the next start.
            p.start()
            p.wait_mapped()
            self.assertEqual(p.geometry(), (906, 20, 600, 40))

    def test_the_width_box_sets_the_width_within_350_and_the_screen_width(self):
        with Program() as p:
            p.start()
            p.wait_mapped()

            p.pick(["其它功能", "设置宽度"])
            wait_for("the width box", p.dialog_open)
            self.assertEqual(p.dialog_title(), "设置窗口宽度当中：")
            p.answer_dialog("800")
            self.wait_geometry(p, (906, 20, 800, 135), "width 800")
            # The separator is fitted to the new width.
            poll_until(lambda: sum(1 for px in p.pixels()[19] if near(px, SEPARATOR_COLOUR)) > 760, 5)
            separator = p.pixels()[19]
            self.assertGreater(sum(1 for px in separator if near(px, SEPARATOR_COLOUR)), 760)

            p.pick(["其它功能", "设置宽度"])
            p.answer_dialog("200")
            self.wait_geometry(p, (906, 20, 350, 135), "below 350 gives 350")

            p.pick(["其它功能", "设置宽度"])
            p.answer_dialog("5000", ok=False)
            pause(0.5, "long enough for the strip to change, had Cancel changed it")
            self.assertEqual(p.geometry(), (906, 20, 350, 135), "Cancel changes nothing")

            # The box offers the screen's width, 1920 here: OK on it as it stands. (openbox then pulls the
            # strip back onto the screen, to left 0: the window manager's rule for a window that grows past
            # the edge, so the left is not checked here.)
            p.pick(["其它功能", "设置宽度"])
            p.answer_dialog(None)
            wait_for("the screen's width", lambda: p.geometry()[2] == 1920, timeout=5)
            self.assertEqual(p.geometry()[1:], (20, 1920, 135))

            p.pick(["其它功能", "退出程序"])
            self.assertEqual(p.wait_exit(), 0)
            self.assertEqual(p.ini()["窗口宽度"], "1920")


if __name__ == "__main__":
    unittest.main()
