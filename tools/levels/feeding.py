"""Keeps every visible cell of a level refilled: a lock or stone that would leave a cell empty is
left out of its pattern. Whether a cell is refilled is the game's own check (levelcheck): straight
falls from the spawn rows, the diagonal slides beside locked cells and stones, the drops through
gaps, with the locks and stones in place, any one of them broken and all of them broken."""

from levelgen import ROWS, COLUMNS, CatalogueError
from levelcheck import first_unfed


def blocked_cells(doc):
    """The visible cells under a lock or a stone."""
    a, b = doc["a"], doc["b"]
    return [(r, c) for r in range(ROWS) for c in range(COLUMNS)
            if a[r][c] != 0 and (a[r][c] < 0 or 0 < b[r][c] < 30)]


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
        blocker = nearest_blocker(doc, unfed)
        if blocker is None:
            raise CatalogueError("%s: the cell at row %d column %d is never refilled" % (where, *unfed))
        r, c = blocker
        if a[r][c] < 0:
            a[r][c] = 1
        else:
            b[r][c] = 0
        left_out.append(blocker)
