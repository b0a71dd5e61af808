import unittest


class Some(unittest.TestCase):
    def test_passes(self):
        pass
