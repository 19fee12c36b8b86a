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
    def __init__(self, binary=DEFAULT_BINARY, cache_name="sim-cache.json"):
        if not os.access(binary, os.X_OK):
            raise SimError("no simulator at %s (build the game first)" % binary)
        self.binary = binary
        st = os.stat(binary)
        # Results are only good for the build that played them.
        self.build_id = "%d-%d" % (st.st_size, int(st.st_mtime))
        os.makedirs(CACHE_DIR, exist_ok=True)
        # Runs at the same time keep caches of their own; each reads what all the others kept.
        self.cache_path = os.path.join(CACHE_DIR, cache_name)
        self.lock = threading.Lock()
        self.cache = {}
        for name in sorted(os.listdir(CACHE_DIR)):
            if name.startswith("sim-cache") and name.endswith(".json"):
                try:
                    with open(os.path.join(CACHE_DIR, name)) as f:
                        self.cache.update(json.load(f))
                except (OSError, ValueError):
                    pass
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

    def best_known(self, number, doc, bot, seed=1):
        """The summary of the most games already played on exactly this file, or None."""
        digest = hashlib.sha1(to_text(doc).encode()).hexdigest()
        prefix = "%s|%d|%s|%s|" % (self.build_id, number, digest, bot)
        with self.lock:
            found = [(int(k.split("|")[4]), v) for k, v in self.cache.items()
                     if k.startswith(prefix) and k.endswith("|%d" % seed)]
        return max(found, key=lambda f: f[0])[1] if found else None

    def save(self):
        with self.lock:
            tmp = self.cache_path + ".tmp"
            with open(tmp, "w") as f:
                json.dump(self.cache, f)
            os.replace(tmp, self.cache_path)
