"""The calibration's choices on a simulator stand-in whose win rate is a known function of the
moves and the target counts."""
import importlib.machinery
import importlib.util
import os
import sys
import unittest

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.join(HERE, "..", "..", "tools", "levels")
sys.path.insert(0, TOOLS)
loader = importlib.machinery.SourceFileLoader("calibrate", os.path.join(TOOLS, "calibrate"))
spec = importlib.util.spec_from_loader("calibrate", loader)
calibrate = importlib.util.module_from_spec(spec)
loader.exec_module(calibrate)
from levelgen import Level, read_shapes  # noqa: E402

GAMES = 400


class FakeSim:
    """Games won by the moves they used: `rate(moves, count)` of them within `moves`."""

    def __init__(self, rate):
        self.rate, self.runs = rate, []

    def play(self, number, doc, bot, games, seed):
        count = next(v for v in doc["target_2"] if v)
        most = doc["move"]
        self.runs.append((bot, most, count, seed))
        won = [round(games * self.rate(m, count)) for m in range(most + 1)]
        by_moves = [won[0]] + [max(0, b - a) for a, b in zip(won, won[1:])]
        return {"games": games, "wins_by_moves_used": by_moves, "soft_locks": [], "errors": []}


def level(band, count=30, tunable=True, number=50):
    return Level(number, "hills", band, "full", [], [("c1", count)], 20, 1000, 1, ["c1"] if tunable else [])


def calibration(rate):
    shapes, patterns = read_shapes()
    sim = FakeSim(rate)
    return calibrate.Calibration(sim, shapes, patterns, "player", GAMES), sim


class Calibrate(unittest.TestCase):
    def test_a_rate_that_stops_rising_gets_the_fewest_moves_inside_the_band(self):
        # Rises by 4 points a move, then stays at 70 % from 22 moves on.
        cal, sim = calibration(lambda m, c: min(0.70, max(0.0, (m - 5) * 0.04)))
        lv = level("medium")
        moves, _, note = cal.level(lv)
        low, _ = calibrate.inner("medium", GAMES)
        self.assertEqual(note, "")
        self.assertEqual(moves, 5 + -(-low // 0.04))  # the first move count at or above the inner edge
        self.assertTrue(all(run[3] == calibrate.CALIBRATION_SEED for run in sim.runs))

    def test_counts_grow_when_even_ten_moves_win_too_often_and_shrink_when_fifty_are_too_few(self):
        # Each candy asked takes a tenth of a move on average: more asked, more moves needed.
        cal, _ = calibration(lambda m, c: min(1.0, max(0.0, (m - c / 10.0) / 20.0)))
        easy = level("hard", count=10)
        moves, _, _ = cal.level(easy)
        self.assertGreater(easy.targets[0][1], 10)
        self.assertGreaterEqual(moves, calibrate.MIN_MOVES)
        hard = level("hard", count=600, number=51)
        cal.level(hard)
        self.assertLess(hard.targets[0][1], 600)
        self.assertGreaterEqual(hard.targets[0][1], 300)  # never below half of what was asked

    def test_a_level_out_of_reach_is_reported_not_hidden(self):
        cal, _ = calibration(lambda m, c: 0.05)
        lv = level("medium", tunable=False)
        moves, _, note = cal.level(lv)
        self.assertEqual(moves, calibrate.MAX_MOVES)
        self.assertIn("below its band", note)

    def test_a_breather_the_random_bot_wins_gets_more_to_do(self):
        # Both bots win everything with few candies asked; the random bot loses from 40 on.
        def rate(m, c):
            return 1.0 if c < 40 or len(sim.runs) % 2 == 1 else 0.5

        cal, sim = calibration(rate)
        lv = level("breather", count=20)
        cal.level(lv)
        self.assertGreaterEqual(lv.targets[0][1], 40)
        self.assertLessEqual(lv.moves, calibrate.BREATHER_MOVES)


if __name__ == "__main__":
    unittest.main()
