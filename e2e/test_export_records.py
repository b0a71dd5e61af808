"""Records written by the command line rather than pictures: `--export-type=sgf` writes the whole
tree of a record with variations, and @sabaki/sgf (the oracle of the SGF tests) reads the same
nodes in it as in the record; `--export-type=psq` and `--all-lines` give one Gomocup game a line."""

import json
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from e2e_support import BIN_DIR, LOCALE, VIEWER, tr

ORACLE = BIN_DIR.parent / "records" / "formats" / "tests" / "oracle"
NODE = shutil.which("node")

# Two games; the first with three lines below W I9, comments (one with markup and a bracket),
# a name, a label and a triangle.
RECORD = (
    "(;GM[4]FF[4]CA[UTF-8]SZ[15]PB[Ann Berg]PW[Bo Lind]RE[B+R]C[A study]\n"
    ";B[hh]C[<b>centre\\] & more</b>]\n"
    ";W[ig]N[The reply]LB[jg:X]TR[hh]\n"
    "(;B[gi];W[jj])\n"
    "(;B[ii]C[the side line];W[kk])\n"
    "(;B[jf]))\n"
    "(;GM[4]FF[4]SZ[15]PB[Cecilia];B[hh](;W[ii])(;W[gg]C[second]))\n"
)

KEYS = ("B", "W", "C", "N", "LB", "TR", "SQ", "CR", "MA", "AB", "AW", "AE", "PB", "PW", "RE", "SZ")


class ExportRecords(unittest.TestCase):
    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp(prefix="stonetrace-records-"))
        self.env = {"HOME": str(self.tmp), "XDG_RUNTIME_DIR": str(self.tmp),
                    "XDG_CONFIG_HOME": str(self.tmp / "config"), "PATH": "/usr/bin:/bin",
                    "LC_ALL": LOCALE}
        self.record = self.tmp / "study.sgf"
        self.record.write_text(RECORD, encoding="utf-8")

    def tearDown(self):
        shutil.rmtree(self.tmp, ignore_errors=True)

    def export(self, *args, expect=0):
        run = subprocess.run([str(VIEWER), *map(str, args)], env=self.env, capture_output=True,
                             text=True, timeout=120)
        self.assertEqual(run.returncode, expect, run.stderr)
        return run

    def oracle(self, path):
        if not NODE or not (ORACLE / "node_modules" / "@sabaki" / "sgf").is_dir():
            self.skipTest("the SGF oracle (node and @sabaki/sgf in the build tree) is missing")
        run = subprocess.run([NODE, str(ORACLE / "tree.js"), str(path)], capture_output=True,
                             text=True, timeout=60, check=True)
        trees = json.loads(run.stdout)["trees"]
        return [[(n["parent"], {k: v for k, v in n["data"].items() if k in KEYS}) for n in t]
                for t in trees]

    def test_the_whole_tree_as_sgf_has_the_records_nodes_for_sabaki(self):
        out = self.tmp / "out"
        run = self.export("--export-type=sgf", "--export-dir", out, self.record)
        self.assertEqual(run.stdout,
                         tr("exporter", "%1 record written, %2 failures.", 1, 0) + "\n")
        written = out / "study.sgf"
        self.assertTrue(written.read_bytes().startswith(b"(;FF[4]GM[4]CA[UTF-8]SZ[15]"))
        original, exported = self.oracle(self.record), self.oracle(written)
        # Both games, every node and property as they were.
        self.assertEqual(exported, original)
        self.assertEqual([len(tree) for tree in exported], [8, 4])
        self.assertEqual(exported[0][1][1]["C"], ["<b>centre] & more</b>"])

    def test_beside_itself_the_record_is_never_replaced(self):
        run = self.export("--export-type=sgf", "--force", self.record, expect=1)
        self.assertIn(tr("exporter", "%1 is the record itself; it is not replaced.", self.record),
                      run.stderr)
        self.assertEqual(self.record.read_text(encoding="utf-8"), RECORD)

    def test_every_line_as_a_gomocup_game(self):
        self.export("--export-type=psq", "--all-lines", "--export-dir", self.tmp / "psq",
                    self.record)
        lines = sorted(p.name for p in (self.tmp / "psq").iterdir())
        self.assertEqual(lines, ["study-line-1.psq", "study-line-2.psq", "study-line-3.psq"])
        moves = [[tuple(map(int, line.split(",")[:2]))
                  for line in (self.tmp / "psq" / name).read_text().splitlines()[1:5]
                  if line.count(",") == 2]
                 for name in lines]
        self.assertEqual(moves, [[(8, 8), (9, 7), (7, 9), (10, 10)],
                                 [(8, 8), (9, 7), (9, 9), (11, 11)],
                                 [(8, 8), (9, 7), (10, 6)]])


if __name__ == "__main__":
    unittest.main()
