"""The exit status run_module.py gives ctest: a skip must show as a skip, never as a pass."""

import subprocess
import sys
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent


def run(module):
    return subprocess.run([sys.executable, str(HERE / "run_module.py"), module],
                          cwd=HERE / "runner_fixtures", capture_output=True, text=True)


class RunModule(unittest.TestCase):
    def test_exit_status_per_outcome(self):
        for module, status in [("all_pass", 0), ("one_skipped", 77), ("failed_and_skipped", 1),
                               ("no_such_module", 1)]:
            with self.subTest(module=module):
                self.assertEqual(run(module).returncode, status)

    def test_the_skipped_test_and_its_reason_are_named(self):
        out = run("one_skipped").stderr
        self.assertIn("skipped: one_skipped.Some.test_skips: not possible here", out)


if __name__ == "__main__":
    unittest.main()
