import unittest


class Some(unittest.TestCase):
    def test_fails(self):
        self.fail("broken")

    def test_skips(self):
        self.skipTest("not possible here")
