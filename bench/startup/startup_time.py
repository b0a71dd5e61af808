"""Time from starting a program to its window being mapped and first exposed, under a private
Xvfb, for the viewer and for an empty Qt 6 window of the same size, in the same run.

    /usr/bin/python3 bench/startup/startup_time.py [runs]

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


def time_start(session, command, timeout=30.0):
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
            raise RuntimeError(f"{command} showed no window within {timeout} s")
        return mapped, exposed
    finally:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(timeout=10)
        conn.close()


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    results = {}
    with Session() as s:
        for name, command in (("viewer", VIEWER), ("empty Qt window", PEER)):
            time_start(s, command)  # warm the page cache and the font cache
            results[name] = [time_start(s, command) for _ in range(runs)]
    for name, samples in results.items():
        maps = sorted(m for m, _ in samples)
        exposes = sorted(e for _, e in samples)
        print(f"{name:16} mapped: median {statistics.median(maps):6.1f} ms   first expose: median "
              f"{statistics.median(exposes):6.1f} ms (min {exposes[0]:.1f}, max {exposes[-1]:.1f}),"
              f" {runs} runs")
    viewer = statistics.median(e for _, e in results["viewer"])
    peer = statistics.median(e for _, e in results["empty Qt window"])
    print(f"viewer / empty Qt window (first expose): {viewer / peer:.2f}")


if __name__ == "__main__":
    main()
