// The browser build played in headless Chromium (WebGL through SwiftShader) with touch events:
// menu, map, the guided first swap, a level won and kept over a reload, the letterboxing, and
// the frame loop stopping while the page is hidden. Screenshots and measurements land in
// build-web/web-test/.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import * as t from './support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const build = path.resolve(here, process.env.SUGAR_WEB_BUILD || '../../build-web');
const out = path.join(build, 'web-test');
const phone = { width: 480, height: 800, hasTouch: true, isMobile: true };
const kPlay = { x: 240, y: 320 };
const kIsland = { x: 240, y: 400 };
const report = {};

let site;
let chromium;
let page;

before(async () => {
  fs.mkdirSync(out, { recursive: true });
  site = await t.serve(build);
  chromium = await t.launch();
  page = await chromium.browser.newPage();
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
});

after(async () => {
  for (const name of ['sugar-isles.js', 'sugar-isles.wasm', 'sugar-isles.data'])
    report[name] = fs.statSync(path.join(build, name)).size;
  fs.writeFileSync(path.join(out, 'measurements.json'), `${JSON.stringify(report, null, 2)}\n`);
  console.log(`measurements: ${JSON.stringify(report)}`);
  await chromium?.close();
  site?.server.close();
});

// The level grid's button of level k + 1 (k counts from 0 on the first island's page).
function levelButton(s, k) {
  const c = t.cell(s, 8 - 2 * Math.floor(k / 4), 2 * (k % 4));
  return { x: c.x + 0.06 * 480, y: c.y };
}

async function openLevelGrid(mapShot) {
  await t.waitFor(page, 'the menu', t.onScreen('MainPage'), 30);
  await t.tap(page, kPlay);
  await t.waitFor(page, 'the map', t.onScreen('IslandPageView'));
  if (mapShot) await page.screenshot({ path: mapShot });
  await t.tap(page, kIsland);
  return t.waitFor(page, 'the level grid', t.onScreen('LevelPageView'));
}

// The board as colours 1 to 5 by [row][column], row 0 at the bottom; null where no plain candy
// rests on a cell centre (specials, blockers, pieces on the move).
async function readBoard() {
  const s = await t.state(page);
  const ids = await page.evaluate(() =>
    [1, 2, 3, 4, 5].map((i) => Module.ccall('sugar_debug_frame_id', 'number', ['string'], [`simple${i}.png`])));
  const board = Array.from({ length: 8 }, () => Array(8).fill(null));
  for (const [frame, x, y] of s.sprites) {
    const colour = ids.indexOf(frame) + 1;
    if (!colour) continue;
    for (let r = 0; r < 8; ++r)
      for (let c = 0; c < 8; ++c) {
        const at = t.cell(s, r, c);
        if (Math.abs(at.x - x) <= 1 && Math.abs(at.y - y) <= 1) board[r][c] = colour;
      }
  }
  return { s, board };
}

function makesLine(b, r, c) {
  const v = b[r][c];
  if (!v) return false;
  const run = (dr, dc) => {
    let n = 0;
    for (let i = 1; ; ++i) {
      const rr = r + dr * i, cc = c + dc * i;
      if (rr < 0 || rr > 7 || cc < 0 || cc > 7 || b[rr][cc] !== v) return n;
      ++n;
    }
  };
  return run(0, 1) + run(0, -1) >= 2 || run(1, 0) + run(-1, 0) >= 2;
}

// A swap of two neighbouring plain candies that makes a line, lowest on the board first.
function findSwap(b) {
  for (let r = 0; r < 8; ++r)
    for (let c = 0; c < 8; ++c)
      for (const [dr, dc] of [[0, 1], [1, 0]]) {
        const r2 = r + dr, c2 = c + dc;
        if (r2 > 7 || c2 > 7 || !b[r][c] || !b[r2][c2]) continue;
        const s = b.map((row) => row.slice());
        [s[r][c], s[r2][c2]] = [s[r2][c2], s[r][c]];
        if (makesLine(s, r, c) || makesLine(s, r2, c2)) return [[r, c], [r2, c2]];
      }
  return null;
}

// At rest: the same candies on the same cells, and the same texts, over 0.6 s. (Guide arrows,
// sparkles and the hint's rocking move on meanwhile; they are not the board.)
async function waitUntilStill(seconds = 30) {
  const until = Date.now() + seconds * 1000;
  let previous = '';
  let since = Date.now();
  while (Date.now() < until) {
    const { s, board } = await readBoard();
    const now = JSON.stringify([board, s.texts, s.screen]);
    const filled = board.flat().filter((v) => v).length >= 40;  // not while the candies drop in
    if (now !== previous || !filled) {
      previous = now;
      since = Date.now();
    } else if (Date.now() - since > 600) {
      return s;
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error('the board never came to rest');
}

test('the menu comes up, timed from navigation', async () => {
  await page.setViewport(phone);
  await page.goto(site.url);
  await t.waitFor(page, 'the menu', t.onScreen('MainPage'), 30);
  const times = await page.evaluate(() => {
    const fetched = (name) => performance.getEntriesByType('resource').find((e) => e.name.endsWith(name))?.responseEnd;
    return {
      wasmFetchedMs: fetched('.wasm'), dataFetchedMs: fetched('.data'), runtimeReadyMs: Module.sugarRuntimeAt,
      firstFrameMs: Module.sugarFirstFrameAt, menuMs: performance.now(),
    };
  });
  for (const [k, v] of Object.entries(times)) report[k] = Math.round(v);
  await page.screenshot({ path: path.join(out, 'menu.png') });
});

test('touches open the map, the level grid and level 1; the guided swap scores and costs a move', async () => {
  let s = await openLevelGrid(path.join(out, 'map.png'));
  await page.screenshot({ path: path.join(out, 'level-grid.png') });
  await t.tap(page, levelButton(s, 1));  // level 2 is still locked
  await new Promise((r) => setTimeout(r, 600));
  assert.equal((await t.state(page)).screen, 'LevelPageView');
  await t.tap(page, levelButton(s, 0));
  s = await t.waitFor(page, 'level 1', t.onScreen('Controller'));
  // The target panel opens over the board first (its count is a second "12"); moves wait for it.
  await t.waitFor(page, 'the target panel to close', (x) => x.texts.length === 3, 15);
  s = await waitUntilStill();
  const [score, moves] = s.texts;
  assert.deepEqual([score, moves], ['0', '20']);
  await t.drag(page, t.cell(s, 2, 1), t.cell(s, 3, 1));  // the swap the arrows show
  s = await waitUntilStill();
  assert.equal(s.texts[1], '19');
  assert.ok(Number(s.texts[0]) > 0, `score after the guided swap: ${s.texts[0]}`);
});

test('level 1 played to a win stays won over a reload: level 2 opens', async () => {
  let won = false;
  for (let move = 0; move < 19 && !won; ++move) {
    const { s, board } = await readBoard();
    if (s.screen !== 'Controller' || s.texts.length < 2) break;
    const swap = findSwap(board);
    assert.ok(swap, `no swap found on ${JSON.stringify(board)}`);
    await t.drag(page, t.cell(s, ...swap[0]), t.cell(s, ...swap[1]));
    await waitUntilStill();
    won = await page.evaluate(() => Module.sugarSave.writes > 0);
  }
  await page.waitForFunction(() => Module.sugarSave.writes > 0 && !Module.sugarSave.busy, { timeout: 30000 });
  await page.reload();
  const s = await openLevelGrid();
  await t.tap(page, levelButton(s, 1));
  await t.waitFor(page, 'level 2', t.onScreen('Controller'));
});

test('level 5 in the browser', async () => {
  await page.goto(`${site.url}?level=5`);
  await t.waitFor(page, 'level 5', t.onScreen('Controller'), 30);
  await t.waitFor(page, 'the targets panel to close', (x) => x.texts.length === 4, 15);
  await waitUntilStill();
  await page.screenshot({ path: path.join(out, 'level5.png') });
});

test('the canvas stays portrait: bars beside it in landscape, the whole window on a tall phone, sharp at 2x', async () => {
  await page.setViewport({ width: 1280, height: 720 });
  await page.goto(site.url);
  await t.waitFor(page, 'the menu', t.onScreen('MainPage'), 30);
  await new Promise((r) => setTimeout(r, 500));  // past the menu's fade-in
  // A 3:4 canvas, 540 pixels wide, in the middle.
  const wide = await t.pixels(page, [[5, 360], [360, 360], [380, 360], [640, 360], [640, 5], [900, 360], [920, 360], [1275, 360]]);
  assert.deepEqual(wide.map(t.isBlack), [true, true, false, false, false, false, true, true], JSON.stringify(wide));
  await page.screenshot({ path: path.join(out, 'landscape.png') });

  // A phone's viewport reloads the page; the menu is awaited afresh.
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  await page.goto(site.url);
  await t.waitFor(page, 'the menu', t.onScreen('MainPage'), 30);
  await new Promise((r) => setTimeout(r, 500));
  const tall = await t.pixels(page, [[2, 2], [387, 2], [2, 841], [387, 841], [195, 422]]);
  assert.deepEqual(tall.map(t.isBlack), [false, false, false, false, false], JSON.stringify(tall));
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(canvas, [780, 1688]);
  await page.screenshot({ path: path.join(out, 'tall-phone.png') });
});

test('a hidden page stops the frame loop and picks it up again when shown', async () => {
  const setHidden = (hidden) =>
    page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  await setHidden(true);
  const a = await t.state(page);
  await new Promise((r) => setTimeout(r, 500));
  const b = await t.state(page);
  assert.equal(b.frames, a.frames);
  assert.equal(b.looping, false);
  await setHidden(false);
  await t.waitFor(page, 'frames again', (s) => s.frames > b.frames + 5);
});
