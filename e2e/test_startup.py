"""Start-up and shutdown of the real window under Xvfb."""

import os
import signal
import unittest
from pathlib import Path

from PIL import Image

from e2e_support import SOURCE_DIR, Session, wait_board, wait_for

EMPTY_BOARD = SOURCE_DIR / "board" / "tests" / "testdata" / "empty_board.png"
EXIT_BUTTON = (361 + 12, 5 + 12)


class StartUp(unittest.TestCase):
    def setUp(self):
        self.session = Session()
        self.addCleanup(self.session.close)

    def test_window_board_second_copy_and_exit(self):
        s = self.session
        app = s.start_viewer()
        window = app.main_window()
        self.assertEqual(s.title(window), "Stonetrace")
        _, _, width, height = s.geometry(window)
        self.assertEqual((width, height), (391, 421))

        wait_board(s, window, Image.open(EMPTY_BOARD))

        shots = os.environ.get("STONETRACE_SCREENSHOT_DIR")
        if shots:
            x, y, w, h = s.geometry(window)
            s.screenshot().crop((x, y, x + w, y + h)).save(Path(shots) / "stonetrace-empty.png")

        second = s.start_viewer()
        self.assertEqual(second.wait_exit(timeout=10), 0)
        self.assertEqual(s.windows("^Stonetrace", pid=second.pid), [])
        self.assertTrue(app.running())

        s.click(window, *EXIT_BUTTON)
        self.assertEqual(app.wait_exit(timeout=10), 0)

    def test_close_box_ends_like_exit_and_removes_the_temporary_directory(self):
        s = self.session
        app = s.start_viewer()
        window = app.main_window()
        wait_for(lambda: any(p.name.startswith("stonetrace-") for p in s.tmp.iterdir()),
                 what="the private temporary directory")
        private = next(p for p in s.tmp.iterdir() if p.name.startswith("stonetrace-"))
        self.assertEqual(private.stat().st_mode & 0o777, 0o700)
        # Close once the window is fully up (its board on screen): a close request that arrives
        # while the window is still being mapped may be dropped, as with any X client.
        wait_board(s, window, Image.open(EMPTY_BOARD))
        self.assertEqual(s.close_and_wait(app, window), 0)
        self.assertFalse(private.exists())

    def test_next_start_removes_what_a_killed_viewer_left(self):
        s = self.session

        def private_dirs():
            return sorted(p.name for p in s.tmp.iterdir() if p.name.startswith("stonetrace-"))

        first = s.start_viewer()
        first.main_window()
        left = wait_for(private_dirs, what="the private temporary directory")
        self.assertTrue(left[0].startswith(f"stonetrace-{first.pid}-"), left)
        os.kill(first.pid, signal.SIGKILL)
        first.wait_exit()
        self.assertEqual(private_dirs(), left, "a killed viewer cannot clean up after itself")

        second = s.start_viewer()
        window = second.main_window()
        now = wait_for(lambda: [d for d in private_dirs() if d not in left] and private_dirs(),
                       what="the second viewer's private directory")
        self.assertEqual(len(now), 1, now)
        self.assertTrue(now[0].startswith(f"stonetrace-{second.pid}-"), now)
        wait_board(s, window, Image.open(EMPTY_BOARD))
        self.assertEqual(s.close_and_wait(second, window), 0)
        self.assertEqual(private_dirs(), [])


if __name__ == "__main__":
    unittest.main()
