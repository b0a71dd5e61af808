"""Time from starting a program to its window being mapped and first exposed, under a private
Xvfb, for the viewer, for an empty Qt 6 window of the same size and for that window with one line of
text in it, in the same run.

    /usr/bin/python3 bench/startup/startup_time.py [runs] [other viewer ...]

The programs take turns, one start each, so that a machine whose speed drifts (a shared one)
slows them alike; other viewers (another build's `bin/stonetrace`, its modules beside it as in a
build tree) are timed in the same turns and compared with this build's.

The times come from the X server's own events, watched on a second connection: the moment the
program's top-level window is mapped (MapNotify on the root window) and the moment it gets its
first Expose (it is drawn). Nothing is polled, so the figures do not round up to a poll interval.
"""

import os
import signal
import statistics
import subprocess
import sys
import time
from pathlib import Path

from Xlib import X, display

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "e2e"))
from e2e_support import BIN_DIR, VIEWER, Session  # noqa: E402

PEER = BIN_DIR / "startup_peer_window"
TEXT_PEER = BIN_DIR / "startup_peer_text_window"


class NoWindow(RuntimeError):
    pass


def time_start(session, command, timeout=5.0):
    """(map ms, first expose ms) for one start of `command`."""
    conn = display.Display(session.display)
    root = conn.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    conn.sync()
    start = time.monotonic()
    process = subprocess.Popen([str(command)], env=session.env, cwd=session.home,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    mapped = exposed = None
    watched = set()
    try:
        deadline = start + timeout
        while exposed is None and time.monotonic() < deadline:
            if not conn.pending_events():
                time.sleep(0.0005)
                continue
            event = conn.next_event()
            now = time.monotonic()
            if event.type == X.CreateNotify and not event.override:
                # Watch every new top-level window for its first Expose.
                event.window.change_attributes(event_mask=X.ExposureMask)
                watched.add(event.window.id)
            elif event.type == X.MapNotify and event.window.id in watched and mapped is None:
                mapped = (now - start) * 1000
            elif event.type == X.Expose and event.window.id in watched and mapped is not None:
                exposed = (now - start) * 1000
        if exposed is None:
            raise NoWindow(f"{command} showed no window within {timeout} s")
        return mapped, exposed
    finally:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(timeout=10)
        conn.close()


def timed_start(session, command, missed):
    """time_start, tried again when the watcher missed the window's events: on a busy machine
    the new window may be mapped and exposed before this connection has read its CreateNotify
    and asked for its Expose events. `missed` counts the runs tried again."""
    for _ in range(5):
        try:
            return time_start(session, command)
        except NoWindow:
            missed[0] += 1
    raise RuntimeError(f"{command} showed no window five times in a row")


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    programs = {"viewer": VIEWER, "empty Qt window": PEER, "window with text": TEXT_PEER}
    for k, other in enumerate(sys.argv[2:]):
        programs[f"other viewer {k + 1}"] = Path(other)
    results = {name: [] for name in programs}
    missed = {name: [0] for name in programs}
    with Session() as s:
        for name, command in programs.items():
            timed_start(s, command, missed[name])  # warm the page cache and the font cache
        for _ in range(runs):
            for name, command in programs.items():
                results[name].append(timed_start(s, command, missed[name]))
    print(f"{os.cpu_count()} cores, load average {os.getloadavg()[0]:.1f} at the end")
    for name, samples in results.items():
        maps = sorted(m for m, _ in samples)
        exposes = sorted(e for _, e in samples)
        print(f"{name:16} mapped: median {statistics.median(maps):6.1f} ms   first expose: median "
              f"{statistics.median(exposes):6.1f} ms (min {exposes[0]:.1f}, max {exposes[-1]:.1f}),"
              f" {runs} runs")
        if missed[name][0]:
            print(f"{'':16} {missed[name][0]} runs whose window the watcher missed, run again")
    peer = statistics.median(e for _, e in results["empty Qt window"])
    for name in programs:
        if name != "empty Qt window":
            median = statistics.median(e for _, e in results[name])
            print(f"{name} / empty Qt window (first expose): {median / peer:.2f}")


if __name__ == "__main__":
    main()
