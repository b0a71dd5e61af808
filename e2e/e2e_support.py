"""Drives the real Stonetrace window under a private Xvfb display, as a user would.

Each Session owns its own X display, runtime directory, temporary directory and home, so tests
may run side by side. Everything it starts is ended when the session closes.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET
from pathlib import Path

from PIL import Image, ImageChops

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "bench"))
from psq2grd import psq_to_record  # noqa: E402,F401  (re-exported for the tests)

BIN_DIR = Path(os.environ.get("STONETRACE_BIN_DIR", Path(__file__).resolve().parent.parent / "build" / "bin"))
SOURCE_DIR = Path(os.environ.get("STONETRACE_SOURCE_DIR", Path(__file__).resolve().parent.parent))
TESTDATA_DIR = SOURCE_DIR / "testdata"
VIEWER = BIN_DIR / "stonetrace"

# The locale the program runs under: the C locale (the program's original texts) unless the test
# is registered for another (e2e/CMakeLists.txt), such as en_US.UTF-8 or zh_CN.UTF-8. Qt reads
# the language from the variable itself, so the locale need not be generated.
LOCALE = os.environ.get("STONETRACE_E2E_LOCALE", "C.UTF-8")


def _language_code(locale):
    name = locale.split(".")[0].split("@")[0]
    if name in ("", "C", "POSIX"):
        return None
    if name in ("zh_TW", "zh_HK", "zh_MO"):
        return "zh_TW"
    if name.startswith("zh"):
        return "zh_CN"
    return "en"


# The translation the program shows under LOCALE ("zh_CN", "zh_TW", "en"), None for the originals.
LANGUAGE = _language_code(LOCALE)
_translations = {}


def tr(context, source, *args):
    """The text `source` of `context` as the program shows it under LOCALE, from the translation
    files in translations/, with %1, %2 ... filled in by `args`."""
    if LANGUAGE is not None and not _translations:
        root = ET.parse(SOURCE_DIR / "translations" / f"stonetrace_{LANGUAGE}.ts").getroot()
        for c in root.iter("context"):
            for m in c.iter("message"):
                _translations[(c.findtext("name"), m.findtext("source"))] = m.findtext("translation")
    text = _translations.get((context, source), source) if LANGUAGE else source
    for number in range(len(args), 0, -1):
        text = text.replace(f"%{number}", str(args[number - 1]))
    return text


# Where the board sits in the main window's client area, and its size.
BOARD_OFFSET = (5, 35)
BOARD_SIZE = 381


def wait_for(predicate, timeout=10.0, interval=0.05, what="condition"):
    """Polls predicate until it returns something truthy; fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


class App:
    """A running viewer process."""

    def __init__(self, session, process):
        self.session = session
        self.process = process

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=10.0):
        return self.process.wait(timeout=timeout)

    def main_window(self, timeout=15.0):
        """The window id of the main window (title starting with "Stonetrace")."""
        return self.session.wait_window("^Stonetrace", pid=self.pid, timeout=timeout)


class Session:
    def __init__(self, width=1024, height=768):
        self.root = Path(tempfile.mkdtemp(prefix="stonetrace-e2e-"))
        self.runtime = self.root / "runtime"
        self.tmp = self.root / "tmp"
        self.home = self.root / "home"
        for d in (self.runtime, self.tmp, self.home):
            d.mkdir(mode=0o700)
        self._processes = []
        self.display = self._start_xvfb(width, height)
        self.env = dict(os.environ)
        self.env.update(
            DISPLAY=self.display,
            XDG_RUNTIME_DIR=str(self.runtime),
            TMPDIR=str(self.tmp),
            HOME=str(self.home),
            QT_QPA_PLATFORM="xcb",
            LC_ALL=LOCALE,
        )
        for key in ("QT_QPA_PLATFORMTHEME", "SESSION_MANAGER", "WAYLAND_DISPLAY", "LANGUAGE"):
            self.env.pop(key, None)

    # -- lifecycle -------------------------------------------------------------------------
    def _start_xvfb(self, width, height):
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        os.close(write_fd)
        self._processes.append(xvfb)
        number = b""
        deadline = time.monotonic() + 20
        with os.fdopen(read_fd, "rb") as pipe:
            while not number.endswith(b"\n"):
                if time.monotonic() > deadline or xvfb.poll() is not None:
                    raise RuntimeError("Xvfb did not start")
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        return ":" + number.decode().strip()

    def close(self):
        for p in reversed(self._processes):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    p.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    os.killpg(p.pid, signal.SIGKILL)
                    p.wait()
        shutil.rmtree(self.root, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # -- programs --------------------------------------------------------------------------
    def start_viewer(self, *args, cwd=None, env=None, stderr=None):
        """Starts the viewer; `env` replaces the session's environment, `stderr` a file to
        write its standard error to."""
        process = subprocess.Popen([str(VIEWER), *map(str, args)], env=env or self.env,
                                   cwd=cwd or self.home, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=stderr or subprocess.DEVNULL,
                                   start_new_session=True)
        self._processes.append(process)
        return App(self, process)

    def run_viewer(self, *args, env=None, cwd=None, timeout=30):
        """Runs the viewer to its end; returns the CompletedProcess with stdout and stderr."""
        return subprocess.run([str(VIEWER), *map(str, args)], env=env or self.env,
                              cwd=cwd or self.home, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=timeout)

    def run(self, *cmd, check=True, input=None, timeout=30):
        return subprocess.run(list(map(str, cmd)), env=self.env, check=check, input=input,
                              capture_output=True, timeout=timeout)

    def xdotool(self, *args, check=True):
        return self.run("xdotool", *args, check=check).stdout.decode().strip()

    # -- windows ---------------------------------------------------------------------------
    def windows(self, name, pid=None):
        args = ["search", "--all", "--onlyvisible"]
        if pid is not None:
            args += ["--pid", str(pid)]
        if name.isascii():
            args += ["--name", name]
            out = self.xdotool(*args, check=False)
            return [w for w in out.split() if w]
        # xdotool matches the plain WM_NAME, which cannot hold Chinese (Qt writes it as compound
        # text there): a name outside ASCII is matched against the UTF-8 title instead.
        out = self.xdotool(*args, "--name", ".", check=False)
        return [w for w in out.split() if w and re.search(name, self.utf8_title(w))]

    def wait_window(self, name, pid=None, timeout=15.0):
        found = wait_for(lambda: self.windows(name, pid), timeout=timeout,
                         what=f"a window named {name!r}")
        return found[-1]

    def title(self, window):
        return self.xdotool("getwindowname", window)

    def utf8_title(self, window):
        """The window's title as the desktop shows it (_NET_WM_NAME, UTF-8), which holds
        Chinese that the plain WM_NAME xdotool reads cannot."""
        from Xlib import display
        d = display.Display(self.display)
        try:
            w = d.create_resource_object("window", int(window))
            name = w.get_full_property(d.intern_atom("_NET_WM_NAME"), d.intern_atom("UTF8_STRING"))
            return name.value.decode() if name else ""
        finally:
            d.close()

    def wait_titled(self, title, pid, timeout=15.0):
        """The visible window of process `pid` titled exactly `title` (any script)."""
        def find():
            return [w for w in self.windows(".", pid=pid) if self.utf8_title(w) == title]
        return wait_for(find, timeout=timeout, what=f"a window titled {title!r}")[-1]

    def geometry(self, window):
        """(x, y, width, height) of the window's client area on the screen."""
        values = {}
        for line in self.xdotool("getwindowgeometry", "--shell", window).splitlines():
            key, _, value = line.partition("=")
            values[key] = int(value)
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def close_window(self, window):
        """Asks the window to close the way a window manager's close box does: a
        WM_DELETE_WINDOW client message (there is no window manager on the test display)."""
        from Xlib import X, display, protocol
        d = display.Display(self.display)
        try:
            w = d.create_resource_object("window", int(window))
            protocols = d.intern_atom("WM_PROTOCOLS")
            delete = d.intern_atom("WM_DELETE_WINDOW")
            event = protocol.event.ClientMessage(window=w, client_type=protocols,
                                                 data=(32, [delete, X.CurrentTime, 0, 0, 0]))
            w.send_event(event, event_mask=X.NoEventMask)
            # Wait until the server has carried the request out. A connection closed right
            # after a flush may be torn down before the server reads what was sent, and the
            # message is then silently lost (Xvfb of Debian 12 does so every time).
            d.sync()
        finally:
            d.close()

    def close_and_wait(self, app, window, attempts=3):
        """Closes the window by its close box and returns the exit status. A close request that
        reaches a window still being set up may be dropped, so it is repeated a few times."""
        for _ in range(attempts):
            self.close_window(window)
            try:
                return app.wait_exit(timeout=5)
            except subprocess.TimeoutExpired:
                continue
        raise AssertionError("the window did not close")

    def click(self, window, x, y):
        """Clicks at (x, y) of the window's client area."""
        self.xdotool("mousemove", "--window", window, str(x), str(y), "click", "1")

    def key(self, window, *keys):
        self.xdotool("windowfocus", "--sync", window, check=False)
        self.xdotool("key", "--clearmodifiers", *keys)

    def type_text(self, text):
        self.xdotool("type", "--delay", "5", text)

    def choose_file(self, app, window, button, title, path):
        """Clicks the toolbar button at `button`, types `path` into the file dialog titled
        `title` and presses Enter, as a user would."""
        self.click(window, *button)
        pattern = f"^{title}$"
        dialog = self.wait_window(pattern, pid=app.pid)
        self.xdotool("windowfocus", "--sync", dialog, check=False)
        self.xdotool("key", "--clearmodifiers", "ctrl+a")
        self.type_text(str(path))
        self.xdotool("key", "--clearmodifiers", "Return")
        wait_for(lambda: not self.windows(pattern, pid=app.pid), what=f"the {title} dialog to close")

    # -- pictures --------------------------------------------------------------------------
    def save_window(self, window, name):
        """The window's picture kept as `name` in STONETRACE_SCREENSHOT_DIR, when that is set."""
        shots = os.environ.get("STONETRACE_SCREENSHOT_DIR")
        if shots:
            x, y, w, h = self.geometry(window)
            self.screenshot().crop((x, y, x + w, y + h)).save(Path(shots) / name)

    def screenshot(self):
        png = self.run("import", "-window", "root", "png:-").stdout
        from io import BytesIO
        return Image.open(BytesIO(png)).convert("RGB")

    def board_on_screen(self, window, size=(BOARD_SIZE, BOARD_SIZE)):
        """The board picture of the window: `size` pixels (the 15 x 15 board's by default) from
        the board's top-left corner in the client area."""
        x, y, _, _ = self.geometry(window)
        left, top = x + BOARD_OFFSET[0], y + BOARD_OFFSET[1]
        return self.screenshot().crop((left, top, left + size[0], top + size[1]))

    def clipboard_png(self):
        from io import BytesIO
        out = self.run("xclip", "-selection", "clipboard", "-t", "image/png", "-o").stdout
        return Image.open(BytesIO(out)).convert("RGB")

    def clipboard_targets(self):
        return self.run("xclip", "-selection", "clipboard", "-t", "TARGETS", "-o").stdout.decode().split()


def images_equal(a, b):
    a, b = a.convert("RGB"), b.convert("RGB")
    return a.size == b.size and ImageChops.difference(a, b).getbbox() is None


def wait_board(session, window, expected, timeout=10.0, size=(BOARD_SIZE, BOARD_SIZE)):
    """Waits until the board on screen, `size` pixels of it (the 15 x 15 board's by default),
    equals expected (a PIL image); returns the last capture."""
    last = {}

    def same():
        last["img"] = session.board_on_screen(window, size)
        return images_equal(last["img"], expected)

    try:
        wait_for(same, timeout=timeout, interval=0.1, what="the board on screen")
    except AssertionError:
        out = Path(tempfile.gettempdir()) / "stonetrace-e2e-board-mismatch.png"
        last["img"].save(out)
        raise AssertionError(f"board on screen differs from the expected picture (saved {out})")
    return last["img"]
