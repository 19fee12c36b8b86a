"""The level catalogue: reads the table (levels.txt) and the shapes (shapes.txt) and builds the
level files res/Level/N.json from them. Standard library only."""

import json
import os
import re

import gamecodes

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
TABLE = os.path.join(HERE, "levels.txt")
SHAPES = os.path.join(HERE, "shapes.txt")
WORDS = os.path.join(HERE, "words.txt")
LEVEL_DIR = os.path.join(ROOT, "res", "Level")

ROWS, HIDDEN_ROWS, COLUMNS = 8, 16, 8
LEVELS_PER_ISLAND = 48
ISLANDS = ["cove", "hills", "peaks", "fjord"]
BANDS = ["easy", "breather", "medium", "hard", "peak"]
GUIDED_LEVELS = 4

# The names the table uses for the game's target kinds (TargetKind in Classes/GameConstants.h).
TARGET_NAMES = {
    "c1": "Colour1", "c2": "Colour2", "c3": "Colour3", "c4": "Colour4", "c5": "Colour5",
    "obj6": "Object6", "obj7": "Object7", "obj8": "Object8",
    "row": "RowEliminator", "col": "ColumnEliminator", "tl": "TLBlast", "cb": "ColourBomb",
    "mark": "CollectMarker", "stone": "StoneBroken", "ice": "IceBroken", "layer": "LayerWornDown",
    "stripes": "StripePair", "tlstripe": "TLAndStripe", "cbstripe": "BombAndStripe", "tltl": "TLPair",
    "cbtl": "BombAndTL", "cbcb": "BombPair",
}
TARGET_KINDS = {short: gamecodes.TARGET_KINDS[name] for short, name in TARGET_NAMES.items()}
KIND_NAMES = {v: k for k, v in TARGET_KINDS.items()}

# The codes that have frames (see tools/README.md): locks ice-1 to ice-6, layers ice_2 to ice_5,
# stones stone_1 to stone_9.
LOCKS = {"ice": -1, "chain": -2, "lock3": -3, "lock4": -4, "lock5": -5, "lock6": -6}
LAYERS = {"layer2": 2, "layer3": 3, "layer4": 4, "layer5": 5}
STONES = {"stone%d" % n: n for n in range(1, 10)}
OBJECTS = {"obj6": 6, "obj7": 7, "obj8": 8}
BOMB, COLLECT_MARKER = 10, 30


class CatalogueError(Exception):
    pass


class Level:
    """One line of the table."""

    def __init__(self, number, island, band, shape, blockers, targets, moves, score, line, tunable=()):
        self.number, self.island, self.band, self.shape = number, island, band, shape
        self.blockers, self.targets = blockers, targets
        self.moves, self.score, self.line = moves, score, line
        # The target kinds whose counts the calibration may change (marked '~' in the table).
        self.tunable = set(tunable)
        # The level's words and opening (words.txt), when it has them.
        self.name = self.tip = self.opening = None

    def target_text(self):
        """The targets column as the table writes it."""
        if not self.targets:
            return "-"
        return ",".join("%s:%d%s" % (k, v, "~" if k in self.tunable else "") for k, v in self.targets)


def read_shapes(path=SHAPES):
    shapes, patterns = {}, {}
    with open(path) as f:
        lines = f.read().splitlines()
    i = 0
    while i < len(lines):
        words = lines[i].split()
        i += 1
        if not words or words[0].startswith("#"):
            continue
        if words[0] not in ("shape", "pattern") or len(words) != 2:
            raise CatalogueError("%s:%d: expected 'shape NAME' or 'pattern NAME'" % (path, i))
        kind, name = words
        art = lines[i:i + ROWS]
        if len(art) != ROWS or any(len(r) != COLUMNS for r in art):
            raise CatalogueError("%s:%d: %s %s needs 8 rows of 8 characters" % (path, i, kind, name))
        i += ROWS
        rows = list(reversed(art))  # row 0 is the bottom row
        if kind == "pattern":
            if any(ch not in "x." for r in rows for ch in r):
                raise CatalogueError("%s: pattern %s may hold only 'x' and '.'" % (path, name))
            patterns[name] = {(r, c) for r in range(ROWS) for c in range(COLUMNS) if rows[r][c] == "x"}
            continue
        if any(ch not in "#.12345" for r in rows for ch in r):
            raise CatalogueError("%s: shape %s may hold only '#', '.' and 1 to 5" % (path, name))
        shape = {"rows": rows, "gap": 0, "spawn": None}
        while i < len(lines) and lines[i].split() and lines[i].split()[0] in ("gap", "spawn"):
            key, value = lines[i].split()
            if key == "gap":
                shape["gap"] = int(value)
            else:
                if len(value) != COLUMNS or any(ch not in "#." for ch in value):
                    raise CatalogueError("%s:%d: spawn needs 8 of '#' and '.'" % (path, i + 1))
                shape["spawn"] = value
            i += 1
        shapes[name] = shape
    return shapes, patterns


def parse_pairs(text, what, line):
    if text == "-":
        return []
    pairs = []
    for item in text.split(","):
        if ":" not in item:
            raise CatalogueError("line %d: %s '%s' needs the form kind:value" % (line, what, item))
        k, v = item.split(":", 1)
        pairs.append((k, v))
    return pairs


def parse_levels(text):
    """The level numbers of "1-5,9", in the order given (the levels start in that order)."""
    chosen = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        chosen += [n for n in range(int(a), int(b or a) + 1) if n not in chosen]
    return chosen


def read_table(path=TABLE):
    levels = []
    for n, raw in enumerate(open(path).read().splitlines(), 1):
        text = raw.split("#", 1)[0].strip()
        if not text:
            continue
        f = text.split()
        if len(f) != 8:
            raise CatalogueError("%s:%d: expected 8 columns, found %d" % (path, n, len(f)))
        try:
            number, moves, score = int(f[0]), int(f[6]), int(f[7])
        except ValueError:
            raise CatalogueError("%s:%d: level, moves and score must be integers" % (path, n))
        try:
            pairs = parse_pairs(f[5], "target", n)
            targets = [(k, int(v.rstrip("~"))) for k, v in pairs]
        except ValueError:
            raise CatalogueError("%s:%d: a target count must be an integer, '~' after it when tuned" % (path, n))
        tunable = [k for k, v in pairs if v.endswith("~")]
        levels.append(Level(number, f[1], f[2], f[3], parse_pairs(f[4], "blocker", n), targets,
                            moves, score, n, tunable))
    return levels


# Opening cells in words.txt: '.' drawn, 1 to 5 a colour, a colour with r, c or w a row
# eliminator, column eliminator or wrapped candy of it, B a colour bomb (the level file's codes).
OPENING_SPECIALS = {"r": 10, "c": 20, "w": 30}
COLOUR_BOMB_CODE = 40
NAME_BYTES, TIP_BYTES = 40, 120


def opening_code(token):
    if token == ".":
        return 0
    if token == "B":
        return COLOUR_BOMB_CODE
    if len(token) in (1, 2) and token[0] in "12345" and (len(token) == 1 or token[1] in OPENING_SPECIALS):
        return int(token[0]) + (OPENING_SPECIALS[token[1]] if len(token) == 2 else 0)
    raise ValueError(token)


def read_words(path=WORDS):
    """{level: {"name", "tip", "opening"}}: a block starts with "level N" and holds "name TEXT",
    "tip TEXT" and "opening" followed by 8 lines of 8 cells (top row first), each optional."""
    words, current = {}, None
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    i = 0
    while i < len(lines):
        raw = lines[i]
        i += 1
        text = raw.strip()
        if not text or text.startswith("#"):
            continue
        key, _, rest = text.partition(" ")
        if key == "level":
            try:
                number = int(rest)
            except ValueError:
                raise CatalogueError("%s:%d: 'level' needs a number" % (path, i))
            if number in words:
                raise CatalogueError("%s:%d: level %d has words already" % (path, i, number))
            current = words[number] = {}
            continue
        if current is None:
            raise CatalogueError("%s:%d: '%s' before any 'level N'" % (path, i, key))
        if key in ("name", "tip"):
            limit = NAME_BYTES if key == "name" else TIP_BYTES
            if not 1 <= len(rest.strip().encode()) <= limit:
                raise CatalogueError("%s:%d: a %s is 1 to %d bytes long" % (path, i, key, limit))
            current[key] = rest.strip()
        elif key == "opening":
            art = [line.split() for line in lines[i:i + ROWS]]
            if len(art) != ROWS or any(len(r) != COLUMNS for r in art):
                raise CatalogueError("%s:%d: an opening is 8 lines of 8 cells" % (path, i))
            try:
                current["opening"] = [[opening_code(t) for t in r] for r in reversed(art)]
            except ValueError as e:
                raise CatalogueError("%s:%d: unknown opening cell '%s'" % (path, i, e))
            i += ROWS
        else:
            raise CatalogueError("%s:%d: expected name, tip or opening, found '%s'" % (path, i, key))
    return words


def check_opening(opening, a, where):
    """The level file's rules for an opening, so that the generator never writes one the game
    refuses: candies only on cells that take one, specials not under locks, no line of three."""
    colour = [[0] * COLUMNS for _ in range(ROWS)]
    for r in range(ROWS):
        for c in range(COLUMNS):
            code = opening[r][c]
            if not code:
                continue
            if a[r][c] == 0 or a[r][c] in OBJECTS.values() or a[r][c] == BOMB:
                raise CatalogueError("%s: the opening gives a candy to a cell without one (row %d column %d)"
                                     % (where, r, c))
            if code >= 10 and a[r][c] < 0:
                raise CatalogueError("%s: the opening puts a special under a lock (row %d column %d)" % (where, r, c))
            colour[r][c] = 0 if code == COLOUR_BOMB_CODE else code % 10
    for r in range(ROWS):
        for c in range(COLUMNS):
            v = colour[r][c]
            if v and ((c + 2 < COLUMNS and colour[r][c + 1] == v == colour[r][c + 2]) or
                      (r + 2 < ROWS and colour[r + 1][c] == v == colour[r + 2][c])):
                raise CatalogueError("%s: the opening holds a line of three at row %d column %d" % (where, r, c))


class Scatter:
    """A small fixed generator, so that a rebuild places scattered blockers exactly the same."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def below(self, n):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) % n


def build(level, shapes, patterns):
    """The level file's content (a dict) for one table line."""
    from feeding import leave_out_starving_blockers  # it reads the board constants above
    where = "level %d (line %d)" % (level.number, level.line)
    if level.shape not in shapes:
        raise CatalogueError("%s: unknown shape '%s'" % (where, level.shape))
    shape = shapes[level.shape]
    rows = shape["rows"]
    guided = level.number <= GUIDED_LEVELS
    a = [[0] * COLUMNS for _ in range(HIDDEN_ROWS)]
    b = [[0] * COLUMNS for _ in range(ROWS)]
    for r in range(ROWS):
        for c in range(COLUMNS):
            ch = rows[r][c]
            if ch == ".":
                continue
            if ch in "12345" and not guided:
                raise CatalogueError("%s: fixed colours only on levels 1 to 4" % where)
            if ch == "#" and guided:
                raise CatalogueError("%s: a guided board gives every cell its colour" % where)
            a[r][c] = int(ch) if guided else 1
    spawn = shape["spawn"] or "".join("#" if rows[ROWS - 1][c] != "." else "." for c in range(COLUMNS))
    for r in range(ROWS, HIDDEN_ROWS):
        for c in range(COLUMNS):
            a[r][c] = 1 if spawn[c] == "#" else 0

    taken = set()  # cells that already carry a blocker
    scatter = Scatter(level.number)

    def cells_for(kind, placement, region):
        if placement in patterns:
            # A pattern is cut to the board: its cells over holes, and those an earlier blocker
            # of the line took, are left out.
            cells = sorted(cell for cell in patterns[placement]
                           if a[cell[0]][cell[1]] != 0 and cell not in taken)
        elif re.fullmatch(r"h?\d+", placement):
            hidden = placement.startswith("h")
            count = int(placement.lstrip("h"))
            span = range(ROWS, ROWS + 3) if hidden else region
            free = [(r, c) for r in span for c in range(COLUMNS)
                    if a[r][c] == 1 and (r, c) not in taken]
            if count > len(free):
                raise CatalogueError("%s: no room for %d %s" % (where, count, kind))
            cells = []
            for _ in range(count):
                cells.append(free.pop(scatter.below(len(free))))
            cells.sort()
        else:
            raise CatalogueError("%s: unknown placement '%s' for %s" % (where, placement, kind))
        for cell in cells:
            if a[cell[0]][cell[1]] == 0:
                raise CatalogueError("%s: %s on a hole at row %d column %d" % (where, kind, *cell))
            if cell in taken:
                raise CatalogueError("%s: two blockers at row %d column %d" % (where, *cell))
            taken.add(cell)
        return cells

    for kind, placement in level.blockers:
        if guided:
            raise CatalogueError("%s: guided boards have no blockers" % where)
        if kind in LOCKS or kind in LAYERS:
            for r, c in cells_for(kind, placement, range(ROWS)):
                a[r][c] = LOCKS.get(kind) or LAYERS[kind]
        elif kind in STONES:
            for r, c in cells_for(kind, placement, range(ROWS)):
                b[r][c] = STONES[kind]
        elif kind in OBJECTS:
            for r, c in cells_for(kind, placement, range(5, ROWS)):
                a[r][c] = OBJECTS[kind]
        elif kind == "bomb":
            for r, c in cells_for(kind, placement, range(3, ROWS)):
                a[r][c] = BOMB
        elif kind == "mark":
            for r, c in cells_for(kind, placement, range(ROWS)):
                if r >= ROWS:
                    raise CatalogueError("%s: collect markers go on the visible board" % where)
                b[r][c] = COLLECT_MARKER
        else:
            raise CatalogueError("%s: unknown blocker '%s'" % (where, kind))

    doc = {"a": a, "b": b}
    # A lock or stone that would keep a cell from being refilled is left out of its pattern.
    leave_out_starving_blockers(doc, where)

    targets = [0] * len(gamecodes.TARGET_KINDS)
    for name, count in level.targets:
        if name not in TARGET_KINDS:
            raise CatalogueError("%s: unknown target '%s'" % (where, name))
        if count <= 0:
            raise CatalogueError("%s: target %s needs a count above 0" % (where, name))
        targets[TARGET_KINDS[name] - 1] = count
    doc = {"target": level.score, "move": level.moves, "gap": shape["gap"], "a": a, "target_2": targets, "b": b}
    for key in ("name", "tip"):
        if getattr(level, key):
            doc[key] = getattr(level, key)
    if level.opening:
        check_opening(level.opening, a, where)
        doc["opening"] = level.opening
    return doc


def to_text(doc):
    """The level file as text, one board row per line; a level without words or opening reads
    exactly as before they existed."""
    def grid(rows):
        return "[\n" + ",\n".join("    " + json.dumps(r, separators=(", ", ": ")) for r in rows) + "\n  ]"
    words = "".join('  "%s": %s,\n' % (k, json.dumps(doc[k], ensure_ascii=False)) for k in ("name", "tip") if k in doc)
    opening = (',\n  "opening": ' + grid(doc["opening"])) if "opening" in doc else ""
    return ("{\n" + words +
            '  "target": %d,\n  "move": %d,\n  "gap": %d,\n' % (doc["target"], doc["move"], doc["gap"]) +
            '  "a": ' + grid(doc["a"]) + ",\n" +
            '  "target_2": ' + json.dumps(doc["target_2"], separators=(", ", ": ")) + ",\n" +
            '  "b": ' + grid(doc["b"]) + opening + "\n}\n")


def level_path(number):
    return os.path.join(LEVEL_DIR, "%d.json" % number)


def catalogue():
    """Every level's table line and file content, checked; raises CatalogueError."""
    from check import check_catalogue  # the design rules live beside the generator
    shapes, patterns = read_shapes()
    levels = read_table()
    attach_words(levels, read_words())
    docs = {lv.number: build(lv, shapes, patterns) for lv in levels}
    check_catalogue(levels, docs, shapes)
    return levels, docs


def attach_words(levels, words):
    by_number = {lv.number: lv for lv in levels}
    for number, entry in words.items():
        if number not in by_number:
            raise CatalogueError("words.txt: no level %d in the table" % number)
        lv = by_number[number]
        lv.name, lv.tip, lv.opening = entry.get("name"), entry.get("tip"), entry.get("opening")
