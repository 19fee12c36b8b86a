"""The game's codes as the C++ table in Classes/GameConstants.h defines them, read from that header
so that the level tools and the game cannot drift apart. Standard library only."""

import os
import re

HEADER = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                       "Classes", "GameConstants.h"))


def read_enum(name, text=None):
    """The enumerators of `enum class <name>` as {name: code}; an enumerator without a value is one
    more than the one before it."""
    if text is None:
        with open(HEADER, encoding="utf-8") as f:
            text = f.read()
    m = re.search(r"enum class %s\s*:\s*int\s*\{(.*?)\};" % name, text, re.S)
    if not m:
        raise ValueError("%s: no enum class %s" % (HEADER, name))
    body = re.sub(r"//[^\n]*", "", m.group(1))
    codes, code = {}, -1
    for item in filter(None, (part.strip() for part in body.split(","))):
        key, _, value = (s.strip() for s in item.partition("="))
        code = int(value) if value else code + 1
        codes[key] = code
    return codes


TARGET_KINDS = read_enum("TargetKind")
SPECIAL_KINDS = read_enum("SpecialKind")
