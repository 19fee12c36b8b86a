"""Fixture levels of the gallery: plain 8 x 8 boards with the blockers, objects, bombs and targets
a moment needs. Writes levels/NAME.json in the game's level format ("a" 16 x 8 tile codes, row 0
the bottom row; "b" 8 x 8 stones; "target_2" the 22 target counts)."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# Tile codes and stone codes the fixtures use.
ICE, CHAIN, LOCK, LAYERS_2, OBJECT, BOMB = -1, -2, -3, 3, 6, 10
# Target kinds the fixtures use beside colours and objects.
LAYERED_TILE_TARGET = 16


def level(target, moves, tiles=(), stones=(), targets=()):
    """tiles: (row, col, code) over plain cells; stones: (row, col, hits); targets: (kind, count)."""
    a = [[1] * 8 for _ in range(16)]
    for r, c, code in tiles:
        a[r][c] = code
    b = [[0] * 8 for _ in range(8)]
    for r, c, hits in stones:
        b[r][c] = hits
    counts = [0] * 22
    for kind, count in targets:
        counts[kind - 1] = count
    return {'target': target, 'move': moves, 'gap': 0, 'a': a, 'target_2': counts, 'b': b}


LEVELS = {
    # Room for any number of moves and a score no picture reaches.
    'open': level(5000, 20),
    # One line of three wins with a move to spare: banner, bonus, praise, win panel.
    'win': level(50, 2),
    # The only move cannot reach the score: whoops and the fail panel.
    'fail': level(5000, 1),
    # Row 0 holds one of each blocker; the stone above column 4 is chipped by hits below it.
    'blockers': level(5000, 20, tiles=[(0, 0, ICE), (0, 1, CHAIN), (0, 2, LOCK), (0, 3, LAYERS_2)],
                      stones=[(1, 4, 2)]),
    # A bomb out of the way of the moves that count it down.
    'bomb': level(5000, 30, tiles=[(3, 0, BOMB)]),
    # An object over column 1, which a column eliminator clears under it; two to collect.
    'collect': level(5000, 20, tiles=[(2, 1, OBJECT)], targets=[(OBJECT, 2)]),
    # Colour 5 candies to collect: their icons fly to the counter.
    'colour-target': level(5000, 20, targets=[(5, 20)]),
    # The six combination targets, three to a level, on the head-up display's tray.
    'pairs-1': level(5000, 20, targets=[(17, 2), (18, 2), (19, 1)]),
    'pairs-2': level(5000, 20, targets=[(20, 2), (21, 1), (22, 1)]),
    # Layered tiles of one to four layers side by side (codes 2 to 5), twice, with their target.
    'layers': level(5000, 20, tiles=[(r, c, 2 + c % 4) for r in (0, 1) for c in range(8)],
                    targets=[(LAYERED_TILE_TARGET, 16)]),
}


def main():
    os.makedirs(os.path.join(HERE, 'levels'), exist_ok=True)
    for name, data in LEVELS.items():
        with open(os.path.join(HERE, 'levels', name + '.json'), 'w') as f:
            f.write(json.dumps(data, indent=1) + '\n')


if __name__ == '__main__':
    main()
