"""`stonetrace --info --json` on the real Gomocup renju games, with no display: every line is
read by Python's json module and checked against the games' own files; a broken record is named
and the others are still described. And the rule marks of the export, read back with Pillow."""

import json
import os
import subprocess
import tempfile
import unittest
from pathlib import Path

from PIL import Image

from e2e_support import LOCALE, TESTDATA_DIR, VIEWER

RENJU = sorted((TESTDATA_DIR / "gomocup").glob("*renju*.psq"))
KEYS = ["file", "format", "size", "black", "white", "result", "rule", "date", "event", "moves",
        "move", "opening", "forbidden", "five", "lines", "comments"]


def no_display_env(tmp):
    """No display, and the module's locale, as the window's tests have it."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE")}
    env.update(HOME=str(tmp), XDG_RUNTIME_DIR=str(tmp), XDG_CONFIG_HOME=str(tmp / "config"),
               LC_ALL=LOCALE)
    return env


def psq_moves(path):
    """The board labels of a psq record's moves, read from its "x,y,time" lines (both 1-based,
    y from the top of a 15 x 15 board), and its engines and result line."""
    lines = path.read_text().splitlines()
    moves = []
    rest = []
    for line in lines[1:]:
        parts = line.split(",")
        if len(parts) == 3 and not rest:
            x, y = int(parts[0]), int(parts[1])
            moves.append(f"{chr(ord('A') + x - 1)}{15 - y + 1}")
        else:
            rest.append(line)
    winner = {"0": "draw", "1": "black", "2": "white"}[rest[-1].split(",")[0]]
    return moves, rest[0], rest[1], winner


def winning_row(moves, last):
    """The row of five or more through the stone of move `last` (from 1) made by its colour, as a
    list of labels from one end, or None: an independent check of the program's `five`."""
    def point(label):
        return ord(label[0]) - ord("A"), int(label[1:])
    own = {point(m) for i, m in enumerate(moves[:last]) if i % 2 == (last - 1) % 2}
    c, r = point(moves[last - 1])
    for dc, dr in ((1, 0), (0, 1), (1, -1), (1, 1)):
        run = [(c, r)]
        for sign in (-1, 1):
            k = 1
            while (c + sign * k * dc, r + sign * k * dr) in own:
                run.append((c + sign * k * dc, r + sign * k * dr))
                k += 1
        if len(run) >= 5:
            return len(run)
    return None


class Info(unittest.TestCase):
    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp(prefix="stonetrace-info-"))
        self.env = no_display_env(self.tmp)

    def run_viewer(self, *args):
        return subprocess.run([str(VIEWER), *map(str, args)], env=self.env, capture_output=True,
                              timeout=60)

    def test_every_renju_game_as_one_line_of_json(self):
        self.assertTrue(RENJU)
        run = self.run_viewer("--info", "--json", *RENJU)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stderr, b"")
        lines = run.stdout.decode("utf-8").splitlines()
        self.assertEqual(len(lines), len(RENJU))
        for path, line in zip(RENJU, lines):
            with self.subTest(path.name):
                facts = json.loads(line)
                self.assertEqual(list(facts), KEYS)
                moves, black, white, winner = psq_moves(path)
                self.assertEqual(facts["file"], str(path))
                self.assertEqual(facts["format"], "psq")
                self.assertEqual(facts["size"], [15, 15])
                self.assertEqual(facts["rule"], "renju")
                self.assertEqual((facts["black"], facts["white"]), (black, white))
                self.assertEqual(facts["result"], winner)
                self.assertEqual(facts["moves"], moves)
                self.assertEqual(facts["move"], len(moves))
                self.assertEqual(facts["lines"], 1)
                self.assertEqual(facts["comments"], 0)
                # A five made by the last move is the row given, in either colour (Black's only
                # when exactly five, as renju has it).
                run_length = winning_row(moves, len(moves))
                black_last = len(moves) % 2 == 1
                if run_length and (not black_last or run_length == 5):
                    self.assertEqual(len(facts["five"]), run_length)
                    self.assertIn(moves[-1], facts["five"])
                else:
                    self.assertIsNone(facts["five"])
                # Forbidden points are empty points.
                self.assertTrue(set(facts["forbidden"]).isdisjoint(moves))

    def test_a_position_of_the_game_and_another_rule(self):
        path = RENJU[0]
        moves, *_ = psq_moves(path)
        run = self.run_viewer("--info", "--json", "--move=4", "--rule=standard", path)
        self.assertEqual(run.returncode, 0, run.stderr)
        facts = json.loads(run.stdout)
        self.assertEqual((facts["move"], facts["rule"], facts["forbidden"], facts["five"]),
                         (4, "standard", [], None))
        self.assertEqual(facts["moves"], moves)

    def test_a_broken_record_is_named_and_the_others_go_on(self):
        broken = self.tmp / "broken.psq"
        broken.write_bytes(b"Piskvorky 15x15, 11:11, 0\r\n16,3,100\r\n")
        run = self.run_viewer("--info", "--json", RENJU[0], broken, RENJU[1])
        self.assertEqual(run.returncode, 1)
        self.assertEqual([json.loads(l)["file"] for l in run.stdout.decode().splitlines()],
                         [str(RENJU[0]), str(RENJU[1])])
        errors = run.stderr.decode().splitlines()
        self.assertEqual(len(errors), 1, errors)
        self.assertTrue(errors[0].startswith("stonetrace: "), errors)
        self.assertIn(str(broken), errors[0])

    def test_a_line_of_the_tree_or_every_line_each_on_a_line_of_its_own(self):
        tree = TESTDATA_DIR / "sgf" / "variations.sgf"
        run = self.run_viewer("--info", "--json", "--all-lines", tree, RENJU[0])
        self.assertEqual((run.returncode, run.stderr), (0, b""))
        facts = [json.loads(line) for line in run.stdout.decode("utf-8").splitlines()]
        self.assertEqual([list(f) for f in facts], [KEYS + ["line"]] * 4)
        self.assertEqual([(f["file"], f["line"], f["lines"]) for f in facts],
                         [(str(tree), 1, 3), (str(tree), 2, 3), (str(tree), 3, 3),
                          (str(RENJU[0]), 1, 1)])
        self.assertEqual([f["moves"] for f in facts[:3]],
                         [["H8", "I9", "I7", "G9", "J6", "F10"], ["H8", "I9", "I7", "G9", "A15"],
                          ["H8", "I9", "O1", "N2"]])
        self.assertEqual(facts[3]["moves"], psq_moves(RENJU[0])[0])

        # One line asked for: that line alone; a record without it is named, the others go on.
        run = self.run_viewer("--info", "--json", "--line=3", "--move=3", tree, RENJU[0])
        self.assertEqual(run.returncode, 1)
        facts = [json.loads(line) for line in run.stdout.decode("utf-8").splitlines()]
        self.assertEqual([(f["line"], f["move"], f["moves"]) for f in facts],
                         [(3, 3, ["H8", "I9", "O1", "N2"])])
        errors = run.stderr.decode().splitlines()
        self.assertEqual(len(errors), 1, errors)
        self.assertTrue(errors[0].startswith(f"stonetrace: {RENJU[0]}"), errors)
        self.assertIn("3", errors[0].split(str(RENJU[0]), 1)[1])

    def test_a_directory_is_searched_and_readable_lines_without_json(self):
        run = self.run_viewer("--info", TESTDATA_DIR / "gomocup")
        self.assertEqual(run.returncode, 0, run.stderr)
        text = run.stdout.decode()
        self.assertEqual(text.count("\nformat: psq\n"), len(list((TESTDATA_DIR / "gomocup")
                                                                 .glob("*.psq"))))
        self.assertIn("\nrule: standard\n", text)
        self.assertIn("\nrule: renju\n", text)


def red_pixels(path):
    with Image.open(path) as im:
        return sum(1 for r, g, b in im.convert("RGB").getdata() if r > 200 and g < 60 and b < 60)


class RuleMarks(unittest.TestCase):
    def test_forbidden_crosses_and_the_winning_line_only_when_asked(self):
        tmp = Path(tempfile.mkdtemp(prefix="stonetrace-marks-"))
        env = no_display_env(tmp)
        # Black's double-three on H8 with Black to move, then Black's five along row 5.
        record = tmp / "three.grd"
        record.write_text("F8 A1 G8 A3 H10 A5 H9 A7")
        five = tmp / "five.grd"
        five.write_text("D5 A15 E5 A13 F5 A11 G5 A9 H5")
        for name, args in (("plain.png", []), ("marked.png", ["--forbidden"])):
            subprocess.run([str(VIEWER), "--export-type=png", f"--export-filename={tmp / name}",
                            *args, record], env=env, check=True, timeout=60)
        self.assertEqual(red_pixels(tmp / "plain.png"), 0)
        self.assertGreater(red_pixels(tmp / "marked.png"), 10)
        subprocess.run([str(VIEWER), "--export-type=png", f"--export-filename={tmp / 'line.png'}",
                        "--winning-line", five], env=env, check=True, timeout=60)
        self.assertGreater(red_pixels(tmp / "line.png"), 24 * 4 * 3 - 20)
        subprocess.run([str(VIEWER), "--export-type=png", f"--export-filename={tmp / 'free.png'}",
                        "--forbidden", "--rule=freestyle", record], env=env, check=True,
                       timeout=60)
        self.assertEqual(red_pixels(tmp / "free.png"), 0)

    def test_each_frame_of_an_animation_has_its_own_crosses(self):
        tmp = Path(tempfile.mkdtemp(prefix="stonetrace-marks-"))
        env = no_display_env(tmp)
        record = tmp / "three.grd"
        record.write_text("F8 A1 G8 A3 H10 A5 H9 A7")
        for scale in ("1", "2"):
            gif = tmp / f"three-{scale}.gif"
            subprocess.run([str(VIEWER), "--export-type=gif", "--animate", "--forbidden",
                            f"--scale={scale}", f"--export-filename={gif}", record], env=env,
                           check=True, timeout=60)
            with Image.open(gif) as im:
                reds = []
                for frame in range(im.n_frames):
                    im.seek(frame)
                    rgb = im.convert("RGB")
                    reds.append(sum(1 for r, g, b in rgb.getdata()
                                    if r > 200 and g < 60 and b < 60))
            # The double-three on H8 is there only once Black's four stones stand and Black is
            # to move: after move 8, the last frame.
            self.assertEqual(len(reds), 9, scale)
            self.assertTrue(all(n == 0 for n in reds[:8]), (scale, reds))
            self.assertGreater(reds[8], 10, scale)


if __name__ == "__main__":
    unittest.main()
