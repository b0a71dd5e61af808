"""Opening real game records through the real dialog and stepping through them, under Xvfb."""

import subprocess
import unittest
from pathlib import Path

from PIL import Image

from e2e_support import BIN_DIR, TESTDATA_DIR, Session, psq_to_record, wait_board, wait_for

RENDER = BIN_DIR / "stonetrace_render_board"
GOMOCUP = TESTDATA_DIR / "gomocup"

# Centres of the toolbar buttons in the window's client area.
OPEN = (5 + 12, 17)
START, PREV, NEXT, END = ((left + 12, 17) for left in (110, 135, 160, 185))


class Expected:
    """The viewer's own drawing of one record, move by move (from stonetrace_render_board)."""

    def __init__(self, record: Path, out_dir: Path):
        self.record, self.out_dir, self.cache = record, out_dir, {}

    def at(self, index):
        if index not in self.cache:
            out = self.out_dir / f"{self.record.stem}-{index}.png"
            subprocess.run([str(RENDER), str(self.record), str(index), str(out)], check=True,
                           capture_output=True, timeout=30)
            self.cache[index] = Image.open(out).convert("RGB")
        return self.cache[index]


class OpenRecord(unittest.TestCase):
    def setUp(self):
        self.s = Session()
        self.addCleanup(self.s.close)
        self.records = self.s.home / "Games"
        self.records.mkdir()

    def make_record(self, psq_name, record_name):
        path = self.records / record_name
        moves = psq_to_record(GOMOCUP / psq_name, path)
        return path, moves, Expected(path, self.s.tmp)

    def choose_in_dialog(self, app, window, path):
        """Clicks the open button, types the path into the real dialog and presses Enter."""
        self.s.choose_file(app, window, OPEN, "Load File", path)

    def wait_title(self, window, title):
        wait_for(lambda: self.s.title(window) == title, what=f"the caption {title!r}")

    def test_open_two_records_step_with_buttons_and_keys_and_refuse_a_wrong_file(self):
        s = self.s
        first, first_moves, first_expected = self.make_record(
            "2023-renju-0_0_11_2.psq", "Renju-0_0_11_2.grd")
        second, second_moves, second_expected = self.make_record(
            "2022-standard1-0_5_0_0.psq", "FullBoard.GRD")
        self.assertEqual((first_moves, second_moves), (20, 225))
        last = first_moves - 1

        app = s.start_viewer()
        window = app.main_window()

        # The first record: the final position, the name in lower case in the caption.
        self.choose_in_dialog(app, window, first)
        self.wait_title(window, "Stonetrace - renju-0_0_11_2.grd")
        wait_board(s, window, first_expected.at(last))
        self.s.save_window(window, "stonetrace-renju-last.png")

        # The buttons.
        for button, index in ((START, 0), (NEXT, 1), (NEXT, 2), (END, last), (PREV, last - 1)):
            s.click(window, *button)
            wait_board(s, window, first_expected.at(index))
        s.click(window, *START)
        wait_board(s, window, first_expected.at(0))
        self.s.save_window(window, "stonetrace-renju-first.png")

        # The keys, on the board that has the focus since the last click.
        for keys, index in ((["Right"], 1), (["Next"], 11), (["Next"], last), (["Prior"], 9),
                            (["End"], last), (["Left"], last - 1), (["Home"], 0),
                            (["Left"], 0), (["End"], last)):
            s.key(window, *keys)
            wait_board(s, window, first_expected.at(index))

        # The second record replaces the first.
        self.choose_in_dialog(app, window, second)
        self.wait_title(window, "Stonetrace - fullboard.grd")
        wait_board(s, window, second_expected.at(second_moves - 1))
        self.s.save_window(window, "stonetrace-full-board.png")
        s.click(window, *PREV)
        wait_board(s, window, second_expected.at(second_moves - 2))

        # A file that is no record: the "Error" box; the board stays, the caption follows.
        notes = self.records / "Notes.txt"
        notes.write_bytes(b"H8 I9\r\n")
        self.choose_in_dialog(app, window, notes)
        box = s.wait_window("^Error$", pid=app.pid)
        self.s.save_window(box, "stonetrace-error-box.png")
        s.xdotool("windowfocus", "--sync", box, check=False)
        s.xdotool("key", "--clearmodifiers", "Return")
        wait_for(lambda: not s.windows("^Error$", pid=app.pid), what="the box to close")
        self.wait_title(window, "Stonetrace - notes.txt")
        wait_board(s, window, second_expected.at(second_moves - 2))
        # The game is still there to step through.
        s.click(window, *START)
        wait_board(s, window, second_expected.at(0))
        self.assertTrue(app.running())

    def test_a_record_named_on_the_command_line_opens_at_start_up(self):
        s = self.s
        record, moves, expected = self.make_record("2022-standard2-0_8_2_1.psq", "game.grd")
        app = s.start_viewer(record)
        window = app.main_window()
        self.wait_title(window, "Stonetrace - game.grd")
        wait_board(s, window, expected.at(moves - 1))
        s.key(window, "Home")
        wait_board(s, window, expected.at(0))
        # The open dialog now starts in the record's folder: typing the bare name is enough.
        other, other_moves, other_expected = self.make_record(
            "2023-renju-0_0_6_2.psq", "Other.grd")
        self.choose_in_dialog(app, window, other.name)
        self.wait_title(window, "Stonetrace - other.grd")
        wait_board(s, window, other_expected.at(other_moves - 1))


if __name__ == "__main__":
    unittest.main()
