"""The level generator's refill guarantee on small boards drawn here."""
import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "levels"))
from feeding import leave_out_starving_blockers  # noqa: E402
from levelcheck import check_doc, first_unfed  # noqa: E402
from levelgen import CatalogueError  # noqa: E402


def board(rows, spawn="########", stones=()):
    """A level's grids from 8 lines of art, top row first: '#' plain, '.' hole, 'i' ice, 'c' chain,
    's' a stone of 3 hits; the spawn rows are cells where `spawn` has '#'."""
    codes = {"#": 1, ".": 0, "i": -1, "c": -2, "s": 1}
    art = list(reversed(rows))
    a = [[codes[ch] for ch in line] for line in art]
    a += [[1 if ch == "#" else 0 for ch in spawn] for _ in range(8)]
    b = [[3 if ch == "s" else 0 for ch in line] for line in art]
    return {"a": a, "b": b}


class Feeding(unittest.TestCase):
    def test_open_boards_and_side_columns_fed_diagonally_need_nothing_left_out(self):
        for rows, spawn in [
            (["########"] * 8, "########"),
            # the sides have no spawn rows and holes above them: fed by slides from the middle
            (["..####.."] + [".######."] + ["########"] * 6, "..####.."),
            # ice on every other cell, as far as an open cell stands above or beside each one
            (["########", "#i#i#i#i", "########", "i#i#i#i#", "########", "#i#i#i#i", "########", "i#i#i#i#"],
             "########"),
        ]:
            doc = board(rows, spawn)
            self.assertIsNone(first_unfed(doc), rows)
            self.assertEqual(leave_out_starving_blockers(doc, "board"), [])

    def test_a_cell_whose_feeders_are_all_locked_once_its_own_lock_breaks(self):
        # Chains on a checker with ice in the middle: the chained cell at row 3 column 4 has ice
        # straight above and chains diagonally above, so once it breaks nothing refills it.
        rows = ["########", "#c#c#c#c", "c#c#c#c#", "#c#ci#c#", "c#cic#c#", "#c#c#c#c", "c#c#c#c#", "########"]
        doc = board(rows)
        cell = first_unfed(doc)
        self.assertIn("never refilled once the lock at row %d column %d breaks" % cell,
                      check_doc(doc)["warnings"][0]["text"])
        left_out = leave_out_starving_blockers(doc, "board")
        self.assertTrue(left_out)
        self.assertIsNone(first_unfed(doc))
        for r, c in left_out:
            self.assertEqual(doc["a"][r][c], 1)

    def test_stacked_stones_keep_the_lowest_corner_unfed_until_one_is_left_out(self):
        rows = ["########"] * 5 + ["s######s", "ss####ss", "sss##sss"]
        doc = board(rows)
        self.assertIsNotNone(first_unfed(doc))
        left_out = leave_out_starving_blockers(doc, "board")
        self.assertTrue(left_out)
        self.assertTrue(all(doc["b"][r][c] == 0 for r, c in left_out))
        self.assertIsNone(first_unfed(doc))

    def test_a_cell_sealed_off_by_holes_is_an_error(self):
        # Column 0 has no spawn rows and only holes above row 2 on its own side: nothing reaches it.
        rows = [".#######", ".#######", ".#######", ".#######", ".#######", "........", "#.######", "########"]
        doc = board(rows, ".#######")
        self.assertIsNotNone(first_unfed(doc))
        with self.assertRaises(CatalogueError):
            leave_out_starving_blockers(doc, "board")


if __name__ == "__main__":
    unittest.main()
