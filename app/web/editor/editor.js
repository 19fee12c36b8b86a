// The level editor: paints a level file's grids with the game's own frames, asks the game's own
// check (compiled from the same C++) for warnings, opens and saves level files.
"use strict";

const ROWS = 8, HIDDEN = 16, COLS = 8, KINDS = 22, CELL = 55, MAX_TARGETS = 3;
const STORE_KEY = "sugar-isles-editor-level";
const $ = (id) => document.getElementById(id);

// The tools: tile codes of "a", stone codes of "b" and opening codes, each with its shortcut.
const TOOLS = [
  { id: "cell", key: "p", label: "Cell", help: "a plain cell (clears what is on it)" },
  { id: "hole", key: "h", label: "Hole", help: "no cell" },
  { id: "colour", key: "c", label: "Colour", help: "the opening's colour or special (Colour and Special menus)" },
  { id: "random", key: "r", label: "Random", help: "the cell's colour left to the draw" },
  { id: "ice", key: "i", label: "Ice", help: "ice (a lock of one hit)" },
  { id: "chain", key: "n", label: "Chain", help: "a chain (a lock of two hits)" },
  { id: "lock", key: "l", label: "Lock", help: "a heavier lock, strength 3 to 6" },
  { id: "layer", key: "y", label: "Layer", help: "a layered tile, strength 2 to 5" },
  { id: "stone", key: "s", label: "Stone", help: "a stone of that many hits, strength 1 to 9" },
  { id: "bomb", key: "b", label: "Bomb", help: "a bomb" },
  { id: "object", key: "o", label: "Object", help: "an object to bring down: strength 6 a chest, 7 an anchor, 8 a shell" },
  { id: "marker", key: "m", label: "Marker", help: "a collect marker" },
];
const STRENGTH = { lock: [3, 6], layer: [2, 5], stone: [1, 9], object: [6, 8] };

let level = emptyLevel();
let tool = "cell";
let undoStack = [], redoStack = [];
let cursor = { r: 0, c: 0 };
let checker = null;     // the compiled check, once loaded
let warnings = [];
let guidedNumber = 0;   // a shipped guided level keeps its number: its board rows are colours
let sheet = null;       // { image, frames }

function emptyLevel() {
  const a = [];
  for (let r = 0; r < HIDDEN; ++r) a.push(new Array(COLS).fill(1));
  const b = [];
  for (let r = 0; r < ROWS; ++r) b.push(new Array(COLS).fill(0));
  const t = new Array(KINDS).fill(0);
  t[0] = 20;
  return { target: 5000, move: 25, gap: 0, a, target_2: t, b, name: "", tip: "", opening: null };
}

// --- The level file's text: the layout the shipped files use, one board row per line ----------
function toText(lv) {
  const grid = (rows) => "[\n" + rows.map((r) => "    [" + r.join(", ") + "]").join(",\n") + "\n  ]";
  let s = "{\n" + `  "target": ${lv.target},\n  "move": ${lv.move},\n  "gap": ${lv.gap},\n`;
  s += '  "a": ' + grid(lv.a) + ",\n";
  s += '  "target_2": [' + lv.target_2.join(", ") + "],\n";
  s += '  "b": ' + grid(lv.b);
  if (lv.name) s += ',\n  "name": ' + JSON.stringify(lv.name);
  if (lv.tip) s += ',\n  "tip": ' + JSON.stringify(lv.tip);
  if (lv.opening && lv.opening.some((row) => row.some((v) => v !== 0))) s += ',\n  "opening": ' + grid(lv.opening);
  return s + "\n}\n";
}

// A file the check does not refuse, as the editor's level; null otherwise.
function fromText(text) {
  let doc;
  try { doc = JSON.parse(text); } catch (e) { return null; }
  const lv = emptyLevel();
  lv.target = doc.target ?? lv.target;
  lv.move = doc.move ?? lv.move;
  lv.gap = doc.gap ?? 0;
  lv.a = doc.a; lv.b = doc.b; lv.target_2 = doc.target_2;
  lv.name = doc.name || ""; lv.tip = doc.tip || "";
  lv.opening = doc.opening || null;
  return lv;
}

function check(text, number) {
  if (!checker) return { refused: false, warnings: [] };
  return JSON.parse(checker.ccall("editor_check_level", "string", ["string", "number"], [text, number]));
}

// --- Painting --------------------------------------------------------------------------------
function strength() {
  const [lo, hi] = STRENGTH[tool] || [1, 9];
  const v = Math.min(hi, Math.max(lo, parseInt($("strength").value, 10) || lo));
  return v;
}

function ensureOpening() {
  if (!level.opening) level.opening = Array.from({ length: ROWS }, () => new Array(COLS).fill(0));
}

function paint(r, c) {
  const a = level.a, b = level.b;
  const setOpening = (v) => { if (v || level.opening) { ensureOpening(); level.opening[r][c] = v; } };
  switch (tool) {
    case "cell": a[r][c] = 1; b[r][c] = 0; setOpening(0); break;
    case "hole": a[r][c] = 0; b[r][c] = 0; setOpening(0); break;
    case "colour": if (a[r][c] === 0) a[r][c] = 1; setOpening(colourCode()); break;
    case "random": setOpening(0); break;
    case "ice": a[r][c] = -1; break;
    case "chain": a[r][c] = -2; break;
    case "lock": a[r][c] = -strength(); break;
    case "layer": a[r][c] = strength(); b[r][c] = 0; break;
    case "stone": if (a[r][c] === 0) a[r][c] = 1; b[r][c] = strength(); break;
    case "bomb": a[r][c] = 10; b[r][c] = 0; setOpening(0); break;
    case "object": a[r][c] = strength(); b[r][c] = 0; setOpening(0); break;
    case "marker": if (a[r][c] === 0) a[r][c] = 1; b[r][c] = 30; break;
  }
}

function colourCode() {
  const special = parseInt($("special").value, 10);
  return special === 40 ? 40 : special + parseInt($("colour").value, 10);
}

function snapshot() { return JSON.stringify(level); }

function change(fn) {
  const before = snapshot();
  fn();
  if (snapshot() === before) return;
  undoStack.push(before);
  if (undoStack.length > 200) undoStack.shift();
  redoStack = [];
  changed();
}

function undo() { if (undoStack.length) { redoStack.push(snapshot()); level = JSON.parse(undoStack.pop()); changed(); } }
function redo() { if (redoStack.length) { undoStack.push(snapshot()); level = JSON.parse(redoStack.pop()); changed(); } }

// After every change: the fields, the board, the warnings, and the copy kept across reloads.
function changed() {
  const text = toText(level);
  const result = check(text, guidedNumber);
  warnings = result.warnings;
  const list = $("warnings");
  list.textContent = "";
  for (const w of warnings) {
    const li = document.createElement("li");
    li.textContent = w.text;
    list.appendChild(li);
  }
  if (!warnings.length) {
    const li = document.createElement("li");
    li.className = "ok";
    li.textContent = checker ? "No warnings." : "Loading the check…";
    list.appendChild(li);
  }
  if (!result.refused) localStorage.setItem(STORE_KEY, text);
  showFields();
  draw();
  $("undo").disabled = !undoStack.length;
  $("redo").disabled = !redoStack.length;
}

// --- Drawing with the game's frames ------------------------------------------------------------
async function loadSheet() {
  const xml = new DOMParser().parseFromString(await (await fetch("gameplayimages.plist")).text(), "text/xml");
  const frames = {};
  for (const f of xml.querySelectorAll("frame"))
    frames[f.getAttribute("name")] = ["x", "y", "w", "h"].map((k) => +f.getAttribute(k));
  const image = new Image();
  image.src = xml.documentElement.getAttribute("image");
  await image.decode();
  sheet = { image, frames };
}

function frame(ctx, name, x, y, size = CELL, alpha = 1) {
  const f = sheet && sheet.frames[name];
  if (!f) return;
  ctx.globalAlpha = alpha;
  ctx.drawImage(sheet.image, f[0], f[1], f[2], f[3], x, y, size, size);
  ctx.globalAlpha = 1;
}

function openingFrame(code) {
  if (code === 40) return "12.png";
  const colour = code % 10, kind = Math.floor(code / 10);
  return ["simple", "row", "column", "tandl_"][kind] + colour + ".png";
}

function draw() {
  const canvas = $("board");
  // The gap shifts the board right by half cells, as the game draws it.
  const x0 = level.gap * CELL / 2, top = 0;
  if (canvas.width !== COLS * CELL + x0) canvas.width = COLS * CELL + x0;
  const ctx = canvas.getContext("2d");
  ctx.clearRect(0, 0, canvas.width, canvas.height);
  const bad = new Set(warnings.filter((w) => w.row >= 0).map((w) => w.row * COLS + w.column));
  for (let r = 0; r < ROWS; ++r)
    for (let c = 0; c < COLS; ++c) {
      const x = x0 + c * CELL, y = top + (ROWS - 1 - r) * CELL;
      const v = level.a[r][c], s = level.b[r][c];
      const o = level.opening ? level.opening[r][c] : 0;
      if (v === 0) continue;
      frame(ctx, "tile.png", x, y);
      if (v >= 2 && v <= 5 && !(guidedNumber && r < ROWS)) frame(ctx, `ice_${v}.png`, x, y);
      if (guidedNumber && v >= 1 && v <= 5) frame(ctx, `simple${v}.png`, x + 4, y + 4, CELL - 8);
      else if (v >= 6 && v <= 8) frame(ctx, `simple${v}.png`, x + 4, y + 4, CELL - 8);
      else if (v === 10) frame(ctx, "bomb1.png", x + 4, y + 4, CELL - 8);
      else if (o) frame(ctx, openingFrame(o), x + 4, y + 4, CELL - 8);
      else if (s === 0 || s === 30) {
        ctx.fillStyle = "rgba(255,255,255,0.55)";
        ctx.font = "bold 20px sans-serif";
        ctx.textAlign = "center";
        ctx.fillText("?", x + CELL / 2, y + CELL / 2 + 7);
      }
      if (v < 0) frame(ctx, `ice-${Math.min(6, -v)}.png`, x, y);
      if (s === 30) frame(ctx, "collect.png", x + 8, y + 8, CELL - 16);
      else if (s > 0) frame(ctx, `stone_${Math.min(9, s)}.png`, x, y);
      if (bad.has(r * COLS + c)) {
        ctx.strokeStyle = "#ff3030";
        ctx.lineWidth = 4;
        ctx.strokeRect(x + 2, y + 2, CELL - 4, CELL - 4);
      }
    }
  ctx.strokeStyle = "#f0a000";
  ctx.lineWidth = 3;
  ctx.strokeRect(x0 + cursor.c * CELL + 1.5, top + (ROWS - 1 - cursor.r) * CELL + 1.5, CELL - 3, CELL - 3);
  canvas.dataset.x0 = x0;
  $("cursor").textContent = `Cursor: row ${cursor.r} column ${cursor.c}: ${describe(cursor.r, cursor.c)}`;
}

function describe(r, c) {
  const v = level.a[r][c], s = level.b[r][c], o = level.opening ? level.opening[r][c] : 0;
  if (v === 0) return "hole";
  const parts = [];
  if (v === -1) parts.push("ice"); else if (v === -2) parts.push("chain"); else if (v < 0) parts.push(`lock ${-v}`);
  else if (v >= 6 && v <= 8) parts.push(`object ${v}`); else if (v === 10) parts.push("bomb");
  else if (v >= 2 && v <= 5) parts.push(guidedNumber ? `colour ${v}` : `layer ${v}`);
  if (s === 30) parts.push("collect marker"); else if (s > 0) parts.push(`stone ${s}`);
  if (o) parts.push(`opening ${o}`);
  return parts.join(", ") || "plain cell";
}

function cellAt(event) {
  const canvas = $("board"), box = canvas.getBoundingClientRect();
  const x = (event.clientX - box.left) * canvas.width / box.width - +canvas.dataset.x0;
  const y = (event.clientY - box.top) * canvas.height / box.height;
  const c = Math.floor(x / CELL), r = ROWS - 1 - Math.floor(y / CELL);
  return r >= 0 && r < ROWS && c >= 0 && c < COLS ? { r, c } : null;
}

// One stroke of the pointer (mouse, pen or finger) is one step of undo.
function wireBoard() {
  const canvas = $("board");
  let stroke = null;
  canvas.addEventListener("pointerdown", (e) => {
    const cell = cellAt(e);
    if (!cell) return;
    canvas.setPointerCapture(e.pointerId);
    stroke = snapshot();
    cursor = cell;
    paint(cell.r, cell.c);
    draw();
  });
  canvas.addEventListener("pointermove", (e) => {
    if (!stroke) return;
    const cell = cellAt(e);
    if (!cell || (cell.r === cursor.r && cell.c === cursor.c)) return;
    cursor = cell;
    paint(cell.r, cell.c);
    draw();
  });
  const end = () => {
    if (!stroke) return;
    if (snapshot() !== stroke) { undoStack.push(stroke); redoStack = []; }
    stroke = null;
    changed();
  };
  canvas.addEventListener("pointerup", end);
  canvas.addEventListener("pointercancel", end);
  canvas.addEventListener("keydown", (e) => {
    const moves = { ArrowUp: [1, 0], ArrowDown: [-1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] };
    if (moves[e.key]) {
      cursor.r = Math.min(ROWS - 1, Math.max(0, cursor.r + moves[e.key][0]));
      cursor.c = Math.min(COLS - 1, Math.max(0, cursor.c + moves[e.key][1]));
      draw();
      e.preventDefault();
    } else if (e.key === " " || e.key === "Enter") {
      change(() => paint(cursor.r, cursor.c));
      e.preventDefault();
    }
  });
}

// --- Tools, fields and targets ------------------------------------------------------------------
function selectTool(id) {
  tool = id;
  for (const b of $("tools").children) b.setAttribute("aria-pressed", String(b.dataset.tool === id));
  const range = STRENGTH[id];
  $("strength").disabled = !range;
  if (range) {
    $("strength").min = range[0];
    $("strength").max = range[1];
    $("strength").value = Math.min(range[1], Math.max(range[0], +$("strength").value));
  }
}

function buildTools() {
  for (const t of TOOLS) {
    const b = document.createElement("button");
    b.textContent = t.label;
    b.dataset.tool = t.id;
    b.title = `${t.label}: ${t.help} (key ${t.key.toUpperCase()})`;
    b.setAttribute("aria-label", `${t.label} tool: ${t.help}`);
    b.setAttribute("aria-keyshortcuts", t.key.toUpperCase());
    b.addEventListener("click", () => selectTool(t.id));
    $("tools").appendChild(b);
  }
  for (let c = 0; c < COLS; ++c) {
    const b = document.createElement("button");
    b.textContent = "spawn";
    b.setAttribute("aria-label", `Column ${c}: new candies fall in`);
    b.addEventListener("click", () => change(() => {
      const on = level.a[ROWS][c] === 0;
      for (let r = ROWS; r < HIDDEN; ++r) level.a[r][c] = on ? 1 : 0;
    }));
    $("spawn").appendChild(b);
  }
  selectTool("cell");
}

function targetKindName(k) {
  return checker ? checker.ccall("editor_target_name", "string", ["number"], [k]) : `target kind ${k}`;
}

function buildTargets() {
  const box = $("targets");
  box.textContent = "";
  for (let slot = 0; slot < MAX_TARGETS; ++slot) {
    const row = document.createElement("div");
    row.className = "target";
    const icon = document.createElement("canvas");
    icon.width = icon.height = CELL;
    const kind = document.createElement("select");
    kind.setAttribute("aria-label", `Target ${slot + 1} kind`);
    kind.setAttribute("aria-keyshortcuts", `Alt+${slot + 1}`);
    kind.add(new Option("none", "0"));
    for (let k = 1; k <= KINDS; ++k) kind.add(new Option(targetKindName(k), String(k)));
    const count = document.createElement("input");
    count.type = "number"; count.min = 1; count.max = 9999;
    count.setAttribute("aria-label", `Target ${slot + 1} count`);
    row.append(icon, kind, count);
    box.appendChild(row);
    const write = () => change(() => {
      const rows = [...box.children].map((r) => [+r.children[1].value, +r.children[2].value || 1]);
      level.target_2 = new Array(KINDS).fill(0);
      for (const [k, n] of rows) if (k) level.target_2[k - 1] += n;
    });
    kind.addEventListener("change", write);
    count.addEventListener("change", write);
  }
}

function showFields() {
  $("moves").value = level.move;
  $("score").value = level.target;
  $("gap").value = level.gap;
  $("name").value = level.name;
  $("tip").value = level.tip;
  // A target stays in the slot it was chosen in; the others fill the free slots in kind order.
  const slots = [...$("targets").children];
  const wanted = new Set();
  level.target_2.forEach((n, i) => { if (n) wanted.add(i + 1); });
  const kinds = slots.map((row) => (wanted.delete(+row.children[1].value) ? +row.children[1].value : 0));
  for (let slot = 0; slot < kinds.length; ++slot) {
    if (kinds[slot] || !wanted.size) continue;
    kinds[slot] = wanted.values().next().value;
    wanted.delete(kinds[slot]);
  }
  slots.forEach((row, slot) => {
    const k = kinds[slot], n = k ? level.target_2[k - 1] : "";
    row.children[1].value = String(k);
    row.children[2].value = n;
    row.children[2].disabled = !k;
    const ctx = row.children[0].getContext("2d");
    ctx.clearRect(0, 0, CELL, CELL);
    if (k) frame(ctx, `simple${k}.png`, 0, 0);
  });
  for (let c = 0; c < COLS; ++c) $("spawn").children[c].setAttribute("aria-pressed", String(level.a[ROWS][c] !== 0));
}

function wireFields() {
  const number = (id, key, lo, hi) => $(id).addEventListener("change", () => change(() => {
    const v = parseInt($(id).value, 10);
    if (Number.isFinite(v)) level[key] = Math.min(hi, Math.max(lo, v));
  }));
  number("moves", "move", 1, 999);
  number("score", "target", 1, 100000000);
  number("gap", "gap", 0, 7);
  for (const key of ["name", "tip"]) $(key).addEventListener("change", () => change(() => { level[key] = $(key).value; }));
  $("strength").addEventListener("change", () => selectTool(tool));
}

// --- Files -------------------------------------------------------------------------------------
function say(text) { $("status").textContent = text; }

function openText(text, number, what) {
  const result = check(text, number);
  if (result.refused) { say(`${what} is not a level the game can read: ${result.warnings[0].text}`); return false; }
  const lv = fromText(text);
  change(() => { level = lv; guidedNumber = number >= 1 && number <= 4 ? number : 0; });
  say(`Opened ${what}.`);
  return true;
}

function save() {
  const blob = new Blob([toText(level)], { type: "application/json" });
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = (level.name || "level").replace(/[^A-Za-z0-9_-]+/g, "-") + ".json";
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  say(`Saved ${link.download}.`);
}

let shippedText = null;  // the shipped levels bundled as one JSON text, once fetched
async function shippedLevels() {
  shippedText = shippedText || await (await fetch("editor-levels.json")).text();
  return shippedText;
}

function wireFiles() {
  const shipped = $("shipped");
  for (let n = 1; n <= 192; ++n) shipped.add(new Option(`level ${n}`, String(n)));
  let catalogue = null;
  shipped.addEventListener("change", async () => {
    const n = +shipped.value;
    shipped.value = "";
    if (!n) return;
    try {
      catalogue = catalogue || JSON.parse(await shippedLevels());
    } catch (e) {
      say("The shipped levels could not be loaded.");
      return;
    }
    if (catalogue[n]) openText(JSON.stringify(catalogue[n]), n, `level ${n}`);
    else say(`Level ${n} is not shipped.`);
  });
  $("file").addEventListener("change", async () => {
    const file = $("file").files[0];
    if (!file) return;
    if (file.size > 1 << 20) say(`${file.name} is not a level the game can read: more than 1 MB`);
    else openText(await file.text(), 0, file.name);
    $("file").value = "";
  });
  $("save").addEventListener("click", save);
  $("new").addEventListener("click", () => change(() => { level = emptyLevel(); guidedNumber = 0; }));
  $("undo").addEventListener("click", undo);
  $("redo").addEventListener("click", redo);
}

function wireKeys() {
  document.addEventListener("keydown", (e) => {
    const typing = /^(INPUT|SELECT|TEXTAREA)$/.test(e.target.tagName);
    const ctrl = e.ctrlKey || e.metaKey;
    const k = e.key.toLowerCase();
    if (ctrl && k === "z") { e.preventDefault(); e.shiftKey ? redo() : undo(); return; }
    if (ctrl && k === "y") { e.preventDefault(); redo(); return; }
    if (ctrl && k === "s") { e.preventDefault(); save(); return; }
    if (ctrl && k === "o") { e.preventDefault(); $("shipped").focus(); return; }
    if (ctrl && k === "p") { e.preventDefault(); $("play").click(); return; }
    if (ctrl && k === "k") { e.preventDefault(); $("check").click(); return; }
    if (e.altKey) {
      const fields = { m: "moves", s: "score", g: "gap", n: "name", t: "tip" };
      if (fields[k]) { e.preventDefault(); $(fields[k]).focus(); return; }
      if (k >= "1" && k <= "3") { e.preventDefault(); $("targets").children[+k - 1].children[1].focus(); return; }
    }
    if (typing || ctrl || e.altKey) return;
    const t = TOOLS.find((x) => x.key === k);
    if (t) { selectTool(t.id); return; }
    if (e.key === "[" || e.key === "]") {
      $("strength").value = +$("strength").value + (e.key === "]" ? 1 : -1);
      selectTool(tool);
    }
  });
}

// --- Play: the game itself in a frame, on this level; any way out of its game screen ends it --
const PLAY_KEY = "sugar-isles-editor-play";
const PLAY_NUMBER = 12;  // an ordinary level's number, unless a guided level was opened
let playing = null;

function playNumber() { return guidedNumber || PLAY_NUMBER; }

function play() {
  if (playing) return;
  const text = toText(level);
  const result = check(text, guidedNumber);
  if (result.refused) { say(`The game would not play this level: ${result.warnings[0].text}`); return; }
  localStorage.setItem(PLAY_KEY, text);
  const box = $("playframe");
  const frame = document.createElement("iframe");
  frame.title = "The game, playing this level";
  frame.src = `index.html?editor=1&level=${playNumber()}`;
  const back = document.createElement("button");
  back.id = "playback";
  back.textContent = "Back to the editor";
  back.setAttribute("aria-keyshortcuts", "Escape");
  back.addEventListener("click", endPlay);
  box.append(frame, back);
  box.hidden = false;
  frame.focus();
  let shown = false;
  // The game screen is left by a transition (back, a result panel's button): then the editor
  // comes back, with the level as it was.
  const timer = setInterval(() => {
    let s = null;
    try {
      const m = frame.contentWindow.Module;
      if (m && m._sugar_debug_state) s = JSON.parse(m.UTF8ToString(m._sugar_debug_state()));
    } catch (e) { return; }
    if (!s) return;
    if (s.screen === "Controller" && !s.transition) shown = true;
    else if (shown) endPlay();
  }, 200);
  playing = { box, timer };
  say("Playing: leave the level to come back.");
}

function endPlay() {
  if (!playing) return;
  clearInterval(playing.timer);
  playing.box.textContent = "";
  playing.box.hidden = true;
  playing = null;
  say("Back from Play.");
  $("play").focus();
}

// --- Check: both bots play N games in Web Workers running the simulator ----------------------
// The calibration's bands of the player bot's win rate (tools/levels/calibrate).
const BANDS = [["easy", 0.9, 1.0], ["medium", 0.6, 0.85], ["hard", 0.3, 0.55], ["peak", 0.15, 0.3]];
const BOTS = ["player", "greedy"];
const CHECK_SEED = 1;
let checking = null;

function bandOf(rate) {
  const inside = BANDS.find(([, lo, hi]) => rate >= lo && rate <= hi);
  if (inside) return inside[0];
  const nearest = BANDS.reduce((best, b) => {
    const d = Math.min(Math.abs(rate - b[1]), Math.abs(rate - b[2]));
    return d < best[1] ? [b[0], d] : best;
  }, ["", 9]);
  return `between bands, nearest ${nearest[0]}`;
}

function runCheck() {
  if (checking) return;
  const text = toText(level);
  if (check(text, guidedNumber).refused) { say("The game would not read this level: fix it before the check."); return; }
  const games = Math.max(1, Math.min(1000, parseInt($("games").value, 10) || 100));
  const workers = Math.max(1, Math.min(4, (navigator.hardwareConcurrency || 2) - 1));
  $("checkpanel").hidden = false;
  const tally = {};
  for (const bot of BOTS) tally[bot] = { games: 0, wins: 0, left: [], softLocks: 0, errors: 0 };
  const total = games * BOTS.length;
  let finished = 0, done = 0;
  const pool = [];
  const jobs = [];
  for (const bot of BOTS)
    for (let w = 0; w < workers; ++w) {
      const seeds = [];
      for (let i = w; i < games; i += workers) seeds.push(CHECK_SEED + i);
      if (seeds.length) jobs.push({ bot, seeds });
    }
  for (const job of jobs) {
    const worker = new Worker("editor-worker.js");
    worker.onmessage = (e) => {
      const m = e.data, t = tally[m.bot];
      if (m.done) { if (++done === jobs.length) finishCheck(tally, "done"); return; }
      ++t.games;
      ++finished;
      const g = m.summary;
      if (!g || m.status !== 0) ++t.errors;
      else {
        if (g.wins) { ++t.wins; t.left.push(Math.round(g.moves_left.mean)); }
        t.softLocks += g.soft_locks.length;
      }
      $("progress").value = finished / total;
      showResult(tally, `${finished} of ${total} games`);
    };
    worker.postMessage({ level: text, number: playNumber(), bot: job.bot, seeds: job.seeds });
    pool.push(worker);
  }
  checking = { pool, tally };
  $("stop").disabled = false;
  $("check").disabled = true;
  $("progress").value = 0;
  showResult(tally, "starting…");
}

function finishCheck(tally, how) {
  if (!checking) return;
  for (const w of checking.pool) w.terminate();
  checking = null;
  $("stop").disabled = true;
  $("check").disabled = false;
  showResult(tally, how === "done" ? "finished" : "stopped");
  document.body.dataset.checked = how;
}

function showResult(tally, progress) {
  const box = $("result");
  box.textContent = "";
  const table = document.createElement("table");
  table.innerHTML = "<tr><th>bot</th><th>games</th><th>win rate</th><th>attempts</th><th>soft-locks</th></tr>";
  for (const bot of BOTS) {
    const t = tally[bot], rate = t.games ? t.wins / t.games : 0;
    const row = table.insertRow();
    for (const cell of [bot, t.games, t.games ? `${Math.round(rate * 100)} %` : "–",
      t.wins ? (t.games / t.wins).toFixed(1) : (t.games ? "never won" : "–"), t.softLocks + (t.errors ? ` (${t.errors} errors)` : "")])
      row.insertCell().textContent = cell;
  }
  box.appendChild(table);
  const p = tally.player;
  const note = document.createElement("p");
  note.className = "small";
  note.textContent = `${progress}. Band (player bot): ${p.games ? bandOf(p.wins / p.games) : "–"}. Moves left in won games (player bot):`;
  box.appendChild(note);
  const hist = document.createElement("div");
  hist.className = "hist";
  hist.setAttribute("role", "img");
  const most = Math.max(0, ...p.left);
  const counts = new Array(most + 1).fill(0);
  for (const n of p.left) ++counts[n];
  const peak = Math.max(1, ...counts);
  counts.forEach((n, k) => {
    const bar = document.createElement("div");
    bar.style.height = `${Math.round(100 * n / peak)}%`;
    bar.title = `${n} games won with ${k} moves left`;
    hist.appendChild(bar);
  });
  hist.setAttribute("aria-label", counts.map((n, k) => `${k} left: ${n}`).join(", ") || "no wins yet");
  box.appendChild(hist);
  const axis = document.createElement("p");
  axis.className = "small axis";
  axis.innerHTML = `<span>0</span><span>${most} moves left</span>`;
  box.appendChild(axis);
}

function wireRun() {
  $("play").addEventListener("click", play);
  $("check").addEventListener("click", runCheck);
  $("stop").addEventListener("click", () => checking && finishCheck(checking.tally, "stopped"));
  document.addEventListener("keydown", (e) => { if (e.key === "Escape" && playing) endPlay(); });
}

async function start() {
  buildTools();
  wireBoard();
  wireFields();
  wireFiles();
  wireKeys();
  wireRun();
  const saved = localStorage.getItem(STORE_KEY);
  if (saved) level = fromText(saved) || level;
  buildTargets();
  changed();
  await Promise.all([
    loadSheet().catch(() => say("The game's pictures could not be loaded.")),
    EditorCheck().then((m) => { checker = m; }),
  ]);
  // The check tells a copy of a shipped level by comparing with them all.
  try {
    checker.ccall("editor_set_shipped", "boolean", ["string"], [await shippedLevels()]);
  } catch (e) {
    say("The shipped levels could not be loaded: copies of them are not found.");
  }
  // The first check of a kept level that the game would no longer read starts afresh.
  if (saved && check(saved, 0).refused) level = emptyLevel();
  buildTargets();
  changed();
  document.body.dataset.ready = "1";
}

start();
