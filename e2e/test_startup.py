"""Start-up and shutdown of the real window under Xvfb."""

import os
import signal
import socket
import subprocess
import unittest
from pathlib import Path

from PIL import Image

from e2e_support import (BIN_DIR, SOURCE_DIR, TESTDATA_DIR, Session, psq_to_record, tr, wait_board,
                         wait_for)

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

        s.save_window(window, "stonetrace-empty.png")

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


    def other_record(self):
        """Games/other.grd, a real game, and the picture the viewer draws of its last move."""
        s = self.session
        games = s.home / "Games"
        games.mkdir()
        moves = psq_to_record(TESTDATA_DIR / "gomocup" / "2023-renju-0_0_11_2.psq",
                              games / "other.grd")
        expected_png = s.tmp / "other.png"
        subprocess.run([str(BIN_DIR / "stonetrace_render_board"), str(games / "other.grd"),
                        str(moves - 1), str(expected_png)], check=True, capture_output=True,
                       timeout=30)
        return games, expected_png

    def private_dirs(self):
        return [p for p in self.session.tmp.iterdir() if p.name.startswith("stonetrace-")]

    def test_termination_signals_close_like_the_close_box(self):
        s = self.session
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=number.name):
                app = s.start_viewer()
                window = app.main_window()
                private = wait_for(self.private_dirs, what="the private temporary directory")[0]
                wait_board(s, window, Image.open(EMPTY_BOARD))
                os.kill(app.pid, number)
                self.assertEqual(app.wait_exit(timeout=10), 0)
                self.assertFalse(private.exists())
                self.assertFalse((s.runtime / "stonetrace.lock").exists())

    def test_termination_signals_end_the_program_from_inside_a_modal_dialog(self):
        # A start-up message box (a missing record), the game chooser of a database given on the
        # command line, and a message box a running window opens for a handed-over record: the
        # signal ends the program and frees the lock and the hand-over socket, so that the next
        # start shows a window of its own.
        s = self.session
        rif = s.home / "g.rif"
        rif.write_bytes((TESTDATA_DIR / "rif" / "tables-after-games.rif").read_bytes())
        cases = (
            ("missing record at start-up", [s.home / "missing.grd"], None, "^Error$"),
            # The chooser's title is found by its file name: a title in Chinese is not in the
            # window's WM_NAME as it is written.
            ("game chooser at start-up", [rif], None, " - g.rif$"),
            ("message of a handed-over record", [], s.home / "missing.grd", "^Error$"),
        )
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            for what, args, handed, dialog in cases:
                with self.subTest(signal=number.name, dialog=what):
                    app = s.start_viewer(*args)
                    window = app.main_window()
                    private = wait_for(self.private_dirs, what="the private temporary directory")[0]
                    if handed is not None:
                        wait_board(s, window, Image.open(EMPTY_BOARD))
                        self.assertEqual(s.run_viewer(handed).returncode, 0)
                    s.wait_window(dialog, pid=app.pid)
                    os.kill(app.pid, number)
                    self.assertEqual(app.wait_exit(timeout=10), 0)
                    self.assertFalse(private.exists())
                    self.assertFalse((s.runtime / "stonetrace.lock").exists())

                    later = s.start_viewer()
                    wait_board(s, later.main_window(), Image.open(EMPTY_BOARD))
                    self.assertEqual(s.windows("^Stonetrace"), s.windows("^Stonetrace", pid=later.pid))
                    os.kill(later.pid, signal.SIGTERM)
                    self.assertEqual(later.wait_exit(timeout=10), 0)

    def test_second_start_hands_its_record_to_the_running_window(self):
        s = self.session
        games, expected_png = self.other_record()

        app = s.start_viewer()
        window = app.main_window()
        wait_board(s, window, Image.open(EMPTY_BOARD))

        # Given relative to the second start's working directory.
        second = s.run_viewer("other.grd", cwd=games)
        self.assertEqual(second.returncode, 0, second.stderr)
        self.assertEqual(second.stderr, b"")
        wait_for(lambda: s.title(window) == "Stonetrace - other.grd", what="the caption")
        wait_board(s, window, Image.open(expected_png))
        self.assertEqual(s.windows("^Stonetrace"), [window])
        self.assertTrue(app.running())
        # The window took the focus (there is no window manager on the test display).
        self.assertEqual(s.xdotool("getwindowfocus", check=False), window)

        # A start without a record only raises the window; a wrong one gets the usual message
        # in the running window.
        self.assertEqual(s.run_viewer().returncode, 0)
        self.assertEqual(s.title(window), "Stonetrace - other.grd")
        self.assertEqual(s.run_viewer(games / "missing.grd").returncode, 0)
        s.wait_window("^Error$", pid=app.pid)
        self.assertEqual(s.windows("^Stonetrace"), [window])
        self.assertTrue(app.running())

    def test_a_lock_that_cannot_be_made_is_said_and_the_window_starts(self):
        s = self.session
        lock = s.runtime / "stonetrace.lock"
        lock.mkdir()  # nobody can hold a lock of that name, and nobody ever releases it
        log = s.root / "stderr.txt"
        with open(log, "wb") as err:
            app = s.start_viewer(stderr=err)
            window = app.main_window()
            wait_board(s, window, Image.open(EMPTY_BOARD))
            s.click(window, *EXIT_BUTTON)
            self.assertEqual(app.wait_exit(timeout=10), 0)
        reason = tr("platform", "the file there cannot be read")
        self.assertEqual(
            log.read_text(),
            "stonetrace: "
            + tr("viewer::WindowMain", "cannot make the lock %1 (%2); starting anyway", lock, reason)
            + "\n")


    def test_a_lock_holder_that_takes_no_record_is_said_and_the_record_opens_here(self):
        s = self.session
        games, expected_png = self.other_record()
        # A live process holds the lock (as QLockFile writes it) but listens on no channel, as
        # a copy that hangs before its window or one whose socket went away.
        holder = subprocess.Popen(["sleep", "120"])
        self.addCleanup(holder.wait)
        self.addCleanup(holder.kill)
        lock = s.runtime / "stonetrace.lock"
        lock.write_text(f"{holder.pid}\nsleep\n{socket.gethostname()}\n")
        log = s.root / "stderr.txt"
        with open(log, "wb") as err:
            app = s.start_viewer(games / "other.grd", stderr=err)
            window = app.main_window()
            wait_for(lambda: s.title(window) == "Stonetrace - other.grd", what="the caption")
            wait_board(s, window, Image.open(expected_png))
            s.click(window, *EXIT_BUTTON)
            self.assertEqual(app.wait_exit(timeout=10), 0)
        self.assertEqual(
            log.read_text(),
            "stonetrace: "
            + tr("viewer::HandOver",
                 "the copy holding the lock %1 cannot be reached; starting anyway", lock)
            + "\n")
        self.assertTrue(lock.exists(), "another process's lock is left alone")


class CommandLine(unittest.TestCase):
    """The command line and a missing display, where no window can appear."""

    def setUp(self):
        self.session = Session()
        self.addCleanup(self.session.close)
        self.env = dict(self.session.env)
        for key in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"):
            self.env.pop(key, None)

    def test_help_version_and_usage_errors_need_no_display(self):
        s = self.session
        help_ = s.run_viewer("--help", env=self.env)
        self.assertEqual((help_.returncode, help_.stderr), (0, b""))
        usage = tr("app::CommandLine", "Usage: ")
        self.assertTrue(help_.stdout.decode().startswith(
            f"{usage}{BIN_DIR / 'stonetrace'} [options] [file]\n"))
        self.assertIn(b"-v, --version", help_.stdout)

        version = s.run_viewer("--version", env=self.env)
        self.assertEqual((version.returncode, version.stdout, version.stderr),
                         (0, b"stonetrace 1.1.0\n", b""))

        wrong = s.run_viewer("--frobnicate", env=self.env)
        self.assertEqual((wrong.returncode, wrong.stdout), (2, b""))
        first, _, rest = wrong.stderr.partition(b"\n")
        self.assertEqual(first.decode(), "stonetrace: " + tr("app::CommandLine", "Unknown option '%1'.",
                                                           "frobnicate"))
        self.assertTrue(rest.decode().startswith(usage))
        self.assertEqual(list(s.tmp.iterdir()), [])

    def test_no_display_says_so_in_one_line(self):
        s = self.session
        free = next(n for n in range(99, 200) if not Path(f"/tmp/.X11-unix/X{n}").exists())
        cases = (
            ({}, tr("viewer::WindowMain", "DISPLAY not set")),
            ({"DISPLAY": f":{free}"}, f"DISPLAY=:{free}"),
            ({"DISPLAY": f":{free}", "QT_QPA_PLATFORM": "xcb"}, f"QT_QPA_PLATFORM=xcb, DISPLAY=:{free}"),
        )
        for extra, described in cases:
            with self.subTest(env=extra):
                result = s.run_viewer(s.home / "a.grd", env={**self.env, **extra})
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(
                    result.stderr.decode(),
                    "stonetrace: "
                    + tr("viewer::WindowMain",
                         "cannot open the display (%1); set DISPLAY or WAYLAND_DISPLAY", described)
                    + "\n")
                self.assertEqual(list(s.tmp.iterdir()), [])
                self.assertFalse((s.runtime / "stonetrace.lock").exists())


if __name__ == "__main__":
    unittest.main()
