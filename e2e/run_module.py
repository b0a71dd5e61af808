"""Runs one end-to-end test module with unittest and exits as ctest reads it.

    run_module.py MODULE

Exit status: 0 when every test passed; 1 when any failed or raised (or none ran); 77 when none
failed but some were skipped. ctest counts 77 as a skip (SKIP_RETURN_CODE in e2e/CMakeLists.txt),
so a module with a skipped test is listed as skipped in the summary even when its other tests
passed: a skip that nobody sees is a test that silently stopped running. Which tests were skipped,
and why, is printed last.
"""

import os
import sys
import unittest

SKIPPED = 77


def main(argv):
    if len(argv) != 2:
        print("usage: run_module.py MODULE", file=sys.stderr)
        return 2
    # Modules are found in the working directory, as with `python3 -m unittest`.
    sys.path.insert(0, os.getcwd())
    suite = unittest.defaultTestLoader.loadTestsFromName(argv[1])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if not result.wasSuccessful() or result.testsRun == 0:
        return 1
    if result.skipped:
        for test, reason in result.skipped:
            print(f"skipped: {test.id()}: {reason}", file=sys.stderr)
        return SKIPPED
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
