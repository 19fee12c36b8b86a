"""The catalogue's design rules: each one refuses a small bad table, and the real table passes."""
import copy
import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "levels"))
import design  # noqa: E402
from levelgen import CatalogueError, Level, catalogue, read_shapes  # noqa: E402

SHAPES = ["s%d" % i for i in range(13)]


def island(bands=None):
    """48 levels of one island that pass every rule: thirteen shapes, arcs of six ending in a
    breather, a peak last; each level told apart by a blocker and a target of its own."""
    bands = bands or (["easy", "medium", "medium", "hard", "hard", "breather"] * 8)[:47] + ["peak"]
    levels = []
    for i, band in enumerate(bands):
        n = 100 + i  # past the first hard level
        lv = Level(n, "peaks", band, SHAPES[i % 13], [("k%d" % i, "x")], [("t%d" % i, 20)],
                   20 if band == "breather" else 30, 1000, i + 1)
        levels.append(lv)
    return levels


class Design(unittest.TestCase):
    def refuses(self, check, levels, message, *args):
        with self.assertRaises(CatalogueError) as caught:
            check(levels, *args)
        self.assertIn(message, str(caught.exception))

    def test_the_shipped_table_passes(self):
        catalogue()  # raises on any rule broken

    def test_the_small_table_passes_every_rule(self):
        levels = island()
        design.check_variety(levels, SHAPES)
        design.check_breathers(levels)
        design.check_bombs(levels)
        design.check_moves(levels)
        design.check_rhythm(levels)

    def test_variety(self):
        levels = island()
        levels[7].shape, levels[7].blockers, levels[7].targets = levels[3].shape, levels[3].blockers, levels[3].targets
        self.refuses(design.check_variety, levels, "levels 103 and 107 share shape, blockers and target kinds", SHAPES)
        self.refuses(design.check_variety, island(), "shapes never used: spare", SHAPES + ["spare"])
        few = island()
        for lv in few:
            lv.shape = SHAPES[lv.line % 9]
        self.refuses(design.check_variety, few, "island cove uses 9 board shapes, fewer than 10", SHAPES[:9])
        full = island()
        for lv in full[:17]:
            lv.shape = "full"
        self.refuses(design.check_variety, full, "17 of its 48 levels are the plain full board", SHAPES + ["full"])

    def test_breathers_are_short_and_differ(self):
        long = island()
        long[5].moves = 26
        self.refuses(design.check_breathers, long, "level 105: a breather gives 26 moves, more than 25")
        same = island()
        same[11].shape = same[5].shape
        self.refuses(design.check_breathers, same, "level 111: breather with the shape of breather 105")
        same = island()
        same[11].targets = same[5].targets
        self.refuses(design.check_breathers, same, "level 111: breather with the target kinds of breather 105")

    def test_bombs_get_moves_enough_to_go_off(self):
        levels = island()
        levels[2].blockers.append(("bomb", "2"))
        levels[2].moves = 19
        self.refuses(design.check_bombs, levels, "level 102: bombs with 19 moves, fewer than 20")

    def test_moves(self):
        few = island()
        few[1].moves = 9
        self.refuses(design.check_moves, few, "level 101: 9 moves, outside 10 to 50")
        long = island()
        for lv in long:
            lv.moves = 40
        self.refuses(design.check_moves, long, "the median of the moves is 40, outside 20 to 35")

    def test_rhythm(self):
        early = island()
        for lv in early:
            lv.number -= 90  # levels 10 to 57: the hard levels 13 and 14 come too soon
        self.refuses(design.check_rhythm, early, "level 13: a hard level before level 15")
        long = island(["easy", "medium", "medium", "medium", "hard", "hard", "hard", "breather"] +
                      (["easy", "medium", "medium", "hard", "hard", "breather"] * 7)[:39] + ["peak"])
        self.refuses(design.check_rhythm, long, "level 107: ends an arc of 8 levels, outside 4 to 7")
        falling = island()
        falling[2].band = "easy"
        self.refuses(design.check_rhythm, falling, "level 102: easy after medium within an arc")
        no_peak = island()
        no_peak[-1].band = "hard"
        self.refuses(design.check_rhythm, no_peak, "level 147: the last level of an island is a peak")

    def test_teaching(self):
        levels, _ = catalogue()
        first = {}
        for lv in levels:
            for kind, _ in lv.targets:
                first.setdefault(kind, lv)
        taught = first["stripes"]
        cases = [("band", "medium", "target stripes is first asked for in a medium level, not an easy one"),
                 ("tip", None, "target stripes is first asked for here without an opening and a tip"),
                 ("opening", [[0] * 8 for _ in range(8)], "holds no such pair side by side")]
        for attribute, value, message in cases:
            with self.subTest(attribute):
                broken = copy.deepcopy(levels)
                setattr(broken[taught.number - 1], attribute, value)
                self.refuses(design.check_teaching, broken, "level %d: " % taught.number if attribute != "opening"
                             else message)
                self.refuses(design.check_teaching, broken, message)
        # The collect marker is taught too: asked first in a hard level, it is refused.
        broken = copy.deepcopy(levels)
        broken[first["mark"].number - 1].band = "hard"
        self.refuses(design.check_teaching, broken, "target mark is first asked for in a hard level")


if __name__ == "__main__":
    unittest.main()
