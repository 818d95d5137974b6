"""`cmake --install` and the Debian package: what they carry, checked with desktop-file-validate,
appstreamcli, man, lintian and dpkg-deb."""

import os
import pathlib
import re
import shutil
import struct
import subprocess
import tempfile
import unittest

APP_ID = "io.github.orrinvale.Orrinvale"
BUILD = pathlib.Path(os.environ.get("ORRINVALE_BUILD_DIR", "../../build")).resolve()


def run(*args, env=None):
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, timeout=240)
    return result.returncode, result.stdout.decode(errors="replace")


def png_size(path):
    data = path.read_bytes()[:24]
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", data[16:24])


class Install(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = pathlib.Path(tempfile.mkdtemp(prefix="orrinvale-prefix-"))
        code, out = run("cmake", "--install", str(BUILD), "--prefix", str(cls.prefix))
        assert code == 0, out

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def test_the_program_answers_version_and_help(self):
        binary = self.prefix / "bin" / "orrinvale"
        for option in ("--version", "--help"):
            code, out = run(str(binary), option, env={"PATH": os.environ["PATH"]})  # no DISPLAY needed
            self.assertEqual(code, 0, option)
            self.assertIn(len(out.strip().splitlines()), (1, 2), out)
        self.assertRegex(run(str(binary), "--version")[1], r"^orrinvale \d+\.\d+")

    def test_the_desktop_entry_is_valid_and_starts_the_program_by_name(self):
        entry = self.prefix / "share" / "applications" / (APP_ID + ".desktop")
        code, out = run("desktop-file-validate", str(entry))
        self.assertEqual((code, out), (0, ""))
        lines = entry.read_text().splitlines()
        for line in ("Exec=orrinvale", "Icon=" + APP_ID, "Categories=Utility;Clock;", "Type=Application"):
            self.assertIn(line, lines)
        self.assertTrue(any(line.startswith("Name[zh_CN]=") for line in lines))
        self.assertTrue(any(line.startswith("Comment=") for line in lines))

    def test_the_icon_is_in_the_hicolor_theme_at_64_pixels_and_larger(self):
        icons = self.prefix / "share" / "icons" / "hicolor"
        sizes = []
        for path in icons.glob("*/apps/%s.png" % APP_ID):
            width, height = png_size(path)
            self.assertEqual(path.parent.parent.name, "%dx%d" % (width, height))
            sizes.append(width)
        self.assertIn(64, sizes)
        self.assertGreater(max(sizes), 64)

    def test_the_appstream_data_is_valid_and_names_this_release(self):
        metainfo = self.prefix / "share" / "metainfo" / (APP_ID + ".metainfo.xml")
        code, out = run("appstreamcli", "validate", "--no-net", str(metainfo))
        self.assertEqual(code, 0, out)
        text = metainfo.read_text()
        self.assertIn("<launchable type=\"desktop-id\">%s.desktop</launchable>" % APP_ID, text)
        self.assertIn("<screenshot", text)
        version = run(str(self.prefix / "bin" / "orrinvale"), "--version")[1].split()[1]
        self.assertRegex(text, r'<release version="%s" date="\d{4}-\d\d-\d\d"' % re.escape(version))

    def test_the_manual_page_renders_without_warnings_and_says_where_the_settings_live(self):
        page = self.prefix / "share" / "man" / "man1" / "orrinvale.1.gz"
        env = dict(os.environ, MANWIDTH="200", LANG="C.UTF-8")
        code, out = run("man", "--warnings", "-l", str(page), env=env)
        self.assertEqual(code, 0, out)
        self.assertNotIn("warning", out)
        for words in ("~/.config/orrinvale", "配置文件.ini", "每日记/", "FILES"):
            self.assertIn(words, out)


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = pathlib.Path(tempfile.mkdtemp(prefix="orrinvale-package-"))
        code, log = run("cpack", "--config", str(BUILD / "CPackConfig.cmake"), "-B", str(cls.out))
        assert code == 0, log
        debs = list(cls.out.glob("orrinvale_*_amd64.deb"))
        assert len(debs) == 1, log
        cls.deb = debs[0]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.out, ignore_errors=True)

    def field(self, name):
        return run("dpkg-deb", "-f", str(self.deb), name)[1].strip()

    def test_the_package_name_carries_the_version(self):
        version = run(str(BUILD / "orrinvale"), "--version")[1].split()[1]
        self.assertEqual(self.deb.name, "orrinvale_%s_amd64.deb" % version)
        self.assertEqual(self.field("Version"), version)

    def test_it_depends_on_the_linked_libraries_the_font_and_sdl2_mixer(self):
        depends = [d.strip().split(" ")[0] for d in self.field("Depends").split(",")]
        for package in ("fonts-arphic-uming", "libsdl2-mixer-2.0-0", "libqt6widgets6", "libqt6gui6", "libc6",
                        "libx11-6"):
            self.assertIn(package, depends)
        self.assertEqual(self.field("Recommends"), "qt6-translations-l10n, fcitx5-frontend-qt6 | ibus")

    def test_it_holds_the_installed_files_under_usr(self):
        listing = run("dpkg-deb", "-c", str(self.deb))[1]
        for path in ("./usr/bin/orrinvale", "./usr/share/applications/%s.desktop" % APP_ID,
                     "./usr/share/metainfo/%s.metainfo.xml" % APP_ID, "./usr/share/man/man1/orrinvale.1.gz",
                     "./usr/share/icons/hicolor/64x64/apps/%s.png" % APP_ID, "./usr/share/doc/orrinvale/copyright"):
            self.assertIn(path, listing)

    def test_lintian_finds_no_errors(self):
        code, out = run("lintian", "--fail-on", "error", str(self.deb))
        errors = [line for line in out.splitlines() if line.startswith("E:")]
        self.assertEqual(errors, [])
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
