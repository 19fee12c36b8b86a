"""Design rules of the catalogue, checked on every build of the level files."""

from levelgen import (BANDS, COLUMNS, GUIDED_LEVELS, HIDDEN_ROWS, ISLANDS, KIND_NAMES,
                      LEVELS_PER_ISLAND, ROWS, TARGET_KINDS, CatalogueError)
from design import check_design
from levelcheck import check_doc

LEVEL_COUNT = LEVELS_PER_ISLAND * len(ISLANDS)
# Target kinds that count a blocker, and the blocker they need on the board.
BLOCKER_OF_TARGET = {TARGET_KINDS[n]: n for n in ("obj6", "obj7", "obj8", "mark", "stone", "ice", "layer")}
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


def check_level(lv, doc):
    if lv.island != ISLANDS[(lv.number - 1) // LEVELS_PER_ISLAND]:
        raise CatalogueError("level %d: belongs to island %s" % (lv.number, ISLANDS[(lv.number - 1) // 48]))
    if lv.band not in BANDS:
        raise CatalogueError("level %d: unknown band '%s'" % (lv.number, lv.band))
    if lv.number <= GUIDED_LEVELS and lv.shape != "guided%d" % lv.number:
        raise CatalogueError("level %d: keeps its guided board" % lv.number)
    if lv.moves <= 0 or lv.score <= 0:
        raise CatalogueError("level %d: moves and score must be above 0" % lv.number)
    # What the game refuses or cannot play (refill, targets the board cannot produce, bombs with
    # too few moves) is the game's own check of the file.
    result = check_doc(doc, lv.number)
    if result["warnings"]:
        raise CatalogueError("level %d: %s" % (lv.number, result["warnings"][0]["text"]))
    wanted = [k for k in sorted(KIND_NAMES) if doc["target_2"][k - 1]]
    # The guided boards' numbers are starting colours, not tile codes.
    counts = {} if lv.number <= GUIDED_LEVELS else blocker_counts(doc)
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
