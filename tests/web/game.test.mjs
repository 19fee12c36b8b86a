// The browser build played in headless Chromium (WebGL through SwiftShader) with touch events:
// menu, map, the guided first swap, a level won and kept over a reload, the letterboxing, and
// the frame loop stopping while the page is hidden. Screenshots and measurements land in
// build-web/web-test/.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import * as p from './play.mjs';
import * as t from './support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const build = path.resolve(here, process.env.SUGAR_WEB_BUILD || '../../build-web');
const out = path.join(build, 'web-test');
const phone = { width: 480, height: 800, hasTouch: true, isMobile: true };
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
  let s = await p.openLevelGrid(page, path.join(out, 'map.png'));
  await page.screenshot({ path: path.join(out, 'level-grid.png') });
  await t.tap(page, p.levelButton(s, 1));  // level 2 is still locked
  await new Promise((r) => setTimeout(r, 600));
  assert.equal((await t.state(page)).screen, 'LevelPageView');
  s = await p.startLevel1(page, s);
  const [score, moves] = s.texts;
  assert.deepEqual([score, moves], ['0', '20']);
  await t.drag(page, t.cell(s, 2, 1), t.cell(s, 3, 1));  // the swap the arrows show
  s = await p.waitUntilStill(page);
  assert.equal(s.texts[1], '19');
  assert.ok(Number(s.texts[0]) > 0, `score after the guided swap: ${s.texts[0]}`);
});

test('level 1 played to a win stays won over a reload: level 2 opens', async () => {
  await p.playToWin(page, 19);
  await page.reload();
  const s = await p.openLevelGrid(page);
  await t.tap(page, p.levelButton(s, 1));
  await t.waitFor(page, 'level 2', t.onScreen('Controller'));
});

test('level 5 in the browser', async () => {
  await page.goto(`${site.url}?level=5`);
  await t.waitFor(page, 'level 5', t.onScreen('Controller'), 30);
  await t.waitFor(page, 'the targets panel to close', (x) => x.texts.length === 4, 15);
  await p.waitUntilStill(page);
  await page.screenshot({ path: path.join(out, 'level5.png') });
});

test('the canvas stays portrait: bars beside it in landscape, the whole window on a tall phone, sharp at 2x', async () => {
  await page.setViewport({ width: 1280, height: 720 });
  await page.goto(site.url);
  await t.waitFor(page, 'the menu', t.onScreen('MainPage'), 30);
  await new Promise((r) => setTimeout(r, 500));  // past the menu's fade-in
  // A 480:800 canvas, 432 pixels wide, in the middle.
  const wide = await t.pixels(page, [[5, 360], [416, 360], [432, 360], [640, 360], [640, 5], [848, 360], [864, 360], [1275, 360]]);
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
