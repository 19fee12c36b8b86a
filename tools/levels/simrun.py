"""Runs `sugar-isles sim` on level files and keeps the results, so that a report after a
calibration does not play the same games again."""

import hashlib
import json
import os
import subprocess
import tempfile
import threading

from levelgen import ROOT, to_text

DEFAULT_BINARY = os.path.join(ROOT, "build", "app", "sugar-isles")
CACHE_DIR = os.path.join(ROOT, "build", "levels")


class SimError(Exception):
    pass


class Simulator:
    def __init__(self, binary=DEFAULT_BINARY):
        if not os.access(binary, os.X_OK):
            raise SimError("no simulator at %s (build the game first)" % binary)
        self.binary = binary
        st = os.stat(binary)
        # Results are only good for the build that played them.
        self.build_id = "%d-%d" % (st.st_size, int(st.st_mtime))
        os.makedirs(CACHE_DIR, exist_ok=True)
        self.cache_path = os.path.join(CACHE_DIR, "sim-cache.json")
        self.lock = threading.Lock()
        try:
            with open(self.cache_path) as f:
                self.cache = json.load(f)
        except (OSError, ValueError):
            self.cache = {}
        self.files = tempfile.mkdtemp(prefix="levels-", dir=CACHE_DIR)

    def play(self, number, doc, bot="greedy", games=100, seed=1, jobs=1):
        """The simulator's JSON summary of `games` games of the level file content `doc`."""
        text = to_text(doc)
        key = "%s|%d|%s|%s|%d|%d" % (self.build_id, number, hashlib.sha1(text.encode()).hexdigest(),
                                     bot, games, seed)
        with self.lock:
            if key in self.cache:
                return self.cache[key]
        path = os.path.join(self.files, "%d-%s.json" % (number, hashlib.sha1(text.encode()).hexdigest()[:12]))
        with open(path, "w") as f:
            f.write(text)
        command = [self.binary, "sim", "--level", str(number), "--level-file", path, "--games", str(games),
                   "--bot", bot, "--seed", str(seed), "--jobs", str(jobs)]
        done = subprocess.run(command, capture_output=True, text=True, cwd=ROOT)
        if done.returncode != 0:
            raise SimError("level %d: %s failed: %s" % (number, " ".join(command[1:]),
                                                        done.stderr.strip().splitlines()[-1:]))
        try:
            summary = json.loads(done.stdout)
        except ValueError:
            raise SimError("level %d: the simulator printed no JSON" % number)
        with self.lock:
            self.cache[key] = summary
        return summary

    def save(self):
        with self.lock:
            tmp = self.cache_path + ".tmp"
            with open(tmp, "w") as f:
                json.dump(self.cache, f)
            os.replace(tmp, self.cache_path)
