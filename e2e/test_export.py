"""The command-line export: `stonetrace --export-type=TYPE ... RECORD|DIRECTORY ...`, run with no
display at all, its pictures decoded by independent readers (Pillow, rsvg-convert, pdftoppm)."""

import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

from PIL import Image, ImageChops

from e2e_support import BIN_DIR, LOCALE, TESTDATA_DIR, VIEWER, psq_to_record, tr, wait_for

RENDER = BIN_DIR / "stonetrace_render_board"
GOMOCUP = sorted((TESTDATA_DIR / "gomocup").glob("*.psq"))


def no_display_env(tmp):
    """No display, and a home of its own in tmp/home: whatever lands there (a cache fontconfig
    writes when no XDG_CACHE_HOME is given) is kept apart from the files a test looks for in
    tmp. The module's locale, as the window's tests have it: the program's lines are then in
    its language, and the tests expect them so (tr)."""
    home = tmp / "home"
    home.mkdir(mode=0o700)
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE")}
    env.update(HOME=str(home), XDG_RUNTIME_DIR=str(home), XDG_CONFIG_HOME=str(home / "config"),
               LC_ALL=LOCALE)
    return env


def summary(pictures, failures):
    """The export's last line as the program says it under LOCALE."""
    sentence = {(False, False): "%1 picture written, %2 failure.",
                (False, True): "%1 picture written, %2 failures.",
                (True, False): "%1 pictures written, %2 failure.",
                (True, True): "%1 pictures written, %2 failures."}[pictures != 1, failures != 1]
    return tr("exporter", sentence, pictures, failures) + "\n"


def around(text):
    """What comes before and after the NUL in `text`: a sentence made by tr() around what the
    test cannot know (the system's reason for a failure, the loader's message)."""
    before, after = text.split("\0")
    return before, after


def rgb(path):
    with Image.open(path) as im:
        return im.convert("RGB")


def image_format(path):
    with Image.open(path) as im:
        return im.format


def difference(a, b):
    """The mean difference of two pictures of (nearly) the same size, over their common part, and
    the share of pixels that differ by more than half the range."""
    w, h = min(a.width, b.width), min(a.height, b.height)
    d = ImageChops.difference(a.crop((0, 0, w, h)), b.crop((0, 0, w, h))).convert("L")
    hist = d.histogram()
    total = w * h
    return sum(i * n for i, n in enumerate(hist)) / total, sum(hist[128:]) / total


def many_game_rif(path, games):
    """A renju.net database of `games` short games."""
    rows = "".join(f'<game id="{i + 1}" black="1" white="2" bresult="1"><move>h8 i9 h10 h9 j9 g8'
                   f'</move></game>\n' for i in range(games))
    path.write_text('<?xml version="1.0" encoding="utf-8"?>\n<database version="10">\n<games>\n'
                    f"{rows}</games>\n<players>\n"
                    '<player id="1" name="Ann" surname="A"/><player id="2" name="Bo" surname="B"/>'
                    "\n</players>\n</database>\n")


def full_board_sgf(path, size=26):
    """An SGF game that fills a board of `size` x `size` row by row."""
    letters = "abcdefghijklmnopqrstuvwxyz"
    moves = "".join(f";{'BW'[i % 2]}[{letters[i % size]}{letters[i // size]}]"
                    for i in range(size * size))
    path.write_text(f"(;GM[4]FF[4]SZ[{size}]{moves})")


class Export(unittest.TestCase):
    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp(prefix="stonetrace-export-"))
        self.env = no_display_env(self.tmp)
        self.record = self.tmp / "game.grd"
        # The longest of the real games.
        self.moves = max(psq_to_record(p, self.tmp / "scratch.grd") for p in GOMOCUP)
        longest = max(GOMOCUP, key=lambda p: psq_to_record(p, self.tmp / "scratch.grd"))
        psq_to_record(longest, self.record)
        (self.tmp / "scratch.grd").unlink()

    def tearDown(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def export(self, *args, expect=0):
        run = subprocess.run([str(VIEWER), *map(str, args)], env=self.env, capture_output=True,
                             text=True, timeout=120)
        self.assertEqual(run.returncode, expect, run.stderr)
        return run

    def window_picture(self, record, index="last"):
        out = self.tmp / f"window-{index}.png"
        subprocess.run([str(RENDER), str(record), str(index), str(out)], check=True,
                       env=dict(self.env, QT_QPA_PLATFORM="offscreen"), capture_output=True)
        return rgb(out)

    def test_a_png_at_scale_1_is_the_windows_picture_pixel_for_pixel(self):
        run = self.export("--export-type=png", self.record)
        self.assertEqual(run.stdout, summary(1, 0))
        self.assertEqual(run.stderr, "")
        out = self.tmp / "game.png"
        self.assertEqual(ImageChops.difference(rgb(out), self.window_picture(self.record)).getbbox(),
                         None)
        self.export("--export-type=png", "--move=10", "--export-filename", self.tmp / "m10.png",
                    self.record)
        self.assertIsNone(ImageChops.difference(rgb(self.tmp / "m10.png"),
                                                self.window_picture(self.record, 9)).getbbox())

    def test_standard_error_stays_empty_without_a_runtime_directory(self):
        # As under cron or a plain ssh session: Qt's notice about XDG_RUNTIME_DIR is no failure.
        env = {k: v for k, v in self.env.items() if k != "XDG_RUNTIME_DIR"}
        run = subprocess.run([str(VIEWER), "--export-type=png", "--export-filename",
                              str(self.tmp / "quiet.png"), str(self.record)],
                             env=env, capture_output=True, text=True, timeout=60)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stderr, "")

    def test_bmp_and_gif_hold_the_same_pixels_in_the_boards_16_colours(self):
        self.export("--export-type=png", self.record)
        png = rgb(self.tmp / "game.png")
        for kind, fmt in (("bmp", "BMP"), ("gif", "GIF")):
            self.export(f"--export-type={kind}", self.record)
            with Image.open(self.tmp / f"game.{kind}") as im:
                self.assertEqual(im.format, fmt)
                self.assertEqual(im.mode, "P")
                self.assertIsNone(ImageChops.difference(im.convert("RGB"), png).getbbox(), kind)

    def test_svg_and_pdf_match_the_png_at_the_same_scale(self):
        common = ["--scale=2", "--last-move", "--number-from=20", self.record]
        for kind in ("png", "svg", "pdf"):
            self.export(f"--export-type={kind}", *common)
        png = rgb(self.tmp / "game.png")
        self.assertEqual(png.size, (762, 762))
        subprocess.run(["rsvg-convert", self.tmp / "game.svg", "-o", self.tmp / "svg.png"],
                       check=True)
        # The page is 571.5 points wide (Qt rounds the page up to 572): 762 pixels at 96 dpi.
        subprocess.run(["pdftoppm", "-r", "96", "-png", "-singlefile", self.tmp / "game.pdf",
                        self.tmp / "pdf"], check=True)
        svg_text = (self.tmp / "game.svg").read_text()
        self.assertIn("<text", svg_text)  # numbers and labels stay text
        for name in ("svg.png", "pdf.png"):
            other = rgb(self.tmp / name)
            self.assertLessEqual(abs(other.width - 762), 1, name)
            # Two renderers never agree on every antialiased edge; the pictures agree where it
            # matters: averaged over blocks of 3 x 3 board pixels no block differs by more than a
            # quarter of the range, so every stone, line and number is at its place.
            # Poppler places text up to one pixel lower than Qt: its edges differ, little else.
            far = difference(png, other)[1]
            self.assertLess(far, 0.04, name)
            w, h = min(png.width, other.width), min(png.height, other.height)
            blocks = ImageChops.difference(png.crop((0, 0, w, h)).convert("L").reduce(6),
                                           other.crop((0, 0, w, h)).convert("L").reduce(6))
            self.assertLess(blocks.getextrema()[1], 64, name)
        # The marker on the last move reads as red in every one of them.
        for name in ("game.png", "svg.png", "pdf.png"):
            im = rgb(self.tmp / name)
            reds = sum(1 for r, g, b in im.getdata() if r > 200 and g < 80 and b < 80)
            self.assertGreater(reds, 100, name)

    def test_a_scale_1_svg_has_the_pngs_stones(self):
        # Numbers off, so that every black stone is solid ink; the empty board (--move=0) of each
        # picture is taken away around each stone, leaving what the stone adds.
        pictures = {}
        for kind in ("png", "svg"):
            for move in (0, self.moves):
                out = self.tmp / f"stones-{move}.{kind}"
                self.export(f"--export-type={kind}", "--no-numbers", f"--move={move}",
                            "--export-filename", out, self.record)
                if kind == "svg":
                    png = out.with_suffix(".svg.png")
                    subprocess.run(["rsvg-convert", "--background-color=white", out, "-o", png],
                                   check=True)
                    out = png
                pictures[kind, move] = rgb(out).convert("L")
        window = pictures["png", self.moves]
        self.assertEqual(pictures["svg", self.moves].size, window.size)

        def ink(im, cx, cy):
            return sum(255 - im.getpixel((x, y)) for y in range(cy - 12, cy + 13)
                       for x in range(cx - 12, cx + 13)) / 255

        # The black stones are the points whose inside is black in the window's picture.
        blacks = [(30 + 24 * c, 15 + 24 * r) for c in range(15) for r in range(15)
                  if window.getpixel((30 + 24 * c + 5, 15 + 24 * r + 5)) == 0]
        self.assertGreater(len(blacks), 20)
        for cx, cy in blacks:
            stone = {kind: ink(pictures[kind, self.moves], cx, cy) - ink(pictures[kind, 0], cx, cy)
                     for kind in ("png", "svg")}
            # A stone half a pixel larger adds about a tenth more ink.
            self.assertAlmostEqual(stone["svg"], stone["png"], delta=0.03 * stone["png"],
                                   msg=(cx, cy))

    def test_a_directory_of_every_format_with_one_broken_record(self):
        games = self.tmp / "games"
        (games / "gomocup").mkdir(parents=True)
        for psq in GOMOCUP:
            shutil.copy(psq, games / "gomocup")
        # Every readable fixture of the other formats (version-3.5.lib is unreadable on purpose).
        for sub in ("sgf", "renlib", "rif"):
            shutil.copytree(TESTDATA_DIR / sub, games / sub,
                            ignore=shutil.ignore_patterns("*.md", "version-3.5.lib"))
        shutil.copy(self.record, games / "one.grd")
        broken = games / "broken.sgf"
        broken.write_text("(;GM[4]SZ[15];B[hh];W[")
        out = self.tmp / "out"
        run = self.export("--export-type=png", "--export-dir", out, "--jobs=4", games, expect=1)
        failures = run.stderr.splitlines()
        self.assertEqual(len(failures), 1, run.stderr)
        self.assertTrue(failures[0].startswith("stonetrace: "), failures[0])
        self.assertIn(str(broken), failures[0])
        written = sorted(p.relative_to(out).as_posix() for p in out.rglob("*") if p.is_file())
        expected = sorted(
            [f"gomocup/{p.stem}.png" for p in GOMOCUP]
            + [f"sgf/{p.stem}.png" for p in (TESTDATA_DIR / "sgf").glob("*.sgf")]
            + [f"renlib/{p.stem}.png" for p in (TESTDATA_DIR / "renlib").glob("*.lib")
               if p.name != "version-3.5.lib"]
            + ["rif/tables-after-games-1.png", "rif/tables-after-games-2.png",
               "rif/tables-after-games-3.png", "one.png"])
        self.assertEqual(written, expected)
        self.assertEqual(run.stdout, summary(len(expected), 1))
        for p in out.rglob("*.png"):
            self.assertEqual(image_format(p), "PNG")

    def test_a_directory_that_cannot_be_read_in_a_tree_is_named_as_a_failure(self):
        tree = self.tmp / "tree"
        (tree / "locked").mkdir(parents=True)
        shutil.copy(GOMOCUP[0], tree / "ok.psq")
        shutil.copy(GOMOCUP[0], tree / "locked" / "x.psq")
        out = self.tmp / "out"
        prefix = []
        if os.geteuid() == 0:
            # Root reads every directory: the program runs as nobody, over a tree nobody owns.
            for p in [self.tmp, *self.tmp.rglob("*")]:
                os.chown(p, 65534, 65534)
            prefix = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]
        (tree / "locked").chmod(0)
        try:
            run = subprocess.run([*prefix, str(VIEWER), "--export-type=png", "--export-dir",
                                  str(out), str(tree)], env=self.env, capture_output=True,
                                 text=True, timeout=120)
        finally:
            (tree / "locked").chmod(0o700)
        self.assertEqual(run.returncode, 1, run.stderr)
        # The reason is the system's (strerror), in the language it has for the locale.
        before, after = around(tr("exporter", "%1 cannot be read: %2.", tree / "locked", "\0"))
        self.assertTrue(run.stderr.startswith("stonetrace: " + before), run.stderr)
        self.assertTrue(run.stderr.endswith(after + "\n"), run.stderr)
        self.assertEqual(run.stderr.count("\n"), 1, run.stderr)
        self.assertEqual(run.stdout, summary(1, 1))
        self.assertEqual(sorted(p.name for p in out.iterdir()), ["ok.png"])

    def test_an_existing_picture_is_kept_without_force_and_the_others_go_on(self):
        other = self.tmp / "other.grd"
        psq_to_record(GOMOCUP[0], other)
        (self.tmp / "game.png").write_bytes(b"keep me")
        run = self.export("--export-type=png", "--quiet", self.record, other, expect=1)
        self.assertEqual(run.stdout, "")
        kept = tr("exporter", "%1 exists already; --force replaces it.", self.tmp / "game.png")
        self.assertEqual(run.stderr, "stonetrace: " + kept + "\n")
        self.assertEqual((self.tmp / "game.png").read_bytes(), b"keep me")
        self.assertTrue((self.tmp / "other.png").exists())
        self.export("--export-type=png", "--force", self.record, other)
        self.assertEqual(image_format(self.tmp / "game.png"), "PNG")
        leftovers = [p.name for p in self.tmp.iterdir() if p.name.startswith(".")]
        self.assertEqual(leftovers, [])

    def test_a_record_named_like_a_database_game_gets_its_own_picture_whatever_the_jobs(self):
        # g.rif's three games are g-1, g-2 and g-3; the record g-1.psq keeps its extension.
        psq = GOMOCUP[0]
        shutil.copy(psq, self.tmp / "alone.psq")
        self.export("--export-type=png", "--quiet", self.tmp / "alone.psq")
        alone = (self.tmp / "alone.png").read_bytes()
        names = ["g-1.png", "g-1.psq.png", "g-2.png", "g-3.png"]
        for jobs in ("--jobs=1", "--jobs=4"):
            games = self.tmp / f"games{jobs[-1]}"
            games.mkdir()
            shutil.copy(TESTDATA_DIR / "rif" / "tables-after-games.rif", games / "g.rif")
            shutil.copy(psq, games / "g-1.psq")
            for force in ((), ("--force",)):
                run = self.export("--export-type=png", jobs, *force, games)
                self.assertEqual(run.stdout, summary(4, 0), (jobs, force))
                self.assertEqual(run.stderr, "")
                self.assertEqual(sorted(p.name for p in games.glob("*.png")), names)
                self.assertEqual((games / "g-1.psq.png").read_bytes(), alone)
                self.assertNotEqual((games / "g-1.png").read_bytes(), alone)
            run = self.export("--export-type=png", jobs, games, expect=1)
            self.assertEqual(run.stdout, summary(0, 4))
            self.assertEqual(sorted(run.stderr.splitlines()),
                             ["stonetrace: " + tr("exporter", "%1 exists already; --force "
                                                  "replaces it.", games / n)
                              for n in names])

    def test_a_series_of_diagrams_numbers_each_from_1(self):
        self.export("--export-type=png", "--moves-per-diagram=40", self.record)
        count = -(-self.moves // 40)
        names = sorted(p.name for p in self.tmp.glob("game-*.png"))
        self.assertEqual(names, sorted(f"game-{i}.png" for i in range(1, count + 1)))
        # The second diagram: moves 41 ... 80, the first numbered 1, shown as --number-from does.
        self.export("--export-type=png", "--move=80", "--number-from=41",
                    "--export-filename", self.tmp / "second.png", self.record)
        self.assertIsNone(ImageChops.difference(rgb(self.tmp / "game-2.png"),
                                                rgb(self.tmp / "second.png")).getbbox())
        self.assertIsNotNone(ImageChops.difference(rgb(self.tmp / "game-2.png"),
                                                   self.window_picture(self.record, 79)).getbbox())

    def test_a_thumbnail_fits_the_size_and_replaces_the_output(self):
        out = self.tmp / "thumb.png"
        out.write_bytes(b"old")
        self.export("--export-type=png", "--thumbnail-size=128", "--export-filename", out,
                    self.record)
        with Image.open(out) as im:
            self.assertEqual(im.size, (128, 128))

    def test_the_thumbnailer_writes_one_picture_of_a_databases_first_game_at_its_name(self):
        entry = (Path(__file__).resolve().parent.parent / "desktop"
                 / "org.stonetrace.Stonetrace.thumbnailer").read_text()
        exec_line = next(line for line in entry.splitlines() if line.startswith("Exec="))
        first = self.tmp / "first.rif"
        database = (TESTDATA_DIR / "rif" / "tables-after-games.rif").read_text()
        games = [line for line in database.splitlines() if line.startswith("<game ")]
        first.write_text(database.replace("\n".join(games), games[0]))
        for record, name in ((TESTDATA_DIR / "rif" / "tables-after-games.rif", "db.png"),
                             (first, "first.png")):
            out = self.tmp / "thumbs" / name
            out.parent.mkdir(exist_ok=True)
            args = [a.replace("%s", "96").replace("%o", str(out)).replace("%i", str(record))
                    for a in exec_line[len("Exec="):].split()]
            self.export(*args[1:])
            with Image.open(out) as im:
                self.assertEqual(im.format, "PNG")
                self.assertEqual(max(im.size), 96)
        self.assertEqual(sorted(p.name for p in (self.tmp / "thumbs").iterdir()),
                         ["db.png", "first.png"])
        self.assertEqual((self.tmp / "thumbs" / "db.png").read_bytes(),
                         (self.tmp / "thumbs" / "first.png").read_bytes())

    def test_the_animation_shows_every_position_loops_and_holds_the_last(self):
        short = self.tmp / "short.grd"
        tokens = self.record.read_text().splitlines()[-1].split(" ")[:12]
        short.write_text("\r\n".join(["free line", " ".join(tokens)]) + "\r\n")
        out = self.tmp / "short.gif"
        self.export("--export-type=gif", "--animate", "--loop=3", "--frame-delay=250", short)
        gif = Image.open(out)
        self.addCleanup(gif.close)
        self.assertEqual(gif.n_frames, 13)
        self.assertEqual(gif.info.get("loop"), 3)
        for i in range(gif.n_frames):
            gif.seek(i)
            self.assertEqual(gif.info["duration"], 3000 if i == 12 else 250, i)
            frame = gif.convert("RGB")
            self.assertIsNone(ImageChops.difference(frame, self.window_picture(short, i - 1))
                              .getbbox(), f"frame {i}")
        with open(out, "rb") as f:
            data = f.read()
        self.assertTrue(data.startswith(b"GIF89a"))
        self.assertIn(b"NETSCAPE2.0", data)

    def test_ctrl_c_finishes_the_pictures_in_hand_and_begins_no_more(self):
        records = self.tmp / "many"
        records.mkdir()
        text = self.record.read_bytes()
        count = 5000
        for i in range(count):
            (records / f"r{i:04d}.grd").write_bytes(text)
        out = self.tmp / "out"
        run = subprocess.Popen([str(VIEWER), "--export-type=png", "--jobs=2", "--export-dir",
                                str(out), str(records)], env=self.env, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True)
        try:
            wait_for(lambda: out.is_dir() and len(list(out.glob("*.png"))) >= 20, timeout=60,
                     what="the first pictures")
            run.send_signal(signal.SIGINT)
            stdout, stderr = run.communicate(timeout=60)
        finally:
            run.kill()
        self.assertEqual(run.returncode, -signal.SIGINT, stderr)
        pictures = sorted(out.glob("*.png"))
        self.assertLess(len(pictures), count)
        self.assertEqual(stdout, summary(len(pictures), 0))
        self.assertEqual(stderr, "stonetrace: " + tr("app::Main", "stopped by %1; %2 of %3 records "
                                                     "were not exported.", "SIGINT",
                                                     count - len(pictures), count) + "\n")
        # No temporary file is left, and every picture is whole.
        self.assertEqual([p.name for p in out.iterdir() if p.name.startswith(".")], [])
        first = rgb(pictures[0])
        for picture in pictures:
            self.assertIsNone(ImageChops.difference(rgb(picture), first).getbbox(), picture)

    def test_sigterm_inside_one_record_ends_it_between_games_or_frames(self):
        # A database of many games stops between two games, an animation at a large scale between
        # two frames; both end by the signal, the pictures written are whole, no GIF is half made.
        database = self.tmp / "many.rif"
        many_game_rif(database, 20000)
        out = self.tmp / "db"
        big = self.tmp / "big.sgf"
        full_board_sgf(big)
        cases = [
            ("database", ["--export-type=png", "--export-dir", out, database],
             lambda: out.is_dir() and len(list(out.glob("*.png"))) >= 3),
            ("animation", ["--export-type=gif", "--animate", "--scale=10", big], None),
        ]
        for name, args, ready in cases:
            run = subprocess.Popen([str(VIEWER), *map(str, args)], env=self.env,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            try:
                if ready:
                    wait_for(ready, timeout=60, what="the first pictures")
                else:
                    time.sleep(1.5)
                run.send_signal(signal.SIGTERM)
                stdout, stderr = run.communicate(timeout=20)
            finally:
                run.kill()
            self.assertEqual(run.returncode, -signal.SIGTERM, (name, stderr))
            self.assertEqual(stderr, "stonetrace: " + tr("app::Main", "stopped by %1; %2 of %3 "
                                                         "records were not exported.", "SIGTERM",
                                                         1, 1) + "\n", name)
            self.assertEqual([p.name for p in self.tmp.rglob(".stonetrace-save-*")], [], name)
        pictures = list(out.glob("*.png"))
        self.assertLess(len(pictures), 20000)
        for picture in pictures:
            self.assertEqual(image_format(picture), "PNG")
        self.assertFalse((self.tmp / "big.gif").exists())

    def test_usage_errors_exit_2_with_the_usage(self):
        run = self.export("--export-type=jpg", self.record, expect=2)
        refusal = tr("app::CommandLine",
                     '--%1 takes png, svg, pdf, bmp, gif, sgf or psq, not "%2".',
                     "export-type", "jpg")
        self.assertTrue(run.stderr.startswith("stonetrace: " + refusal + "\n"), run.stderr)
        self.assertIn("--export-type <type>", run.stderr)
        self.assertEqual(list(self.tmp.glob("*.png")), [])


class Modules(unittest.TestCase):
    """The program exports on Qt Core and Gui alone; the window and the SVG writer are modules it
    loads from beside itself when they are wanted, and it says which one it cannot find."""

    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp(prefix="stonetrace-modules-"))
        self.env = no_display_env(self.tmp)
        self.record = self.tmp / "game.grd"
        psq_to_record(GOMOCUP[0], self.record)

    def tearDown(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def run_program(self, program, *args, env=None):
        return subprocess.run([str(program), *map(str, args)], env=env or self.env,
                              capture_output=True, text=True, timeout=120)

    def test_a_png_export_loads_no_widget_printing_network_or_svg_library(self):
        run = self.run_program(VIEWER, "--export-type=png", self.record,
                               env=dict(self.env, LD_DEBUG="files"))
        self.assertEqual(run.returncode, 0, run.stderr)
        loaded = {line.split("file=")[1].split()[0] for line in run.stderr.splitlines()
                  if "file=" in line}
        self.assertIn("libQt6Gui.so.6", loaded)
        for library in ("libQt6Widgets.so.6", "libQt6PrintSupport.so.6", "libQt6Network.so.6",
                        "libQt6Svg.so.6"):
            self.assertNotIn(library, loaded)

    def test_a_program_without_its_modules_names_what_it_cannot_load(self):
        alone = self.tmp / "bin" / "stonetrace"
        alone.parent.mkdir()
        shutil.copy2(VIEWER, alone)
        run = self.run_program(alone, "--export-type=png", self.record)
        self.assertEqual((run.returncode, run.stderr), (0, ""))

        run = self.run_program(alone, "--export-type=svg", self.record)
        self.assertEqual(run.returncode, 1)
        before, _ = around(tr("exporter", "%1: %2.", self.record,
                              tr("output", "the SVG writer could not be loaded (%1)", "\0")))
        self.assertTrue(run.stderr.startswith("stonetrace: " + before), run.stderr)
        self.assertIn("stonetrace-svg.so", run.stderr)
        self.assertFalse((self.tmp / "game.svg").exists())

        run = self.run_program(alone, self.record)
        self.assertEqual(run.returncode, 1)
        before, _ = around(tr("app::Main", "cannot load the window (%1)", "\0"))
        self.assertTrue(run.stderr.startswith("stonetrace: " + before), run.stderr)
        self.assertIn("stonetrace-window.so", run.stderr)


if __name__ == "__main__":
    unittest.main()
