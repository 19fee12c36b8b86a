// Playing the game in a page as a player would: the menus by touch, the board read from the
// page's test hook, swaps that make a line, a level played to its end.
import * as t from './support.mjs';

export const kPlay = { x: 240, y: 320 };
export const kIsland = { x: 240, y: 400 };

// The level grid's button of level k + 1 (k counts from 0 on the first island's page).
export function levelButton(s, k) {
  const c = t.cell(s, 8 - 2 * Math.floor(k / 4), 2 * (k % 4));
  return { x: c.x + 0.06 * 480, y: c.y };
}

export async function openLevelGrid(page, mapShot) {
  await t.waitFor(page, 'the menu', t.onScreen('MainPage'), 30);
  await t.tap(page, kPlay);
  await t.waitFor(page, 'the map', t.onScreen('IslandPageView'));
  if (mapShot) await page.screenshot({ path: mapShot });
  await t.tap(page, kIsland);
  return t.waitFor(page, 'the level grid', t.onScreen('LevelPageView'));
}

// The board as colours 1 to 5 by [row][column], row 0 at the bottom; null where no plain candy
// rests on a cell centre (specials, blockers, pieces on the move).
export async function readBoard(page) {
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
export function findSwap(b) {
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
export async function waitUntilStill(page, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  let previous = '';
  let since = Date.now();
  while (Date.now() < until) {
    const { s, board } = await readBoard(page);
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

// Level 1's board, from the menu or from the level grid `grid` shows, once its target panel
// has closed and the candies rest.
export async function startLevel1(page, grid) {
  const s = grid || await openLevelGrid(page);
  await t.tap(page, levelButton(s, 0));
  await t.waitFor(page, 'level 1', t.onScreen('Controller'));
  // The target panel opens over the board first (its count is a second "12"); moves wait for it.
  await t.waitFor(page, 'the target panel to close', (x) => x.texts.length === 3, 15);
  return waitUntilStill(page);
}

// Swaps that make lines, one after another, until the level's win has been saved (or the moves
// run out, which fails).
export async function playToWin(page, moves = 20) {
  const writes = await page.evaluate(() => Module.sugarSave.writes);
  for (let move = 0; move < moves; ++move) {
    const { s, board } = await readBoard(page);
    if (s.screen !== 'Controller' || s.texts.length < 2) break;
    const swap = findSwap(board);
    if (!swap) throw new Error(`no swap found on ${JSON.stringify(board)}`);
    await drag(page, s, swap);
    await waitUntilStill(page);
    if (await page.evaluate((w) => Module.sugarSave.writes > w, writes)) break;
  }
  await page.waitForFunction((w) => Module.sugarSave.writes > w && !Module.sugarSave.busy, { timeout: 30000 }, writes);
}

async function drag(page, s, [from, to]) {
  await t.drag(page, t.cell(s, ...from), t.cell(s, ...to));
}
