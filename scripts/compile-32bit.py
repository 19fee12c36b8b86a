#!/usr/bin/env python3
"""Compiles the game, the engine core, the headless backend and app/ for a 32-bit x86 target,
syntax only (g++ -m32 -fsyntax-only, Debian's g++-multilib): armv7 and x86 phones are 32-bit, and
code that needs a 64-bit-only type fails here instead of on a phone build.

usage: scripts/compile-32bit.py [BUILD_DIR] [-j N]   (BUILD_DIR holds compile_commands.json)"""

import argparse
import json
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
# The folders that go into a phone build. The GL, SDL and browser backends are left out: each
# phone platform has its own.
FOLDERS = ["Classes", "engine", "engine/actions", "engine/headless", "app"]


def wanted(path):
    return os.path.relpath(os.path.dirname(path), ROOT) in FOLDERS


def command_32(entry):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    out = []
    skip = False
    for a in args:
        if skip:
            skip = False
        elif a == "-o":
            skip = True
        elif not a.startswith("-flto") and a != "-fno-fat-lto-objects":
            out.append(a)
    return out + ["-m32", "-fsyntax-only", "-Werror"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("-j", type=int, default=os.cpu_count())
    opts = parser.parse_args()
    path = os.path.join(opts.build, "compile_commands.json")
    try:
        with open(path, encoding="utf-8") as f:
            entries = [e for e in json.load(f) if wanted(e["file"])]
    except (OSError, ValueError) as e:
        sys.exit("compile-32bit: cannot read %s (%s); configure the build first" % (path, e))
    if not entries:
        sys.exit("compile-32bit: no sources of %s in %s" % (", ".join(FOLDERS), path))

    def compile_one(entry):
        r = subprocess.run(command_32(entry), cwd=entry["directory"], capture_output=True, text=True)
        return entry["file"], r.returncode, r.stderr

    failed = 0
    with ThreadPoolExecutor(max_workers=opts.j) as pool:
        for file, code, err in pool.map(compile_one, entries):
            if code != 0:
                failed += 1
                sys.stderr.write("%s: fails for 32-bit\n%s" % (os.path.relpath(file, ROOT), err))
    print("32-bit compile: %d files, %d failed" % (len(entries), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
