"""A stored place no screen shows (a monitor since unplugged) brings the strip wholly onto the screen; a place
the screen shows is kept exactly."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import x_display  # noqa: E402
from harness.program import Program  # noqa: E402


class PlaceOnScreen(unittest.TestCase):
    def test_places_off_every_screen_come_wholly_onto_it_and_others_stay(self):
        screen_width, screen_height = x_display.screen_size()
        for left, top, kept in [(5000, 3000, False), (-4000, 20, False), (120, 700, True)]:
            with self.subTest(place=(left, top)), Program(["窗口左边=%d" % left, "窗口顶边=%d" % top]) as p:
                p.start()
                p.wait_mapped()
                x, y, width, height = p.geometry()
                self.assertEqual((width, height), (600, 135))
                if kept:
                    self.assertEqual((x, y), (left, top))
                else:
                    self.assertTrue(0 <= x and x + width <= screen_width and 0 <= y and y + height <= screen_height,
                                    (x, y))
                    # As near the stored place as fits.
                    self.assertEqual(x, 0 if left < 0 else screen_width - width)
                p.kill()


if __name__ == "__main__":
    unittest.main()
