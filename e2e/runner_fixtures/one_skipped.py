import unittest


class Some(unittest.TestCase):
    def test_passes(self):
        pass

    def test_skips(self):
        self.skipTest("not possible here")
