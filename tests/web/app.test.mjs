// The browser build as an installed web app: the load on a phone's network, a failed download
// and its retry, installability and offline play, two tabs saving, an update of the build, a
// blurred page pausing and a bad address. Measurements land in build-web/web-test/load.json.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { PredefinedNetworkConditions } from 'puppeteer-core';
import * as p from './play.mjs';
import * as t from './support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const build = path.resolve(here, process.env.SUGAR_WEB_BUILD || '../../build-web');
const out = path.join(build, 'web-test');
const phone = { width: 390, height: 844, deviceScaleFactor: 1, hasTouch: true, isMobile: true };
const report = {};

let site;
let chromium;

before(async () => {
  fs.mkdirSync(out, { recursive: true });
  site = await t.serve(build);
  chromium = await t.launch();
});

after(async () => {
  fs.writeFileSync(path.join(out, 'load.json'), `${JSON.stringify(report, null, 2)}\n`);
  console.log(`load: ${JSON.stringify(report)}`);
  await chromium?.close();
  site?.server.close();
});

// Each test in a browser profile of its own (its own storage, caches and service worker);
// pages opened in one context share them, as a user's tabs do.
async function newPage(context) {
  const page = await (context || await chromium.browser.createBrowserContext()).newPage();
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  await page.setViewport(phone);
  return page;
}

// The page's loading overlay as the player sees it: shown or gone, its line and its button.
const overlay = (page) => page.evaluate(() => {
  const load = document.getElementById('load');
  return load && {
    status: document.getElementById('status').textContent,
    retry: !document.getElementById('retry').hidden,
    fill: document.getElementById('fill').style.width,
  };
});

// The progress the site's tabs stored, read from the browser's IndexedDB as the game left it.
const stored = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('/save');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/progress.store');
    get.onsuccess = () => resolve(get.result ? JSON.parse(new TextDecoder().decode(get.result.contents)) : null);
    get.onerror = () => reject(get.error);
  };
}));

test('on Fast 4G the bar shows from the first paint and the menu takes input in time', async () => {
  const page = await newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  let wire = 0;
  const files = {};
  cdp.on('Network.loadingFinished', (e) => { wire += e.encodedDataLength; });
  cdp.on('Network.responseReceived', (e) => { files[e.requestId] = path.basename(new URL(e.response.url).pathname); });
  const onWire = {};
  cdp.on('Network.loadingFinished', (e) => { if (files[e.requestId]) onWire[files[e.requestId]] = e.encodedDataLength; });
  await page.emulateNetworkConditions(PredefinedNetworkConditions['Fast 4G']);
  const servedAtStart = site.bytes;
  await page.goto(site.url, { waitUntil: 'domcontentloaded' });
  const first = await page.waitForFunction(() => {
    const paint = performance.getEntriesByName('first-paint')[0];
    return paint && { at: paint.startTime, bar: !!document.getElementById('bar') };
  }, { polling: 'raf', timeout: 30000 });
  const paint = await first.jsonValue();
  assert.ok(paint.bar, 'the first paint shows the progress bar');
  await page.waitForFunction(() => parseInt(document.getElementById('fill').style.width, 10) > 0, { timeout: 30000 });
  await page.screenshot({ path: path.join(out, 'loading-progress.png') });
  await t.waitFor(page, 'the menu', t.onScreen('MainPage'), 60);
  // Input is taken once the fade to the menu has ended: a tap on play opens the map.
  const menuAt = await page.evaluate(() => performance.now());
  const beforeMenu = wire;
  const servedBeforeMenu = site.bytes;
  await t.tap(page, p.kPlay);
  await t.waitFor(page, 'the map', (s) => s.screen === 'IslandPageView');
  await page.waitForFunction(() => performance.getEntriesByType('resource').some((e) => e.name.endsWith('gameplay.ogg')),
    { timeout: 30000 });
  await new Promise((r) => setTimeout(r, 1500));  // the music's download
  Object.assign(report, {
    firstPaintMs: Math.round(paint.at), menuTakesInputMs: Math.round(menuAt),
    wireBytesBeforeMenu: beforeMenu, wireBytesInAll: wire, onWire,
    servedBytesBeforeMenu: servedBeforeMenu - servedAtStart, servedBytesInAll: site.bytes - servedAtStart,
  });
  for (const name of ['sugar-isles.js', 'sugar-isles.wasm', 'sugar-isles.data', 'gameplay.ogg'])
    report[name] = fs.statSync(path.join(build, name)).size;
  assert.ok(onWire['gameplay.ogg'] > 0, 'the music comes down after the menu');
  await page.close();
});

test('a failed download says so with a button, and the button fetches what is missing', async () => {
  const page = await newPage();
  await page.setCacheEnabled(false);
  site.refuse('sugar-isles.data');
  await page.goto(site.url);
  await page.waitForFunction(() => !document.getElementById('retry').hidden, { timeout: 30000 });
  const failed = await overlay(page);
  assert.equal(failed.status, 'The download failed: check the connection.');
  await page.screenshot({ path: path.join(out, 'download-failed.png') });
  await page.tap('#retry');
  await t.waitFor(page, 'the menu', t.onScreen('MainPage'), 30);
  assert.equal(await overlay(page), null);
  await page.close();
});

test('installable, and after one visit it starts and plays with the network off', async () => {
  // The profile's own context: Chromium installs nothing from a private one.
  const page = await newPage(chromium.browser.defaultBrowserContext());
  await page.goto(site.url);
  await t.waitFor(page, 'the menu', t.onScreen('MainPage'), 30);
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  // The worker has kept every file of the build.
  await page.waitForFunction(async () => {
    await navigator.serviceWorker.ready;
    const names = (await caches.keys()).filter((n) => n.startsWith('sugar-isles-'));
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 10;
  }, { timeout: 30000, polling: 200 });

  // The network off for the page and for its worker alike.
  const worker = await (await chromium.browser.waitForTarget((x) => x.type() === 'service_worker')).createCDPSession();
  for (const session of [cdp, worker]) {
    await session.send('Network.enable');
    await session.send('Network.setCacheDisabled', { cacheDisabled: true });
    await session.send('Network.emulateNetworkConditions',
      { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  }
  const asked = site.asked.length;
  await page.reload();
  let s = await p.startLevel1(page);
  assert.deepEqual(s.texts.slice(0, 2), ['0', '20']);
  await t.drag(page, t.cell(s, 2, 1), t.cell(s, 3, 1));  // the guided swap
  s = await p.waitUntilStill(page);
  assert.equal(s.texts[1], '19');
  // Only the browser's own check for a newer worker goes past the page's and the worker's network.
  assert.deepEqual(site.asked.slice(asked).filter((name) => name !== 'sw.js'), [], 'asked of the server');
  await worker.detach();  // the network back on for the worker
  await page.close();
});

test('two tabs: the second says so, and a lower score saved there keeps the better one', async () => {
  // In the profile the worker already serves: the update below finds this progress.
  const profile = chromium.browser.defaultBrowserContext();
  const open = async (seed) => {
    const page = await newPage(profile);
    await page.goto(`${site.url}?seed=${seed}`);
    await t.waitFor(page, 'the menu', t.onScreen('MainPage'), 30);
    return page;
  };
  const noted = (page) => page.$eval('#note', (n) => !n.hidden);
  // The line shows in the later tab only, and goes when the earlier one is closed.
  const earlier = await open(1);
  const second = await open(11);
  assert.deepEqual([await noted(earlier), await noted(second)], [false, true]);
  assert.match(await second.$eval('#note', (n) => n.textContent), /open in another tab/);
  await earlier.close();
  await second.waitForFunction(() => document.getElementById('note').hidden, { timeout: 10000 });
  const first = await open(5);
  assert.equal(await noted(first), true);
  await first.screenshot({ path: path.join(out, 'second-tab.png') });

  for (const page of [first, second]) {
    await page.bringToFront();
    await p.startLevel1(page);
  }
  await first.bringToFront();
  await p.playToWin(first);
  const afterFirst = await stored(first);
  const firstBest = Number(afterFirst.strings.BestScores.split(',')[0]);
  await second.bringToFront();
  await p.playToWin(second);
  const both = await stored(second);
  const best = both.strings.BestScores.split(',').map(Number);
  report.twoTabs = { firstBest, secondSaved: best[0] };
  assert.ok(best[0] >= firstBest, `the better score ${firstBest} is kept: ${best[0]}`);
  assert.ok(Number(both.strings.StarValues.split(',')[0]) >= Number(afterFirst.strings.StarValues.split(',')[0]));
  assert.equal(both.ints.unlockValue, 2);
  await first.close();
  await second.close();
});

test('a new build takes over whole, and the saved progress stays', async () => {
  const profile = chromium.browser.defaultBrowserContext();
  const visit = async () => {
    const page = await newPage(profile);
    await page.goto(site.url);
    await t.waitFor(page, 'the menu', t.onScreen('MainPage'), 30);
    return page;
  };
  let page = await visit();
  const progress = await stored(page);
  assert.ok(progress, 'the two tabs left progress');
  await page.close();
  // The next build: its worker differs (its build id does).
  const worker = fs.readFileSync(path.join(build, 'sw.js'), 'utf8');
  site.override('sw.js', worker.replace(/const BUILD = '([^']*)'/, "const BUILD = '$1-next'"));
  page = await visit();
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  // It waits while a page of the old build is open, then takes over and drops the old cache.
  await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => !!r.waiting),
    { timeout: 30000, polling: 200 });
  await page.close();
  page = await visit();
  await page.waitForFunction(async () => {
    const names = (await caches.keys()).filter((n) => n.startsWith('sugar-isles-'));
    return names.length === 1 && names[0].endsWith('-next') && (await (await caches.open(names[0])).keys()).length >= 10;
  }, { timeout: 30000, polling: 200 });
  assert.deepEqual(await stored(page), progress);
  await page.close();
  site.overrides.clear();
});

test('a page behind another window pauses, and resumes where it was', async () => {
  const page = await newPage();
  await page.goto(site.url);
  await t.waitFor(page, 'the menu', t.onScreen('MainPage'), 30);
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
  const a = await t.state(page);
  await new Promise((r) => setTimeout(r, 500));
  const b = await t.state(page);
  assert.equal(b.frames, a.frames);
  assert.equal(b.looping, false);
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
  await t.waitFor(page, 'frames again', (s) => s.frames > b.frames + 5);
  assert.equal((await t.state(page)).screen, 'MainPage');
  await page.close();
});

test('?level= out of range opens the menu with one log line; a locked level opens', async () => {
  for (const [level, screen] of [['0', 'MainPage'], ['193', 'MainPage'], ['7', 'Controller']]) {
    const page = await newPage();
    const lines = [];
    page.on('console', (m) => { if (/no level/.test(m.text())) lines.push(`${m.type()}: ${m.text()}`); });
    await page.goto(`${site.url}?level=${level}`);
    await t.waitFor(page, screen, t.onScreen(screen), 30);
    assert.deepEqual(lines, screen === 'MainPage'
      ? [`log: There is no level ${level} (levels are 1 to 192); opening the menu`] : []);
    await page.close();
  }
});
