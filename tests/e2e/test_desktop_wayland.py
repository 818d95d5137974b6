"""The strip in a Wayland session (sway) with Qt's Wayland plugin installed: it still runs through Xwayland,
floats and is wholly on the screen."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Program, wait_for  # noqa: E402
from own_desktop import SWAY_USER, SwaySession, sway_nodes  # noqa: E402


class Sway(unittest.TestCase):
    def test_the_strip_is_a_floating_xwayland_window_on_the_screen(self):
        with SwaySession() as sway:
            env = dict(sway.env)
            os.environ.pop("QT_QPA_PLATFORM", None)
            with Program(taskbar=False, env=env, user=SWAY_USER, check_display=False) as p:
                p.start()

                def strip():
                    if not p.running():
                        raise AssertionError("the program ended:\n" + p.log())
                    tree = sway.tree()
                    for node, placed in sway_nodes(tree):
                        if node.get("pid") == p.pid and node.get("shell"):
                            return node, placed, tree
                    return None

                node, placed, tree = wait_for("the strip in sway's tree", strip, timeout=15)
                self.assertEqual(node["shell"], "xwayland")
                self.assertEqual(placed, "floating")
                rect = node["rect"]
                self.assertEqual((rect["width"], rect["height"]), (600, 135))
                screen = tree["rect"]
                self.assertTrue(screen["x"] <= rect["x"] and rect["x"] + rect["width"] <= screen["x"] + screen["width"]
                                and screen["y"] <= rect["y"]
                                and rect["y"] + rect["height"] <= screen["y"] + screen["height"], (rect, screen))


if __name__ == "__main__":
    unittest.main()
