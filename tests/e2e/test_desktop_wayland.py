"""The strip in a Wayland session (sway) with Qt's Wayland plugin installed: it still runs through Xwayland,
floats and is wholly on the screen; the README's sway rule puts it at its place."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness.program import Program  # noqa: E402
from harness.waits import wait_for  # noqa: E402
from own_desktop import SWAY_USER, SwaySession, sway_nodes  # noqa: E402

README_RULE = 'for_window [class="orrinvale" window_type="utility"] move absolute position 906 20\n'


class Sway(unittest.TestCase):
    def strip_in_sway(self, extra_config=""):
        """Starts the program in a fresh sway; (its container, floating or tiled, the output's rect)."""
        with SwaySession(extra_config) as sway:
            os.environ.pop("QT_QPA_PLATFORM", None)
            with Program(taskbar=False, env=dict(sway.env), user=SWAY_USER, check_display=False) as p:
                p.start()

                def strip():
                    if not p.running():
                        raise AssertionError("the program ended:\n" + p.log())
                    tree = sway.tree()
                    for node, placed in sway_nodes(tree):
                        if node.get("pid") == p.pid and node.get("shell"):
                            return node, placed, tree["rect"]
                    return None

                return wait_for("the strip in sway's tree", strip, timeout=15)

    def test_the_strip_is_a_floating_xwayland_window_on_the_screen(self):
        node, placed, screen = self.strip_in_sway()
        self.assertEqual(node["shell"], "xwayland")
        self.assertEqual(placed, "floating")
        rect = node["rect"]
        self.assertEqual((rect["width"], rect["height"]), (600, 135))
        self.assertTrue(screen["x"] <= rect["x"] and rect["x"] + rect["width"] <= screen["x"] + screen["width"]
                        and screen["y"] <= rect["y"] and rect["y"] + rect["height"] <= screen["y"] + screen["height"],
                        (rect, screen))

    def test_the_readme_rule_puts_it_at_its_place(self):
        node, _, _ = self.strip_in_sway(README_RULE)
        self.assertEqual((node["rect"]["x"], node["rect"]["y"]), (906, 20))


if __name__ == "__main__":
    unittest.main()
