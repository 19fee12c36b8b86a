"""The report's flags: each rule on the measures of a made-up level, and the check that refuses a
report whose line no longer matches the table."""
import importlib.machinery
import importlib.util
import os
import sys
import unittest

sys.dont_write_bytecode = True
TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "levels")
sys.path.insert(0, TOOLS)
loader = importlib.machinery.SourceFileLoader("report", os.path.join(TOOLS, "report"))
spec = importlib.util.spec_from_loader("report", loader)
report = importlib.util.module_from_spec(spec)
loader.exec_module(report)
from levelgen import Level  # noqa: E402


def measured(band, moves, won_at, games=100, random=0.2):
    """The level and its measures when the bot's won games used the moves of `won_at`."""
    lv = Level(60, "hills", band, "full", [], [("c1", 30)], moves, 1000, 1)
    by_moves = [0] * (moves + 6)
    for k in won_at:
        by_moves[k] += 1
    main = {"games": games, "wins_by_moves_used": by_moves, "shuffles": 0, "soft_locks": [], "errors": []}
    other = {"win_rate": random, "soft_locks": [], "errors": []}
    return lv, report.measures(lv, main, other, dict(other))


class Flags(unittest.TestCase):
    def test_the_rules_each_flag_their_level(self):
        cases = [
            # 40 of 100 won, spread over 11 to 20 moves: in band, and half the moves win none.
            ("hard", 20, [11 + i % 10 for i in range(40)], 0.2, []),
            ("hard", 20, [11 + i % 10 for i in range(70)], 0.2, ["out of band"]),
            # Won as often with 10 moves as with 20: the moves do not matter.
            ("medium", 20, [5] * 70, 0.2, ["moves do not matter"]),
            # An easy level won within 4 moves out of 20.
            ("easy", 20, [4] * 95, 0.2, ["more than twice the moves used"]),
            ("breather", 20, [12] * 95, 0.9, ["random bot wins it"]),
        ]
        for band, moves, won_at, random, expected in cases:
            with self.subTest(band=band, wins=len(won_at)):
                lv, m = measured(band, moves, won_at, random=random)
                self.assertEqual(report.flags(lv, m), expected)

    def test_the_rates_around_the_moves_come_from_the_same_games(self):
        lv, m = measured("hard", 20, [10] * 10 + [16] * 20 + [22] * 30)
        self.assertAlmostEqual(m["win"], 0.30)
        self.assertAlmostEqual(m["minus5"], 0.10)
        self.assertAlmostEqual(m["plus5"], 0.60)
        self.assertAlmostEqual(m["half"], 0.10)
        self.assertAlmostEqual(m["left"], (10 * 10 + 20 * 4) / 30)


if __name__ == "__main__":
    unittest.main()
