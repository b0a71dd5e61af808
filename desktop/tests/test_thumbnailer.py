"""The thumbnailer entry: its keys, its Exec line expanded the way GNOME's thumbnail factory
(gnome-desktop) expands it, and a real thumbnail made by that command once the viewer has its
export command line."""

import os
import pathlib
import shlex
import shutil
import stat
import subprocess
import tempfile
import unittest
import urllib.parse

from PIL import Image

import staged


def expand(exec_line, size, path, uri, output):
    """gnome-desktop's rules: the line is split as a shell would (g_shell_parse_argv), then in
    each word %s becomes the size, %i the input path, %u its URI, %o the output path and %%
    a percent sign. An input and an output must both appear."""
    words, got_input, got_output = [], False, False
    for word in shlex.split(exec_line):
        out, i = "", 0
        while i < len(word):
            ch = word[i]
            if ch != "%" or i + 1 == len(word):
                out += ch
                i += 1
                continue
            code = word[i + 1]
            if code == "s":
                out += str(size)
            elif code == "i":
                out += path
                got_input = True
            elif code == "u":
                out += uri
                got_input = True
            elif code == "o":
                out += output
                got_output = True
            elif code == "%":
                out += "%"
            else:
                raise ValueError(f"unknown code %{code} in {exec_line!r}")
            i += 2
        words.append(out)
    if not got_input or not got_output:
        raise ValueError(f"{exec_line!r} lacks an input or an output")
    return words


class Entry(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.entry = staged.read_key_file(staged.THUMBNAILER)["Thumbnailer Entry"]

    def test_keys(self):
        self.assertEqual(self.entry["TryExec"], "stonetrace")
        self.assertTrue((staged.PREFIX / "bin" / self.entry["TryExec"]).is_file())
        types = staged.split_list(self.entry["MimeType"])
        self.assertEqual(len(types), len(set(types)))
        self.assertEqual(set(types), staged.RECORD_TYPES)

    def test_exec_expands_to_the_export_command(self):
        # Paths with spaces, quotes and a percent sign arrive as single words, untouched.
        cases = [
            (128, "/home/a/game.psq", "/tmp/out.png"),
            (256, "/home/a b/it's 100%.grd", "/tmp/gnome thumb/x%s.png"),
            (512, "/srv/ren ju/\"quoted\".lib", "/tmp/o.png"),
        ]
        for size, path, output in cases:
            with self.subTest(size=size, path=path):
                uri = "file://" + urllib.parse.quote(path)
                self.assertEqual(
                    expand(self.entry["Exec"], size, path, uri, output),
                    ["stonetrace", "--export-type=png", f"--thumbnail-size={size}",
                     f"--export-filename={output}", path])

    def test_the_expansion_rules_themselves(self):
        self.assertEqual(expand("t %% -s%s %u %o", 8, "/p", "file:///p", "/o"),
                         ["t", "%", "-s8", "file:///p", "/o"])
        with self.assertRaises(ValueError):
            expand("t %i", 8, "/p", "file:///p", "/o")
        with self.assertRaises(ValueError):
            expand("t %i %x %o", 8, "/p", "file:///p", "/o")


class RealThumbnail(unittest.TestCase):
    """Runs the expanded command as a thumbnail factory does: no display at all, the output in
    a fresh directory, the record in a read-only one."""

    @classmethod
    def setUpClass(cls):
        help_text = staged.viewer_help()
        if help_text is None or "--thumbnail-size" not in help_text:
            raise unittest.SkipTest(
                "stonetrace --help does not list --thumbnail-size yet: the viewer has no "
                "export command line, so there is no thumbnail to make")
        cls.entry = staged.read_key_file(staged.THUMBNAILER)["Thumbnailer Entry"]

    def setUp(self):
        self.work = pathlib.Path(tempfile.mkdtemp(prefix="stonetrace-thumbnail-"))
        self.addCleanup(shutil.rmtree, self.work)
        self.records = self.work / "records dir"
        self.records.mkdir()
        psq = staged.GOMOCUP / "2023-renju-0_0_10_2.psq"
        shutil.copy(psq, self.records / "game.psq")
        subprocess.run([staged.PYTHON, str(staged.SOURCE / "bench" / "psq2grd.py"), str(psq),
                        str(self.records / "GAME.GRD")], check=True)
        self.records.chmod(stat.S_IRUSR | stat.S_IXUSR)
        self.addCleanup(self.records.chmod, stat.S_IRWXU)

    def thumbnail(self, record, size):
        out_dir = pathlib.Path(tempfile.mkdtemp(prefix=f"out-{size}-", dir=self.work))
        output = out_dir / "gnome-thumbnail.png"
        argv = expand(self.entry["Exec"], size, str(record), record.as_uri(), str(output))
        argv[0] = str(staged.PREFIX / "bin" / argv[0])
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env["XDG_RUNTIME_DIR"] = staged.private_runtime_dir()
        self.addCleanup(shutil.rmtree, env["XDG_RUNTIME_DIR"], True)
        done = subprocess.run(argv, env=env, capture_output=True, text=True, timeout=60,
                              stdin=subprocess.DEVNULL)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(sorted(p.name for p in out_dir.iterdir()), [output.name])
        return Image.open(output)

    def test_a_thumbnail_of_the_final_position_within_the_size(self):
        for name in ("game.psq", "GAME.GRD"):
            for size in (128, 256, 512):
                with self.subTest(record=name, size=size):
                    image = self.thumbnail(self.records / name, size)
                    self.assertEqual(image.format, "PNG")
                    self.assertLessEqual(max(image.size), size)
                    self.assertGreaterEqual(max(image.size), size // 2)
                    self.assertGreater(len(image.convert("RGB").getcolors(1 << 24)), 2)


if __name__ == "__main__":
    unittest.main()
