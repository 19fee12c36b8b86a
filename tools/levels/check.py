"""Design rules of the catalogue, checked on every build of the level files."""

from levelgen import (BANDS, COLUMNS, GUIDED_LEVELS, HIDDEN_ROWS, ISLANDS, KIND_NAMES,
                      LEVELS_PER_ISLAND, ROWS, TARGET_KINDS, CatalogueError)
from design import check_design

LEVEL_COUNT = LEVELS_PER_ISLAND * len(ISLANDS)
COMBOS = [TARGET_KINDS[n] for n in ("stripes", "tlstripe", "cbstripe", "tltl", "cbtl", "cbcb")]
# Target kinds that count a blocker, and the blocker they need on the board.
BLOCKER_OF_TARGET = {TARGET_KINDS[n]: n for n in ("obj6", "obj7", "obj8", "mark", "stone", "ice", "layer")}
# Specials need room: a colour bomb is a line of five, a combination two specials side by side.
MIN_CELLS = {TARGET_KINDS["cb"]: 42, **{kind: 56 for kind in COMBOS}}
# A kind first shown without being asked for must be asked for soon after.
TEACH_WITHIN = 3


def blocker_counts(doc):
    """How many of each blocker kind the level file holds."""
    counts = {}

    def add(kind):
        counts[kind] = counts.get(kind, 0) + 1

    for r in range(HIDDEN_ROWS):
        for c in range(COLUMNS):
            v = doc["a"][r][c]
            if v in (6, 7, 8):
                add("obj%d" % v)
            elif v == 10:
                add("bomb")
            elif r < ROWS and v == -1:
                add("ice")
            elif r < ROWS and v == -2:
                add("chain")
            elif r < ROWS and v <= -3:
                add("lock")
            elif r < ROWS and 2 <= v <= 5:
                add("layer")
    for r in range(ROWS):
        for c in range(COLUMNS):
            s = doc["b"][r][c]
            if s == 30:
                add("mark")
            elif s > 0:
                add("stone")
    return counts


def visible_cells(doc):
    return sum(1 for r in range(ROWS) for c in range(COLUMNS) if doc["a"][r][c] != 0)


def check_objects(lv, doc, counts):
    a = doc["a"]
    for r in range(HIDDEN_ROWS):
        for c in range(COLUMNS):
            if a[r][c] in (6, 7, 8) and any(a[k][c] == 0 for k in range(r)):
                raise CatalogueError("level %d: the object at row %d column %d cannot reach the "
                                     "bottom row" % (lv.number, r, c))
    every_column_whole = all(a[r][c] != 0 for r in range(HIDDEN_ROWS) for c in range(COLUMNS))
    for kind in (6, 7, 8):
        need = doc["target_2"][kind - 1]
        # A new object drops only into a cell above the board, in any of the 8 columns.
        if need and need > counts.get("obj%d" % kind, 0) and not every_column_whole:
            raise CatalogueError("level %d: %d objects of kind %d asked for, but new ones cannot "
                                 "drop into this board" % (lv.number, need, kind))


def check_level(lv, doc):
    if lv.island != ISLANDS[(lv.number - 1) // LEVELS_PER_ISLAND]:
        raise CatalogueError("level %d: belongs to island %s" % (lv.number, ISLANDS[(lv.number - 1) // 48]))
    if lv.band not in BANDS:
        raise CatalogueError("level %d: unknown band '%s'" % (lv.number, lv.band))
    if lv.number <= GUIDED_LEVELS and lv.shape != "guided%d" % lv.number:
        raise CatalogueError("level %d: keeps its guided board" % lv.number)
    if lv.moves <= 0 or lv.score <= 0:
        raise CatalogueError("level %d: moves and score must be above 0" % lv.number)
    wanted = [k for k in sorted(KIND_NAMES) if doc["target_2"][k - 1]]
    if len(wanted) > 3:
        raise CatalogueError("level %d: more than three targets" % lv.number)
    # The guided boards' numbers are starting colours, not tile codes.
    counts = {} if lv.number <= GUIDED_LEVELS else blocker_counts(doc)
    for kind in wanted:
        need = doc["target_2"][kind - 1]
        blocker = BLOCKER_OF_TARGET.get(kind)
        if blocker and blocker.startswith("obj"):
            if not counts.get(blocker):
                raise CatalogueError("level %d: target %s without an object of its kind"
                                     % (lv.number, KIND_NAMES[kind]))
        elif blocker and counts.get(blocker, 0) < need:
            raise CatalogueError("level %d: target %s:%d but only %d on the board"
                                 % (lv.number, KIND_NAMES[kind], need, counts.get(blocker, 0)))
        if visible_cells(doc) < MIN_CELLS.get(kind, 0):
            raise CatalogueError("level %d: target %s needs a board of at least %d cells"
                                 % (lv.number, KIND_NAMES[kind], MIN_CELLS[kind]))
    if lv.number > GUIDED_LEVELS:
        check_objects(lv, doc, counts)
    return counts, wanted


def check_catalogue(levels, docs, shapes):
    numbers = [lv.number for lv in levels]
    if numbers != list(range(1, LEVEL_COUNT + 1)):
        raise CatalogueError("the table must list levels 1 to %d in order" % LEVEL_COUNT)
    first_seen, first_asked, used = {}, {}, set()
    for lv in levels:
        counts, wanted = check_level(lv, docs[lv.number])
        used.update(wanted)
        for kind in counts:
            first_seen.setdefault(kind, lv.number)
        for kind in wanted:
            first_asked.setdefault(kind, lv.number)
    missing = [KIND_NAMES[k] for k in sorted(KIND_NAMES) if k not in used]
    if missing:
        raise CatalogueError("target kinds never asked for: %s" % ", ".join(missing))
    # Teaching order: a blocker is first met where it is not needed, and asked for soon after.
    for kind, blocker in BLOCKER_OF_TARGET.items():
        seen, asked = first_seen.get(blocker), first_asked.get(kind)
        if seen is None or asked is None:
            continue
        if asked <= seen:
            raise CatalogueError("level %d: %s is asked for where it is first met" % (asked, blocker))
        if asked - seen > TEACH_WITHIN:
            raise CatalogueError("level %d: %s first met on level %d, asked for only on level %d"
                                 % (asked, blocker, seen, asked))
    check_design(levels, docs, shapes)
