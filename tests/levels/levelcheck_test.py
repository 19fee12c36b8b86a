"""The level tools ask the game for the per-level rules: the table of bad levels the game's own
tests read (tests/levels/bad/table.txt) gives the same answers through the tools' call."""
import os
import sys
import unittest

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "levels"))
from levelcheck import check_doc  # noqa: E402
import json  # noqa: E402

BAD = os.path.join(HERE, "bad")


def table():
    for line in open(os.path.join(BAD, "table.txt")):
        if line.strip() and not line.startswith("#"):
            name, status, field, row, column, words = (line.split(None, 5) + ["-"])[:6]
            yield name, int(status), field, row, column, words.strip()


class LevelCheck(unittest.TestCase):
    def test_each_level_of_the_shared_table_gets_its_warning(self):
        cases = list(table())
        self.assertGreaterEqual(len(cases), 10)
        for name, status, field, row, column, words in cases:
            with self.subTest(name):
                text = open(os.path.join(BAD, name)).read()
                try:
                    doc = json.loads(text)
                except ValueError:
                    self.assertEqual(status, 2)  # the game refuses it too; checked by the game's tests
                    continue
                result = check_doc(doc)
                self.assertEqual(result["refused"], status == 2)
                self.assertEqual(not result["warnings"], status == 0)
                if status == 0:
                    continue
                first = result["warnings"][0]
                if field != "-":
                    self.assertEqual(first["field"], field)
                if row != "-":
                    self.assertEqual(first["row"], int(row))
                if column != "-":
                    self.assertEqual(first["column"], int(column))
                if words != "-":
                    self.assertIn(words, first["text"])


if __name__ == "__main__":
    unittest.main()
