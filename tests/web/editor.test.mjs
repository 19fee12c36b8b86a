// The level editor in headless Chromium: a level built by clicks and taps, its warnings coming and
// going, a short bot check in Web Workers, one move in Play and back through the game's pause
// panel, and the saved file read by the game. Screenshots land in build-web/web-test/editor/.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import * as t from './support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const build = path.resolve(here, process.env.SUGAR_WEB_BUILD || '../../build-web');
const binary = path.resolve(here, process.env.SUGAR_BINARY || '../../build/app/sugar-isles');
const out = path.join(build, 'web-test', 'editor');
const downloads = path.join(out, 'downloads');
const CELL = 55;

let site;
let chromium;
let page;

before(async () => {
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(downloads, { recursive: true });
  site = await t.serve(build);
  chromium = await t.launch();
  page = await chromium.browser.newPage();
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
});

after(async () => {
  await chromium?.close();
  site?.server.close();
});

const warnings = () => page.$$eval('#warnings li:not(.ok)', (items) => items.map((li) => li.textContent));

// Taps a board cell (row 0 at the bottom) with the finger, as on a phone.
async function tapCell(r, c) {
  const box = await page.$eval('#board', (e) => {
    const b = e.getBoundingClientRect();
    return { left: b.left, top: b.top, scale: b.width / e.width };
  });
  await page.touchscreen.tap(box.left + (c + 0.5) * CELL * box.scale, box.top + (7 - r + 0.5) * CELL * box.scale);
}

async function tool(key) {
  await page.keyboard.press(key);
}

async function setField(selector, value) {
  await page.$eval(selector, (e, v) => { e.value = v; e.dispatchEvent(new Event('change')); }, String(value));
}

test('a level built by taps, with a warning that comes and goes, checked, played and saved', async () => {
  await page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true });
  const opened = Date.now();
  await page.goto(`${site.url}editor.html`);
  await page.waitForSelector('body[data-ready="1"]');
  console.log(`editor ready in ${Date.now() - opened} ms`);
  await page.click('#new');

  // A shape with holes (the two top corners), two ice cells, a bomb; the fixed opening gives a
  // swap that lines three purple drops up in the bottom row.
  await tool('h');
  await tapCell(7, 0);
  await tapCell(7, 7);
  await tool('i');
  await tapCell(3, 3);
  await tapCell(3, 4);
  await tool('b');
  await tapCell(5, 5);
  await page.click('#tools [data-tool="colour"]');
  await page.select('#colour', '1');
  for (const [r, c] of [[0, 0], [0, 1], [1, 2]]) await tapCell(r, c);
  await page.select('#colour', '2');
  await tapCell(0, 2);

  // Two targets: the ice and purple drops.
  await page.select('#targets .target:nth-child(1) select', '15');
  await setField('#targets .target:nth-child(1) input', 2);
  await page.select('#targets .target:nth-child(2) select', '1');
  await setField('#targets .target:nth-child(2) input', 10);

  await setField('#moves', 15);
  assert.match((await warnings()).join('\n'), /bombs with 15 moves, fewer than 20/);
  await setField('#moves', 25);
  assert.deepEqual(await warnings(), []);
  // Undo brings the warning back, redo takes it away again.
  await page.click('#undo');
  assert.equal((await warnings()).length, 1);
  await page.click('#redo');
  assert.deepEqual(await warnings(), []);
  await page.screenshot({ path: path.join(out, 'editor-phone.png'), fullPage: true });

  // Check: a few games of each bot, run in Workers.
  await setField('#games', 4);
  await page.click('#check');
  await page.waitForSelector('body[data-checked="done"]', { timeout: 240000 });
  const rows = await page.$$eval('#result tr', (trs) => trs.slice(1).map((tr) => [...tr.cells].map((c) => c.textContent)));
  assert.deepEqual(rows.map((r) => [r[0], r[1]]), [['player', '4'], ['greedy', '4']]);
  for (const r of rows) assert.match(r[2], /^\d+ %$/);
  assert.match(await page.$eval('#result', (e) => e.textContent), /Band \(player bot\): \w/);
  await page.screenshot({ path: path.join(out, 'check.png'), fullPage: true });

  // Play: the game opens on this level; one move, then back with the level as it was.
  const before = await page.evaluate(() => localStorage.getItem('sugar-isles-editor-level'));
  await page.setViewport({ width: 480, height: 800, hasTouch: true, isMobile: true });
  await page.click('#play');
  const frame = await (await page.waitForSelector('#playframe iframe')).contentFrame();
  let s = await t.waitFor(frame, 'the edited level', t.onScreen('Controller'), 60);
  s = await t.waitFor(frame, 'the moves shown', (x) => x.texts.includes('25'), 30);
  // The swap is taken once the targets panel has gone: tried until the moves count down.
  const at = async (r, c) => t.toPage(frame, t.cell(s, r, c));
  const [a, b] = [await at(1, 2), await at(0, 2)];
  let played = false;
  for (let attempt = 0; attempt < 8 && !played; ++attempt) {
    await page.touchscreen.touchStart(a.x, a.y);
    for (let i = 1; i <= 6; ++i) await page.touchscreen.touchMove(a.x + ((b.x - a.x) * i) / 6, a.y + ((b.y - a.y) * i) / 6);
    await page.touchscreen.touchEnd();
    played = await t.waitFor(frame, 'a move played', (x) => x.texts.includes('24'), 2).then(() => true, () => false);
  }
  assert.ok(played, 'the fixed swap was played');
  await new Promise((r) => setTimeout(r, 1000));
  await page.screenshot({ path: path.join(out, 'play.png') });
  // Back through the game's own way out: its pause button, then the panel's leave button.
  const tapBox = async ([x0, y0, x1, y1]) => {
    const p = await t.toPage(frame, { x: (x0 + x1) / 2, y: (y0 + y1) / 2 });
    await page.touchscreen.tap(p.x, p.y);
  };
  // A busy machine may take a while to draw the panel: each tap waits for it before the next,
  // and a tap that lands on the open panel does nothing, so no tap closes it again.
  const pause = s.buttons[0];
  let paused = false;
  for (let attempt = 0; attempt < 8 && !paused; ++attempt) {
    await tapBox(pause);
    paused = await t.waitFor(frame, 'the pause panel', (x) => x.buttons.length === 3, 3).then(
      (x) => { s = x; return true; }, () => false);
  }
  assert.ok(paused, 'the pause panel opened');
  await tapBox(s.buttons.reduce((a, b) => (b[0] + b[2] > a[0] + a[2] ? b : a)));
  await page.waitForSelector('#playframe', { hidden: true });
  assert.equal(await page.evaluate(() => localStorage.getItem('sugar-isles-editor-level')), before);

  // Save, and the game's reader plays the file.
  await page.click('#save');
  let saved = null;
  for (let i = 0; i < 100 && !saved; ++i) {
    saved = fs.readdirSync(downloads).find((f) => f.endsWith('.json'));
    if (!saved) await new Promise((r) => setTimeout(r, 100));
  }
  assert.ok(saved, 'the level file was downloaded');
  const file = path.join(downloads, saved);
  const doc = JSON.parse(fs.readFileSync(file, 'utf8'));
  assert.equal(doc.a[7][0], 0);
  assert.equal(doc.a[3][3], -1);
  assert.equal(doc.a[5][5], 10);
  assert.equal(doc.move, 25);
  assert.equal(doc.target_2[14], 2);
  assert.equal(doc.target_2[0], 10);
  if (fs.existsSync(binary)) {
    execFileSync(binary, ['check-level', file]);
    const game = JSON.parse(execFileSync(binary, ['sim', '--level', '12', '--level-file', file, '--games', '1', '--bot', 'greedy']));
    assert.equal(game.errors.length, 0);
    assert.equal(game.games, 1);
  }
});

test('a file the game would refuse is not opened, and one line says why', async () => {
  const bad = path.join(out, 'bad-level.json');
  fs.writeFileSync(bad, '{"target": 100, "move": 0, "gap": 0}');
  const kept = await page.evaluate(() => localStorage.getItem('sugar-isles-editor-level'));
  const input = await page.$('#file');
  await input.uploadFile(bad);
  await page.waitForFunction(() => /not a level the game can read/.test(document.getElementById('status').textContent));
  assert.match(await page.$eval('#status', (e) => e.textContent), /"move" 0 is outside 1 to 999/);
  assert.equal(await page.evaluate(() => localStorage.getItem('sugar-isles-editor-level')), kept);
  // The work in progress comes back on a reload.
  await page.reload();
  await page.waitForSelector('body[data-ready="1"]');
  assert.equal(await page.$eval('#moves', (e) => e.value), '25');
});

test('a shipped level opened as it stands is warned of as a copy, and one hole makes it new', async () => {
  await page.select('#shipped', '30');
  await page.waitForFunction(() => /Opened level 30/.test(document.getElementById('status').textContent));
  assert.match((await warnings()).join('\n'), /a copy of shipped level 30/);
  await setField('#moves', 40);
  assert.match((await warnings()).join('\n'), /a copy of shipped level 30/);
  await tool('h');
  await tapCell(7, 0);
  assert.doesNotMatch((await warnings()).join('\n'), /a copy of shipped level/);
});
