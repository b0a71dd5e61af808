"""A small SGF study with variations and comments through the real window under Xvfb: the review
panel opens beside the board, the letters of the alternatives stand on their points, Down chooses
the second one and Right follows it, and a click on a letter follows that one; each board is read
back from screenshots and compared with the viewer's own drawing of the line."""

import subprocess
import unittest

from PIL import Image, ImageChops

from e2e_support import BIN_DIR, BOARD_OFFSET, BOARD_SIZE, Session, wait_board, wait_for

RENDER = BIN_DIR / "stonetrace_render_board"

# After B H8 and W I9 the next move has three alternatives: a G7 (the main line, then J6), b I7
# (behind a comment-only node, then K5) and c J10. The game names its players and comments.
STUDY = ("(;GM[4]FF[4]CA[UTF-8]SZ[15]PB[Ann Berg]PW[Bo Lind]C[A study]\n"
         ";B[hh];W[ig]\n"
         "(;B[gi];W[jj])\n"
         "(;C[the side line];B[ii];W[kk])\n"
         "(;B[jf]))\n")
# Each line of the study as a record of its own, for the viewer's drawing of it.
SIDE_LINE = "(;GM[4]FF[4]SZ[15];B[hh];W[ig];B[ii];W[kk])\n"
THIRD_LINE = "(;GM[4]FF[4]SZ[15];B[hh];W[ig];B[jf])\n"

# The board picture's geometry: the lines 24 pixels apart, the top-left crossing at (30, 15).
PITCH, GRID_LEFT, GRID_TOP = 24, 30, 15
G7, I7, J10 = (6, 8), (8, 8), (9, 5)  # (column, row) from the top left
REACH = 11  # half the side of the square a letter and its frame stay within

# The window with the review panel: the 15 x 15 board's 391 pixels, the panel's 240 and a margin.
PANEL_WINDOW = (391 + 240 + 5, 421)


def centre(point):
    column, row = point
    return GRID_LEFT + PITCH * column, GRID_TOP + PITCH * row


def square(picture, point):
    x, y = centre(point)
    return picture.crop((x - REACH, y - REACH, x + REACH + 1, y + REACH + 1))


def red_pixels(picture, point):
    """The pixels of the last-move red (the chosen alternative's letter and frame) near point."""
    return sum(1 for r, g, b in square(picture, point).getdata() if r > 200 and g < 60 and b < 60)


def differs_only_around(a, b, points):
    """Whether a and b differ, if at all, only within the squares around points."""
    box = ImageChops.difference(a, b)
    mask = Image.new("L", a.size, 255)
    for point in points:
        x, y = centre(point)
        mask.paste(0, (x - REACH, y - REACH, x + REACH + 1, y + REACH + 1))
    return ImageChops.multiply(box.convert("L"), mask).getbbox() is None


class Review(unittest.TestCase):
    def setUp(self):
        self.s = Session()
        self.addCleanup(self.s.close)
        self.records = self.s.home / "Games"
        self.records.mkdir()

    def write(self, name, text):
        path = self.records / name
        path.write_text(text, encoding="utf-8")
        return path

    def rendered(self, record, index):
        """The viewer's own drawing of record's main line after move index."""
        out = self.s.tmp / f"{record.stem}-{index}.png"
        subprocess.run([str(RENDER), str(record), str(index), str(out)], check=True,
                       capture_output=True, timeout=30)
        return Image.open(out).convert("RGB")

    def test_the_panel_shows_and_the_keys_and_a_click_follow_the_alternatives(self):
        s = self.s
        study = self.write("study.sgf", STUDY)
        side = self.write("side.sgf", SIDE_LINE)
        third = self.write("third.sgf", THIRD_LINE)

        app = s.start_viewer(study)
        window = app.main_window()
        # The record holds players, comments and variations: the panel opens beside the board.
        wait_for(lambda: s.geometry(window)[2:] == PANEL_WINDOW, what="the window with the panel")
        x, y, width, height = s.geometry(window)
        shot = s.screenshot()
        panel = shot.crop((x + BOARD_OFFSET[0] + BOARD_SIZE + 5, y + 5, x + width - 5, y + height - 5))
        colours = panel.getcolors(1 << 16) or []
        self.assertGreater(len(colours), 2, "the panel shows text, not an empty room")
        # The main line's end, as the viewer draws it: no alternatives there.
        wait_board(s, window, self.rendered(study, 3))

        # Back to W I9: the letters a, b, c on G7, I7 and J10, a (the main line's) in red.
        s.key(window, "Home")
        s.key(window, "Right")
        plain = self.rendered(study, 1)
        points = (G7, I7, J10)

        def lettered():
            board = s.board_on_screen(window)
            if not differs_only_around(board, plain, points):
                return None
            if any(ImageChops.difference(square(board, p), square(plain, p)).getbbox() is None
                   for p in points):
                return None
            return board

        before = wait_for(lettered, what="the letters of the three alternatives")
        self.s.save_window(window, "review-letters.png")
        self.assertGreater(red_pixels(before, G7), 0, "a is the chosen one")
        self.assertEqual(red_pixels(before, I7), 0)
        self.assertEqual(red_pixels(before, J10), 0)

        # Down chooses b: the red letter and frame move to I7; the move shown stays.
        s.key(window, "Down")
        chosen = wait_for(lambda: (lambda b: b if red_pixels(b, I7) and not red_pixels(b, G7)
                                   else None)(s.board_on_screen(window)),
                          what="b chosen")
        self.assertTrue(differs_only_around(chosen, plain, points))
        self.s.save_window(window, "review-chosen.png")

        # Right follows it: the black stone on I7, the side line's position exactly.
        s.key(window, "Right")
        wait_board(s, window, self.rendered(side, 2))

        # Left goes back to the letters, b still chosen; a click on c at J10 follows that one.
        s.key(window, "Left")
        wait_for(lambda: red_pixels(s.board_on_screen(window), I7) > 0, what="the letters again")
        s.click(window, BOARD_OFFSET[0] + centre(J10)[0], BOARD_OFFSET[1] + centre(J10)[1])
        wait_board(s, window, self.rendered(third, 2))
        # The panel stays beside the board throughout.
        self.assertEqual(s.geometry(window)[2:], PANEL_WINDOW)

        self.assertEqual(s.close_and_wait(app, window), 0)


if __name__ == "__main__":
    unittest.main()
