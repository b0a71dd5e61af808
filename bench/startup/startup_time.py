"""Time from starting build/bin/stonetrace to its window being shown, under a private Xvfb.

    /usr/bin/python3 bench/startup/startup_time.py [runs]
"""

import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "e2e"))
from e2e_support import Session  # noqa: E402


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    times = []
    with Session() as s:
        for _ in range(runs):
            start = time.monotonic()
            app = s.start_viewer()
            s.wait_window("^Stonetrace", pid=app.pid, timeout=30)
            times.append((time.monotonic() - start) * 1000)
            s.close_and_wait(app, app.main_window())
    times.sort()
    print(f"start-up to shown window over {runs} runs: median {statistics.median(times):.1f} ms, "
          f"min {times[0]:.1f} ms, max {times[-1]:.1f} ms")


if __name__ == "__main__":
    main()
