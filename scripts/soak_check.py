#!/usr/bin/env python3
"""Checks the settled boards a `sim --trace` run wrote for one level.

usage: soak_check.py LEVEL_FILE TRACE_FILE
Prints one line per broken rule (with the seed that reproduces it) and exits 1 if there is any.
"""
import json
import sys

COLOURS = range(1, 6)
BOMB = 12
OBJECTS = range(6, 9)


def in_line(cells, r, c, t):
    """Whether a candy of colour t standing at (r, c) would be in a line of three or more."""
    if t not in COLOURS:
        return False
    for dr, dc in ((0, 1), (1, 0)):
        run = 1
        for sign in (1, -1):
            rr, cc = r + sign * dr, c + sign * dc
            while 0 <= rr < 8 and 0 <= cc < 8 and cells[rr][cc]["type"] == t:
                run += 1
                rr, cc = rr + sign * dr, cc + sign * dc
        if run >= 3:
            return True
    return False


def movable(cell):
    return cell["type"] not in (-1, 0) and cell["stone"] <= 0 and cell["tile"] >= 0


def has_move(cells):
    """Whether any swap the game takes does something: a line, two specials, a colour bomb."""
    for r in range(8):
        for c in range(8):
            for nr, nc in ((r + 1, c), (r, c + 1)):
                if nr > 7 or nc > 7:
                    continue
                a, b = cells[r][c], cells[nr][nc]
                if not (movable(a) and movable(b)):
                    continue
                bomb = BOMB in (a["type"], b["type"])
                if bomb and (a["type"] in OBJECTS or b["type"] in OBJECTS):
                    continue
                if bomb or (a["special"] and b["special"]):
                    return True
                a["type"], b["type"] = b["type"], a["type"]
                line = in_line(cells, r, c, a["type"]) or in_line(cells, nr, nc, b["type"])
                a["type"], b["type"] = b["type"], a["type"]
                if line:
                    return True
    return False


def faults(level, boards):
    holes = {(r, c) for r in range(8) for c in range(8) if level["a"][r][c] == 0}
    start_moves = level.get("move")
    previous = {}
    for board in boards:
        seed = board["seed"]
        cells = board["cells"]
        where = f"seed {seed}, moves {board['moves']}"
        if {(r, c) for r in range(8) for c in range(8) if cells[r][c]["tile"] == 0} != holes:
            yield f"{where}: the holes of the board changed"
        if board["input"] and board["state"] == "playing":
            for r in range(8):
                for c in range(8):
                    if (r, c) not in holes and cells[r][c]["type"] == -1:
                        yield f"{where}: empty cell ({r}, {c}) while input is on"
            for r in range(8):
                for c in range(8):
                    t = cells[r][c]["type"]
                    if t not in COLOURS:
                        continue
                    if c <= 5 and cells[r][c + 1]["type"] == t and cells[r][c + 2]["type"] == t:
                        yield f"{where}: a row of three at ({r}, {c}) while input is on"
                    if r <= 5 and cells[r + 1][c]["type"] == t and cells[r + 2][c]["type"] == t:
                        yield f"{where}: a column of three at ({r}, {c}) while input is on"
        # A bomb at zero loses with the move it came from still to be taken: -1.
        lowest = -1 if board["state"] == "lost" else 0
        if board["moves"] < lowest or (start_moves is not None and board["moves"] > start_moves):
            yield f"{where}: moves outside 0 to {start_moves}"
        before = previous.get(seed)
        if before:
            if board["moves"] > before["moves"]:
                yield f"{where}: moves rose from {before['moves']}"
            if board["score"] < before["score"]:
                yield f"{where}: score fell from {before['score']} to {board['score']}"
            if before["state"] != "playing" and board["state"] != before["state"]:
                yield f"{where}: a game that was {before['state']} became {board['state']}"
        if board["state"] == "won":
            if board["score"] < level.get("target", 0):
                yield f"{where}: won with score {board['score']} below the target {level.get('target')}"
            if any(t["left"] > 0 for t in board["targets"]):
                yield f"{where}: won with targets left"
        # A patient player's pause: the board before it is the previous one of the seed.
        if before and "paused" in board and has_move(before["cells"]):
            if board["shuffled"] > 0:
                yield f"{where}: shuffled during a {board['paused']} s pause on a board with a move"
            if board["state"] == "lost" and board["moves"] > 0:
                yield f"{where}: lost during a {board['paused']} s pause on a board with a move"
        previous[seed] = board


def main():
    level = json.load(open(sys.argv[1]))
    boards = [json.loads(line) for line in open(sys.argv[2]) if line.strip()]
    found = list(faults(level, boards))
    for line in found[:20]:
        print(f"level {sys.argv[1]}: {line}")
    print(f"boards {len(boards)}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
