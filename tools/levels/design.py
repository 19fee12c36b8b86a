"""The catalogue's design rules across levels: variety, breathers, bombs, teaching, moves and
the rhythm of each island. Each rule raises CatalogueError naming the level that breaks it."""

from statistics import median

from levelgen import GUIDED_LEVELS, ISLANDS, LEVELS_PER_ISLAND, ROWS, COLUMNS, TARGET_KINDS, CatalogueError

MIN_MOVES, MAX_MOVES = 10, 50
MEDIAN_MOVES = (20, 35)
BREATHER_MOVES = 25
BOMB_MOVES = 20  # a bomb's countdown is drawn from 10 to 20: fewer moves and it cannot matter
MIN_SHAPES_PER_ISLAND = 10
FIRST_HARD_LEVEL = 15
ARC_LENGTH = (4, 7)
RANK = {"easy": 0, "medium": 1, "hard": 2, "peak": 3}
COLOURS = {TARGET_KINDS["c%d" % n] for n in range(1, 6)}
# The specials a pair target is built from: 's' a stripe of either way, 'w' wrapped, 'B' a bomb.
PAIRS = {"stripes": "ss", "tlstripe": "ws", "cbstripe": "Bs", "tltl": "ww", "cbtl": "Bw", "cbcb": "BB"}


def blocker_kinds(lv):
    return tuple(sorted({kind for kind, _ in lv.blockers}))


def target_kinds(lv):
    return tuple(sorted(kind for kind, _ in lv.targets))


def islands(levels):
    for i in range(len(levels) // LEVELS_PER_ISLAND):
        yield ISLANDS[i], levels[i * LEVELS_PER_ISLAND:(i + 1) * LEVELS_PER_ISLAND]


def check_variety(levels, shapes):
    seen = {}
    for lv in levels:
        key = (lv.shape, blocker_kinds(lv), target_kinds(lv))
        if key in seen:
            raise CatalogueError("levels %d and %d share shape, blockers and target kinds" % (seen[key], lv.number))
        seen[key] = lv.number
    unused = sorted(set(shapes) - {lv.shape for lv in levels})
    if unused:
        raise CatalogueError("shapes never used: %s" % ", ".join(unused))
    for name, island in islands(levels):
        used = {lv.shape for lv in island}
        if len(used) < MIN_SHAPES_PER_ISLAND:
            raise CatalogueError("island %s uses %d board shapes, fewer than %d" % (name, len(used), MIN_SHAPES_PER_ISLAND))
        full = sum(lv.shape == "full" for lv in island)
        if 3 * full > len(island):
            raise CatalogueError("island %s: %d of its %d levels are the plain full board, more than a third"
                                 % (name, full, len(island)))


def check_breathers(levels):
    for name, island in islands(levels):
        shapes, targets = {}, {}
        for lv in island:
            if lv.band != "breather":
                continue
            if lv.moves > BREATHER_MOVES:
                raise CatalogueError("level %d: a breather gives %d moves, more than %d" % (lv.number, lv.moves, BREATHER_MOVES))
            for seen, key, what in ((shapes, lv.shape, "shape"), (targets, target_kinds(lv), "target kinds")):
                if key in seen:
                    raise CatalogueError("level %d: breather with the %s of breather %d" % (lv.number, what, seen[key]))
                seen[key] = lv.number


def check_bombs(levels):
    for lv in levels:
        if any(kind == "bomb" for kind, _ in lv.blockers) and lv.moves < BOMB_MOVES:
            raise CatalogueError("level %d: bombs with %d moves, fewer than %d: they could never go off"
                                 % (lv.number, lv.moves, BOMB_MOVES))


def adjacent_pair(opening, pair):
    """Whether the opening holds the two specials of `pair` side by side."""
    def kind(code):
        return "B" if code == 40 else "s" if 10 <= code < 30 else "w" if 30 <= code < 40 else "-"

    for r in range(ROWS):
        for c in range(COLUMNS):
            for r2, c2 in ((r, c + 1), (r + 1, c)):
                if r2 < ROWS and c2 < COLUMNS and sorted(kind(opening[r][c]) + kind(opening[r2][c2])) == sorted(pair):
                    return True
    return False


def check_teaching(levels):
    """Every target kind is first asked for in an easy level that teaches it: a guided level, or
    an opening that holds it close and a tip card. Colours are the first lesson, on level 1."""
    first = {}
    for lv in levels:
        for kind, _ in lv.targets:
            first.setdefault(kind, lv)
    for kind, lv in sorted(first.items(), key=lambda item: item[1].number):
        if TARGET_KINDS[kind] in COLOURS:
            continue
        if lv.band != "easy":
            raise CatalogueError("level %d: target %s is first asked for in a %s level, not an easy one"
                                 % (lv.number, kind, lv.band))
        if lv.number <= GUIDED_LEVELS:
            continue
        if not (lv.opening and lv.tip):
            raise CatalogueError("level %d: target %s is first asked for here without an opening and a tip"
                                 % (lv.number, kind))
        if kind in PAIRS and not adjacent_pair(lv.opening, PAIRS[kind]):
            raise CatalogueError("level %d: the opening that teaches %s holds no such pair side by side" % (lv.number, kind))


def check_moves(levels):
    for lv in levels:
        if not MIN_MOVES <= lv.moves <= MAX_MOVES:
            raise CatalogueError("level %d: %d moves, outside %d to %d" % (lv.number, lv.moves, MIN_MOVES, MAX_MOVES))
    middle = median(lv.moves for lv in levels)
    if not MEDIAN_MOVES[0] <= middle <= MEDIAN_MOVES[1]:
        raise CatalogueError("the median of the moves is %g, outside %d to %d" % (middle, *MEDIAN_MOVES))


def check_rhythm(levels):
    """Arcs of 4 to 7 levels, each ended by a breather (the last by the island's peak), climbing
    within; no hard level before level 15."""
    for lv in levels:
        if lv.band in ("hard", "peak") and lv.number < FIRST_HARD_LEVEL:
            raise CatalogueError("level %d: a %s level before level %d" % (lv.number, lv.band, FIRST_HARD_LEVEL))
    for name, island in islands(levels):
        if island[-1].band != "peak":
            raise CatalogueError("level %d: the last level of an island is a peak" % island[-1].number)
        arc = []
        for lv in island:
            arc.append(lv)
            if lv.band == "peak" and lv is not island[-1]:
                raise CatalogueError("level %d: a peak inside island %s" % (lv.number, name))
            if lv.band not in ("breather", "peak"):
                continue
            if not ARC_LENGTH[0] <= len(arc) <= ARC_LENGTH[1]:
                raise CatalogueError("level %d: ends an arc of %d levels, outside %d to %d"
                                     % (lv.number, len(arc), *ARC_LENGTH))
            climb = [x for x in arc if x.band != "breather"]
            for a, b in zip(climb, climb[1:]):
                if RANK[b.band] < RANK[a.band]:
                    raise CatalogueError("level %d: %s after %s within an arc" % (b.number, b.band, a.band))
            arc = []


def check_design(levels, docs, shapes):
    check_variety(levels, shapes)
    check_breathers(levels)
    check_bombs(levels)
    check_teaching(levels)
    check_moves(levels)
    check_rhythm(levels)
