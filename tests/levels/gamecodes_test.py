"""The level tools read the game's codes from the C++ table; this checks they read all of it."""
import os
import re
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "levels"))
import gamecodes  # noqa: E402
from levelgen import KIND_NAMES, TARGET_NAMES  # noqa: E402


def header():
    with open(gamecodes.HEADER, encoding="utf-8") as f:
        return f.read()


class GameCodes(unittest.TestCase):
    def test_target_kinds_run_from_one_to_the_count_the_game_reads(self):
        count = int(re.search(r"constexpr int kTargetKinds = (\d+);", header()).group(1))
        self.assertEqual(sorted(gamecodes.TARGET_KINDS.values()), list(range(1, count + 1)))

    def test_every_target_kind_has_one_name_in_the_level_table(self):
        self.assertEqual(sorted(TARGET_NAMES.values()), sorted(gamecodes.TARGET_KINDS))
        self.assertEqual(sorted(KIND_NAMES), sorted(gamecodes.TARGET_KINDS.values()))

    def test_special_kinds_keep_the_codes_of_the_simulators_json(self):
        self.assertEqual(gamecodes.SPECIAL_KINDS,
                         {"None": 0, "RowEliminator": 1, "ColumnEliminator": 2, "TLBlast": 3, "ColourBomb": 4})

    def test_enumerators_without_a_value_count_on_from_the_last_and_comments_are_skipped(self):
        text = "enum class K : int {\n  A = 3,  // three\n  B,\n  // a note, with a comma\n  C = 9,\n  D,\n};"
        self.assertEqual(gamecodes.read_enum("K", text), {"A": 3, "B": 4, "C": 9, "D": 10})

    def test_a_missing_enum_is_an_error_not_an_empty_table(self):
        with self.assertRaises(ValueError):
            gamecodes.read_enum("Nowhere", "enum class K : int { A };")


if __name__ == "__main__":
    unittest.main()
