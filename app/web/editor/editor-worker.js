// One Web Worker of the editor's check: the simulator compiled for the browser plays the games it
// is given, one at a time, and reports each game's summary.
"use strict";

let lastLine = "";
let ready;
const loaded = new Promise((resolve) => { ready = resolve; });
self.Module = {
  print: (line) => { lastLine = line; },
  printErr: () => {},
  onRuntimeInitialized: () => ready(),
};
importScripts("sugar-sim.js");

onmessage = async (event) => {
  const { level, number, bot, seeds } = event.data;
  await loaded;
  Module.FS.writeFile("/editor-level.json", level);
  for (const seed of seeds) {
    lastLine = "";
    const status = Module.ccall("sugar_sim_run", "number", ["string"],
      [`--level ${number} --level-file /editor-level.json --games 1 --seed ${seed} --bot ${bot}`]);
    let summary = null;
    try { summary = JSON.parse(lastLine); } catch (e) { /* reported below */ }
    postMessage({ bot, seed, status, summary });
  }
  postMessage({ bot, done: true });
};
