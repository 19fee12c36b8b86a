"""Exact starting boards of the gallery: a board without lines, with a few cells set so that one
swap makes the line a moment needs. Writes boards/NAME.json (16 rows of 8 colours, row 0 the
bottom row) and refuses a board that already holds a line."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def plain():
    # Colours step by 2 along a row and by 1 up a column: no two neighbours match.
    return [[(r + 2 * c) % 5 + 1 for c in range(8)] for r in range(16)]


def has_line(b):
    for r in range(16):
        for c in range(8):
            if c <= 5 and b[r][c] == b[r][c + 1] == b[r][c + 2]:
                return True
            if r <= 13 and b[r][c] == b[r + 1][c] == b[r + 2][c]:
                return True
    return False


# name: cells (row, col, colour) over the plain board; the scripts say which swap completes them.
BOARDS = {
    # No line and no cells set: specials are placed on it by the scripts.
    'plain': [],
    # swap 1 2 down: row 0 columns 0-2 in colour 5
    'three': [(0, 0, 5), (0, 1, 5), (1, 2, 5), (0, 2, 2)],
    # swap 1 2 down: row 0 columns 0-3
    'four': [(0, 0, 5), (0, 1, 5), (0, 3, 5), (1, 2, 5), (0, 2, 2)],
    # swap 1 2 down: row 0 columns 0-4
    'five': [(0, 0, 5), (0, 1, 5), (1, 2, 5), (0, 3, 5), (0, 4, 5), (0, 2, 2)],
    # swap 0 4 left: row 0 columns 1-3 and column 3 rows 0-2 (an L)
    'tl': [(0, 1, 4), (0, 2, 4), (0, 3, 1), (0, 4, 4), (1, 3, 4), (2, 3, 4)],
}


def no_moves():
    # Odd rows shifted by two colours: no line, and no swap makes one.
    return [[(c + 2 * (r % 2)) % 5 + 1 for c in range(8)] for r in range(16)]


def has_move(b):
    for r in range(8):
        for c in range(8):
            for r2, c2 in ((r, c + 1), (r + 1, c)):
                if r2 > 7 or c2 > 7:
                    continue
                t = [row[:] for row in b]
                t[r][c], t[r2][c2] = t[r2][c2], t[r][c]
                if has_line(t):
                    return True
    return False


def main():
    os.makedirs(os.path.join(HERE, 'boards'), exist_ok=True)
    boards = {}
    for name, cells in BOARDS.items():
        b = plain()
        for r, c, colour in cells:
            b[r][c] = colour
        boards[name] = b
    boards['no-moves'] = no_moves()
    if has_move(boards['no-moves']):
        raise SystemExit('board no-moves has a move')
    for name, b in boards.items():
        if has_line(b):
            raise SystemExit('board %s already holds a line' % name)
        with open(os.path.join(HERE, 'boards', name + '.json'), 'w') as f:
            f.write('[\n' + ',\n'.join('  ' + json.dumps(row) for row in b) + '\n]\n')


if __name__ == '__main__':
    main()
