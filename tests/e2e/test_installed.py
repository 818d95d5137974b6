"""The program installed where its user cannot write, and one running copy per settings folder."""

import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness.ini_file import SETTINGS_FILE, parse_ini  # noqa: E402
from harness.program import Program  # noqa: E402
from harness.tools import xdotool  # noqa: E402


def visible_windows():
    return sorted(xdotool("search", "--onlyvisible", "--class", "orrinvale", check=False).split())


class Installed(unittest.TestCase):
    def test_settings_live_in_the_users_folder_and_come_back_at_the_next_start(self):
        with Program(installed=True) as p:
            p.start()
            p.wait_mapped()
            p.pick(["事件条1", "设置事件内容"])
            p.answer_dialog("meeting at nine")
            p.pick(["其它功能", "设置宽度"])
            p.answer_dialog("700")
            p.pick(["其它功能", "退出程序"])
            self.assertEqual(p.wait_exit(), 0, p.log())

            settings = p.user_settings_folder() / SETTINGS_FILE
            stored = parse_ini(settings.read_bytes())
            self.assertEqual(stored["事件条1内容"], "meeting at nine")
            self.assertEqual(stored["窗口宽度"], "700")
            self.assertFalse((p.folder / SETTINGS_FILE).exists())
            self.assertNotIn("can be written", p.log())

            # The next start restores them: the width at once, and the text, which the label gives back at exit.
            p.start()
            p.wait_mapped()
            self.assertEqual(p.geometry()[2], 700)
            p.pick(["其它功能", "退出程序"])
            self.assertEqual(p.wait_exit(), 0)
            self.assertEqual(parse_ini(settings.read_bytes())["事件条1内容"], "meeting at nine")

    def test_a_settings_file_shipped_beside_the_program_is_taken_over(self):
        with Program(ini_lines=["窗口宽度=650", "事件条2内容=出厂"], installed=True) as p:
            shipped = (p.folder / SETTINGS_FILE).read_bytes()
            p.start()
            p.wait_mapped()
            self.assertEqual(p.geometry()[2], 650)
            self.assertEqual((p.user_settings_folder() / SETTINGS_FILE).read_bytes(), shipped)

    def test_with_neither_place_writable_it_says_so_once_and_the_strip_still_runs(self):
        with Program(installed=True, home_writable=False) as p:
            p.start()
            p.wait_mapped()
            self.assertEqual(p.geometry(), (906, 20, 600, 135), "the strip runs on its defaults")
            lines = p.log().splitlines()
            self.assertEqual(len(lines), 1, lines)
            self.assertIn(str(p.folder), lines[0])
            self.assertIn(str(p.user_settings_folder()), lines[0])
            self.assertFalse((p.folder / SETTINGS_FILE).exists())


class OneCopy(unittest.TestCase):
    def start_second(self, p):
        return subprocess.run([str(p.binary)], cwd=str(p.folder), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=10)

    def test_a_second_start_on_the_same_folder_ends_at_once_and_a_killed_copy_blocks_nothing(self):
        with Program() as p:
            p.start()
            p.wait_mapped()
            visible = visible_windows()
            started = time.monotonic()
            second = self.start_second(p)
            self.assertLess(time.monotonic() - started, 5)
            self.assertEqual(second.returncode, 1)
            self.assertIn(str(p.folder), second.stderr.decode())
            self.assertTrue(p.running(), "the first copy is untouched")
            self.assertEqual(visible_windows(), visible, "the second copy showed nothing")

            # Another settings folder runs side by side.
            with Program() as other:
                other.start()
                other.wait_mapped()
                self.assertTrue(p.running())

            p.kill()  # SIGKILL: no clean-up of any kind
            p.start()
            p.wait_mapped()
            self.assertTrue(p.running())


if __name__ == "__main__":
    unittest.main()
