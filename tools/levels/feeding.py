"""Whether every visible cell of a level is refilled under the game's fall rules: straight falls
from the spawn rows, the diagonal slides beside locked cells and stones, and the drops through
gaps. Locks and stones break during a game, so a cell must stay fed with them in place, with
any one of them broken (its cell then needs feeders that may still be locked) and with all of
them broken."""

from levelgen import COLUMNS, HIDDEN_ROWS, ROWS, CatalogueError


def fall(t, tile):
    """One gravity pass of the game's rules until nothing moves; True when something moved."""
    def valid(r, c, side):
        rt, rv = t[r][c + side], tile[r][c + side]
        if rt in (0, -2) or rv <= 0:
            return True
        if rt != -1:
            return False
        return any(t[k][c] == -2 for k in range(r + 1, ROWS))

    def hole_beside(r, c):
        return (c > 0 and t[r][c - 1] == 0) or (c < COLUMNS - 1 and t[r][c + 1] == 0)

    any_move = False
    while True:
        moved = False
        candidates = [(r, c) for r in range(1, HIDDEN_ROWS) for c in range(COLUMNS)
                      if t[r][c] > 0 and tile[r][c] > 0]
        for r, c in candidates:
            if t[r][c] <= 0:
                continue
            to = None
            if t[r - 1][c] == -1:
                to = (r - 1, c)
            elif c < COLUMNS - 1 and r < HIDDEN_ROWS - 1 and t[r - 1][c + 1] == -1 and valid(r, c, 1):
                to = (r - 1, c + 1)
            elif c > 0 and r < HIDDEN_ROWS - 1 and t[r - 1][c - 1] == -1 and valid(r, c, -1):
                to = (r - 1, c - 1)
            elif t[r - 1][c] == 0 and hole_beside(r - 1, c):
                for f in range(r - 2, -1, -1):
                    if t[f][c] == -1 and t[f + 1][c] == 0 and hole_beside(f + 1, c):
                        to = (f, c)
                        break
            if to:
                t[to[0]][to[1]], t[r][c] = t[r][c], -1
                moved = any_move = True
        if not moved:
            return any_move


def unfed_cells(doc, emptied, broken=frozenset()):
    """Cells of `emptied` that stay empty after refills and falls. Stones and locks stay where
    they are, but those of `broken` are gone: the cell is plain (a broken stone leaves it empty)."""
    a, b = doc["a"], doc["b"]
    tile = [[0 if a[r][c] == 0 else (a[r][c] if a[r][c] < 0 and (r, c) not in broken else 1)
             for c in range(COLUMNS)] for r in range(HIDDEN_ROWS)]
    t = [[0 if a[r][c] == 0 else 1 for c in range(COLUMNS)] for r in range(HIDDEN_ROWS)]
    for r in range(ROWS):
        for c in range(COLUMNS):
            if a[r][c] != 0 and 0 < b[r][c] < 30:
                t[r][c] = -1 if (r, c) in broken else -2
    for r, c in emptied:
        if t[r][c] == 1 and tile[r][c] > 0:
            t[r][c] = -1
    for _ in range(40):
        for r in range(ROWS, HIDDEN_ROWS):
            for c in range(COLUMNS):
                if tile[r][c] != 0 and t[r][c] == -1:
                    t[r][c] = 1
        if not fall(t, tile):
            break
    return [(r, c) for r in range(ROWS) for c in range(COLUMNS) if t[r][c] == -1]


def blocked_cells(doc):
    """The visible cells under a lock or a stone."""
    a, b = doc["a"], doc["b"]
    return [(r, c) for r in range(ROWS) for c in range(COLUMNS)
            if a[r][c] != 0 and (a[r][c] < 0 or 0 < b[r][c] < 30)]


def first_unfed(doc):
    """(cell, the blockers broken) of the first cell found never refilled, or None."""
    a, b = doc["a"], doc["b"]
    cells = [(r, c) for r in range(ROWS) for c in range(COLUMNS) if a[r][c] != 0]
    columns = [[(r, c) for (r, c) in cells if c == column] for column in range(COLUMNS)]
    blocked = blocked_cells(doc)

    def open_above(r, c):
        # Plain cells all the way up: the column's own candies fall straight in.
        return all(a[k][c] > 0 and (k >= ROWS or b[k][c] in (0, 30)) for k in range(r + 1, HIDDEN_ROWS))

    states = [(frozenset(), [cells] + [[cell] for cell in cells if not open_above(*cell)] + columns)]
    states += [(frozenset([cell]), [[cell], columns[cell[1]]]) for cell in blocked]
    if blocked:
        states.append((frozenset(blocked), [cells] + columns))
    for broken, trials in states:
        for emptied in trials:
            left = unfed_cells(doc, emptied, broken)
            if left:
                return left[0], broken
    return None


def nearest_blocker(doc, cell):
    """The lock or stone nearest above `cell` among the cells that feed it, searched upwards
    through its feeders (above, diagonally above, the next cell over a gap)."""
    a = doc["a"]
    blocked = set(blocked_cells(doc))
    frontier, seen = [cell], {cell}
    while frontier:
        step = []
        for r, c in frontier:
            over_gap = [(k, c) for k in range(r + 1, ROWS) if a[k][c] != 0][:1]
            for f in [(r + 1, c), (r + 1, c - 1), (r + 1, c + 1)] + over_gap:
                if f in blocked:
                    return f
                fr, fc = f
                if fr < ROWS and 0 <= fc < COLUMNS and a[fr][fc] != 0 and f not in seen:
                    seen.add(f)
                    step.append(f)
        frontier = step
    return None


def leave_out_starving_blockers(doc, where):
    """Takes out, one at a time, the locks and stones that keep a cell from being refilled; the
    cells taken out, in order. Raises CatalogueError when a cell stays unfed without them."""
    a, b = doc["a"], doc["b"]
    left_out = []
    while True:
        unfed = first_unfed(doc)
        if not unfed:
            return left_out
        blocker = nearest_blocker(doc, unfed[0])
        if blocker is None:
            raise CatalogueError("%s: the cell at row %d column %d is never refilled" % (where, *unfed[0]))
        r, c = blocker
        if a[r][c] < 0:
            a[r][c] = 1
        else:
            b[r][c] = 0
        left_out.append(blocker)
