// Every screen whole on the phone shapes of today, a tablet and a landscape window, walked by
// touch: the menu's, the map's and the level grid's buttons, level 1's corner candies and its
// moves number inside the canvas; then the back navigation and the on-screen buttons walking
// back from the game to the menu. Screenshots land in build-web/web-test/.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import * as t from './support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const build = path.resolve(here, process.env.SUGAR_WEB_BUILD || '../../build-web');
const out = path.join(build, 'web-test');
const kPlay = { x: 240, y: 320 };
const kIsland = { x: 240, y: 400 };
const kCorners = [[0, 0], [0, 7], [7, 0], [7, 7]];

let site;
let chromium;

before(async () => {
  fs.mkdirSync(out, { recursive: true });
  site = await t.serve(build);
  chromium = await t.launch();
});

after(async () => {
  await chromium?.close();
  site?.server.close();
});

async function phonePage(width, height, deviceScaleFactor = 3) {
  const page = await chromium.browser.newPage();
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  await page.setViewport({ width, height, deviceScaleFactor, hasTouch: true, isMobile: deviceScaleFactor > 1 });
  return page;
}

const centre = ([l, b, r, top]) => ({ x: (l + r) / 2, y: (b + top) / 2 });

// Every box [left, bottom, right, top] in design units lies inside the visible area, and its
// corners inside the canvas on the page.
async function expectInside(page, boxes, what) {
  const s = await t.state(page);
  const [ox, oy] = s.origin;
  const [vw, vh] = s.visible;
  const rect = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
  });
  assert.ok(boxes.length > 0, `no ${what}`);
  for (const box of boxes) {
    const [l, b, r, top] = box.slice(-4);
    const text = `${what} ${JSON.stringify(box)} in ${JSON.stringify([ox, oy, vw, vh])}`;
    assert.ok(l >= ox - 0.5 && r <= ox + vw + 0.5 && b >= oy - 0.5 && top <= oy + vh + 0.5, text);
    const a = await t.toPage(page, { x: l, y: b });
    const c = await t.toPage(page, { x: r, y: top });
    assert.ok(a.x >= rect.left - 0.5 && c.x <= rect.right + 0.5 && c.y >= rect.top - 0.5 && a.y <= rect.bottom + 0.5,
      `${text}: outside the canvas`);
  }
}

// The buttons whose centres lie on the page shown (the other pages lie beside it).
const buttonsShown = (s) => s.buttons.filter((b) => {
  const c = centre(b);
  return c.x >= s.origin[0] && c.x <= s.origin[0] + s.visible[0];
});

async function walkToLevelOne(page, shots, checkHistory) {
  await page.goto(site.url);
  let s = await t.waitFor(page, 'the menu', t.onScreen('MainPage'), 30);
  const entries = await page.evaluate(() => history.length);
  await new Promise((r) => setTimeout(r, 400));  // past the fade
  s = await t.state(page);
  await expectInside(page, buttonsShown(s), 'menu button');
  if (shots) await page.screenshot({ path: path.join(out, `${shots}-menu.png`) });
  await t.tap(page, kPlay);
  s = await t.waitFor(page, 'the map', t.onScreen('IslandPageView'));
  // The page's own entry comes with the first touch, not before.
  if (checkHistory) assert.equal(await page.evaluate(() => history.length), entries + 1);
  await expectInside(page, buttonsShown(s), 'map button');
  await t.tap(page, kIsland);
  s = await t.waitFor(page, 'the level grid', t.onScreen('LevelPageView'));
  const grid = buttonsShown(s);
  assert.equal(grid.length, 17, 'sixteen levels and the back button');
  await expectInside(page, grid, 'grid button');
  if (shots) await page.screenshot({ path: path.join(out, `${shots}-level-grid.png`) });
  // Level 1 is the top-left level button.
  const levels = grid.filter((b) => b[2] - b[0] > 80);
  const first = levels.reduce((a, b) => (centre(b).y > centre(a).y + 1 || (Math.abs(centre(b).y - centre(a).y) <= 1 && centre(b).x < centre(a).x) ? b : a));
  await t.tap(page, centre(first));
  await t.waitFor(page, 'level 1', t.onScreen('Controller'));
  return t.waitFor(page, 'the target panel to close', (x) => x.texts.length === 3, 15);
}

async function expectBoardWhole(page) {
  await new Promise((r) => setTimeout(r, 1200));  // the candies have dropped in
  const s = await t.state(page);
  const ids = await page.evaluate(() =>
    [1, 2, 3, 4, 5].map((i) => Module.ccall('sugar_debug_frame_id', 'number', ['string'], [`simple${i}.png`])));
  const points = [];
  for (const [row, column] of kCorners) {
    const at = t.cell(s, row, column);
    const candy = s.sprites.find(([f, x, y]) => ids.includes(f) && Math.abs(x - at.x) <= 1 && Math.abs(y - at.y) <= 1);
    assert.ok(candy, `a candy on corner cell ${row},${column}`);
    await expectInside(page, [[at.x - 27.5, at.y - 27.5, at.x + 27.5, at.y + 27.5]], `corner cell ${row},${column}`);
    const p = await t.toPage(page, at);
    points.push([p.x, p.y]);
  }
  // Drawn there: the candy's colour (under the guide's shade on level 1), not the black around
  // the canvas.
  const colours = await t.pixels(page, points);
  for (const c of colours) assert.ok(!t.isBlack(c) && Math.max(...c.slice(0, 3)) - Math.min(...c.slice(0, 3)) > 20, JSON.stringify(colours));
  const moves = s.labels.find((l) => l[0] === s.texts[1]);
  assert.ok(moves, 'the moves number');
  await expectInside(page, [moves], 'moves number');
  await expectInside(page, buttonsShown(s), 'pause button');
}

// The back navigation from the game: one screen back each time, as Escape goes, and out of the
// page from the main menu. The page was opened after about:blank.
async function walkBackByNavigation(page) {
  const back = async (screen) => {
    await page.goBack({ timeout: 3000 }).catch(() => {});  // a same-page entry: no load to wait for
    return t.waitFor(page, screen, t.onScreen(screen));
  };
  await back('LevelPageView');
  await back('IslandPageView');
  await back('MainPage');
  await page.goBack({ timeout: 3000 }).catch(() => {});
  await page.waitForFunction(() => location.href === 'about:blank', { timeout: 10000 });
}

// The pause button, the panel's leave button and the back buttons, by touch.
async function walkBackByButtons(page) {
  const tapButton = async (pick) => t.tap(page, centre(pick(buttonsShown(await t.state(page)))));
  const smallest = (list) => list.reduce((a, b) => (b[2] - b[0] < a[2] - a[0] ? b : a));
  await tapButton(smallest);  // the pause button
  const s = await t.waitFor(page, 'the pause panel', (x) => buttonsShown(x).length === 3);
  await expectInside(page, buttonsShown(s), 'pause panel button');
  await page.screenshot({ path: path.join(out, '412x915-paused.png') });
  await tapButton((list) => list.reduce((a, b) => (centre(b).x > centre(a).x ? b : a)));  // leave
  await t.waitFor(page, 'the level grid', t.onScreen('LevelPageView'));
  await tapButton(smallest);
  await t.waitFor(page, 'the map', t.onScreen('IslandPageView'));
  await tapButton(smallest);
  await t.waitFor(page, 'the menu', t.onScreen('MainPage'));
}

const kShapes = [
  [360, 800, 3],
  [390, 844, 3, 'then the back navigation walks game, grid, map, menu and leaves the page', walkBackByNavigation],
  [412, 915, 3, 'then the pause and back buttons walk game, grid, map, menu', walkBackByButtons],
  [768, 1024, 1],
  [1280, 720, 1],
];
for (const [width, height, density, more, walkBack] of kShapes) {
  test(`${width} x ${height}: menu, map, grid and level 1 whole by touch${more ? `; ${more}` : ''}`, async () => {
    const page = await phonePage(width, height, density);
    try {
      await page.goto('about:blank');
      await walkToLevelOne(page, width === 390 ? '390x844' : null, walkBack === walkBackByNavigation);
      await expectBoardWhole(page);
      if (walkBack) await walkBack(page);
    } finally {
      await page.close();
    }
  });
}

test('390 x 844: level 2 as it opens', async () => {
  const page = await phonePage(390, 844);
  try {
    await page.goto(`${site.url}?level=2`);
    await t.waitFor(page, 'level 2', t.onScreen('Controller'), 30);
    // Score, moves and two target counts once the level-start panel has taken its own away.
    await t.waitFor(page, 'the target panel to close', (x) => x.texts.length === 4, 20);
    await expectBoardWhole(page);
    await page.screenshot({ path: path.join(out, '390x844-level2.png') });
  } finally {
    await page.close();
  }
});

// Resized while playing: the screen lays itself out again.
test('a turned phone and back: the level lays itself out again', async () => {
  const page = await phonePage(412, 915);
  try {
    await page.goto(`${site.url}?level=1`);
    await t.waitFor(page, 'level 1', t.onScreen('Controller'), 30);
    await t.waitFor(page, 'the target panel to close', (x) => x.texts.length === 3, 15);
    const before = (await t.state(page)).labels.find((l) => l[0] === '20');
    await page.setViewport({ width: 915, height: 412, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    await new Promise((r) => setTimeout(r, 300));
    await expectBoardWhole(page);
    await page.setViewport({ width: 412, height: 915, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    await new Promise((r) => setTimeout(r, 300));
    await expectBoardWhole(page);
    assert.deepEqual((await t.state(page)).labels.find((l) => l[0] === '20'), before);
  } finally {
    await page.close();
  }
});
