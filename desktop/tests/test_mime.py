"""The MIME package: well-formed, accepted by update-mime-database without a word, and the
types that two independent readers of the database (File::MimeInfo through xdg-mime, and GLib
as GNOME's file manager sees it) give a table of sample files."""

import os
import pathlib
import shutil
import tempfile
import unittest
import xml.etree.ElementTree as ET

import staged

NS = "{http://www.freedesktop.org/standards/shared-mime-info}"

GRD = b"Black: someone\r\nWhite: someone else\r\nH8 I9 G7 H9 H7\r\n"
RENLIB = b"\xffRenLib\xff\x03\x00" + bytes(22)
AR_ARCHIVE = b"!<arch>\n/               0           0     0     0       4         `\n\0\0\0\0"
KICAD_LIBRARY = b"EESchema-LIBRARY Version 2.4\n#encoding utf-8\n#\n#End Library\n"
RIF = b'<?xml version="1.0" encoding="UTF-8"?>\n<database>\n</database>\n'
SGF = b"(;FF[4]GM[4]SZ[15];B[hh];W[ii])\n"


def psq():
    return (staged.GOMOCUP / "2023-renju-0_0_5_2.psq").read_bytes()


# name, content, type by File::MimeInfo (xdg-mime generic), type by GLib (xdg-mime GNOME).
# Where the two differ, it is the readers' documented order: File::MimeInfo tries magic of
# priority 80 and more before the name, GLib takes a name matched by one type's globs alone.
SAMPLES = [
    ("game.psq", psq, "application/x-gomocup-psq", "application/x-gomocup-psq"),
    ("GAME.PSQ", psq, "application/x-gomocup-psq", "application/x-gomocup-psq"),
    ("game", psq, "application/x-gomocup-psq", "application/x-gomocup-psq"),
    ("game.gomocup", psq, "application/x-gomocup-psq", "application/x-gomocup-psq"),
    ("game.txt", psq, "application/x-gomocup-psq", "text/plain"),
    ("game.grd", GRD, "application/x-stonetrace-grd", "application/x-stonetrace-grd"),
    ("GAME1.GRD", GRD, "application/x-stonetrace-grd", "application/x-stonetrace-grd"),
    ("openings.lib", RENLIB, "application/x-renlib", "application/x-renlib"),
    ("openings", RENLIB, "application/x-renlib", "application/x-renlib"),
    ("openings.dat", RENLIB, "application/x-renlib", "application/x-renlib"),
    # Compiler and text libraries called .lib stay what they are.
    ("kernel32.lib", AR_ARCHIVE, "application/x-archive", "application/x-archive"),
    ("symbols.lib", KICAD_LIBRARY, "text/plain", "text/plain"),
    ("games.rif", RIF, "application/x-renju-rif", "application/x-renju-rif"),
    ("game.sgf", SGF, "application/x-go-sgf", "application/x-go-sgf"),
]


class MimePackage(unittest.TestCase):
    def test_xmllint_finds_it_well_formed(self):
        tool = staged.need_tool(self, "xmllint", "libxml2-utils")
        done = staged.run([tool, "--noout", str(staged.MIME_PACKAGE)])
        self.assertEqual((done.returncode, done.stderr), (0, ""))

    def test_defines_exactly_the_own_record_types(self):
        root = ET.parse(staged.MIME_PACKAGE).getroot()
        self.assertEqual(root.tag, f"{NS}mime-info")
        types = [t.get("type") for t in root.findall(f"{NS}mime-type")]
        self.assertEqual(sorted(types), sorted(staged.OWN_TYPES))
        for element in root.findall(f"{NS}mime-type"):
            with self.subTest(type=element.get("type")):
                self.assertTrue(element.findtext(f"{NS}comment"))

    def test_no_glob_claims_every_lib_file(self):
        root = ET.parse(staged.MIME_PACKAGE).getroot()
        globs = [g.get("pattern").lower() for g in root.iter(f"{NS}glob")]
        self.assertNotIn("*.lib", globs)


class MimeDatabase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.home = pathlib.Path(tempfile.mkdtemp(prefix="stonetrace-mime-"))
        cls.data = cls.home / "data"
        (cls.data / "mime" / "packages").mkdir(parents=True)
        shutil.copy(staged.MIME_PACKAGE, cls.data / "mime" / "packages")
        cls.samples = cls.home / "samples"
        cls.samples.mkdir()
        for name, content, _, _ in SAMPLES:
            (cls.samples / name).write_bytes(content() if callable(content) else content)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.home)

    def env(self, desktop):
        env = {
            "PATH": os.environ["PATH"],
            "HOME": str(self.home),
            "XDG_DATA_HOME": str(self.data),
            "XDG_DATA_DIRS": "/usr/share",
            "XDG_CONFIG_HOME": str(self.home / "config"),
        }
        if desktop:
            env["XDG_CURRENT_DESKTOP"] = desktop
        return env

    def update(self):
        tool = staged.need_tool(self, "update-mime-database", "shared-mime-info")
        env = dict(self.env(None), XDG_DATA_DIRS=str(self.data))  # no note about the path
        done = staged.run([tool, str(self.data / "mime")], env=env)
        self.assertEqual((done.returncode, done.stdout + done.stderr), (0, ""))

    def test_update_mime_database_accepts_it_silently(self):
        self.update()
        subclasses = (self.data / "mime" / "subclasses").read_text().splitlines()
        self.assertIn("application/x-renju-rif application/xml", subclasses)
        self.assertIn("application/x-gomocup-psq text/plain", subclasses)
        self.assertIn("application/x-stonetrace-grd text/plain", subclasses)

    def check_samples(self, desktop, column, tool):
        self.update()
        staged.need_tool(self, *tool)
        xdg_mime = staged.need_tool(self, "xdg-mime", "xdg-utils")
        for sample in SAMPLES:
            name, expected = sample[0], sample[column]
            with self.subTest(name=name):
                done = staged.run([xdg_mime, "query", "filetype", str(self.samples / name)],
                                  env=self.env(desktop))
                self.assertEqual(done.stdout.strip(), expected, done.stderr)

    def test_types_by_file_mimeinfo(self):
        self.check_samples(None, 2, ("mimetype", "libfile-mimeinfo-perl"))

    def test_types_by_glib(self):
        self.check_samples("GNOME", 3, ("gio", "libglib2.0-bin"))


if __name__ == "__main__":
    unittest.main()
