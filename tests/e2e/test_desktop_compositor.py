"""The strip under picom with its sample configuration (shadows on, inactive windows dimmed to 80 %): nothing
around the strip differs from the desktop, and its colours are not dimmed."""

import os
import pathlib
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness.pixels import near  # noqa: E402
from harness.program import Program  # noqa: E402
from harness.waits import pause  # noqa: E402
from harness.x_display import screen_pixels  # noqa: E402
from own_desktop import OwnDesktop  # noqa: E402

SAMPLE = pathlib.Path("/usr/share/doc/picom/examples/picom.sample.conf")
SEPARATOR_COLOUR = (255, 255, 102)
MARGIN = 30


class Picom(unittest.TestCase):
    def test_no_shadow_around_the_strip_and_its_colours_undimmed(self):
        with OwnDesktop() as desktop:
            desktop.openbox()
            config = desktop.work / "picom.conf"
            # The sample as shipped, but for vsync, which a virtual X server cannot offer.
            config.write_text(SAMPLE.read_text().replace("vsync = true", "vsync = false"))
            desktop.compositor(["picom", "--config", str(config)])
            with Program(["窗口左边=120", "窗口顶边=700"], taskbar=False) as p:
                p.start()
                p.wait_mapped()
                x, y, width, height = p.geometry()
                self.assertEqual((x, y), (120, 700))
                # Right after mapping the screen can look settled before picom has drawn the strip at all; its
                # fade-in and shadow come after, and go once it has read the frame's hints. No condition tells
                # that last state from the first.
                pause(1.5, "past picom's fade-in, and long enough for the frame's hints to be read")
                around = screen_pixels(x - MARGIN, y - MARGIN, width + 2 * MARGIN, height + 2 * MARGIN)
                desktop_colour = around[0][0]
                outside = [(cx, cy) for cy, row in enumerate(around) for cx, pixel in enumerate(row)
                           if pixel != desktop_colour and not (MARGIN <= cx < MARGIN + width
                                                               and MARGIN <= cy < MARGIN + height)]
                self.assertEqual(len(outside), 0, "pixels around the strip differ from the desktop: %s"
                                 % outside[:5])
                separator = around[MARGIN + 20][MARGIN + width // 2]
                self.assertTrue(near(separator, SEPARATOR_COLOUR, 3), separator)
                # An empty bar shows the desktop.
                self.assertEqual(set(around[MARGIN + 60][MARGIN:MARGIN + width]), {desktop_colour})


if __name__ == "__main__":
    unittest.main()
