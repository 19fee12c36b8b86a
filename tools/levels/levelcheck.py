"""The per-level rules, asked of the game itself: `sugar-isles check-level` reads a level file as
the game does and names what cannot work in it (a cell no fall refills, a target the board cannot
produce, bombs with too few moves, what the reader refuses). The level tools keep no copy of those
rules. The binary is SUGAR_BINARY, else build/app/sugar-isles of this tree."""

import json
import os
import subprocess
import tempfile

from levelgen import ROOT, CatalogueError, to_text

BINARY = os.environ.get("SUGAR_BINARY") or os.path.join(ROOT, "build", "app", "sugar-isles")


def check_doc(doc, number=0):
    """The check's result {"refused": bool, "warnings": [...]} for a level file's content; a doc
    without the level's numbers yet (a board being built) is checked as a level of 30 moves."""
    full = {"target": 1000, "move": 30, "gap": 0, "target_2": [0] * 22, **doc}
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        f.write(to_text(full))
    try:
        args = [BINARY, "check-level", f.name] + (["--level", str(number)] if number else [])
        run = subprocess.run(args, capture_output=True, text=True)
    except OSError as e:
        raise CatalogueError("cannot run %s (build the game first): %s" % (BINARY, e.strerror))
    finally:
        os.unlink(f.name)
    if run.returncode not in (0, 1, 2) or not run.stdout.strip():
        raise CatalogueError("%s check-level failed: %s" % (BINARY, run.stderr.strip()))
    return json.loads(run.stdout)


def first_unfed(doc):
    """The first cell no fall refills, as (row, column), or None."""
    for w in check_doc(doc)["warnings"]:
        if w["field"] == "a" and "never refilled" in w["text"]:
            return (w["row"], w["column"])
    return None
