// Helpers of the browser test: a static server for build-web/, headless Chromium, and the game
// read and touched through the page the way a player's finger would.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.ogg': 'audio/ogg',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.css': 'text/css',
  '.json': 'application/json',
  '.plist': 'application/xml',
};
// Compressed as a web server would: pictures and sound are compressed already.
const squeezed = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest']);

// Serves the files at the top of `dir` only, on a free port of 127.0.0.1, gzipped where the
// browser asks for it. `site.asked` lists the files asked for and `site.bytes` counts the bodies
// sent; `site.refuse(name)` makes the next request of that file fail mid-way, as a dropped
// connection does, and `site.override(name, text)` serves that text in the file's place.
export async function serve(dir) {
  const gzipped = new Map();
  const site = {
    asked: [], bytes: 0, refused: new Set(), overrides: new Map(),
    refuse(name) { this.refused.add(name); },
    override(name, text) { this.overrides.set(name, Buffer.from(text)); },
  };
  site.server = http.createServer((req, res) => {
    const name = path.basename(new URL(req.url, 'http://x').pathname) || 'index.html';
    site.asked.push(name);
    const file = path.join(dir, name);
    const ext = path.extname(name);
    if (!types[ext] || !fs.existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    const override = site.overrides.get(name);
    if (override) {
      res.writeHead(200, { 'Content-Type': types[ext], 'Cache-Control': 'no-cache' }).end(override);
      return;
    }
    // Kept by the browser, asked again each time and answered "not modified" when unchanged.
    const modified = fs.statSync(file).mtime.toUTCString();
    if (req.headers['if-modified-since'] === modified) {
      res.writeHead(304).end();
      return;
    }
    const headers = { 'Content-Type': types[ext], 'Cache-Control': 'no-cache', 'Last-Modified': modified };
    let body = fs.readFileSync(file);
    if (squeezed.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      const key = `${file}:${fs.statSync(file).mtimeMs}`;
      if (!gzipped.has(key)) gzipped.set(key, zlib.gzipSync(body, { level: 9 }));
      body = gzipped.get(key);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    site.bytes += body.length;
    res.writeHead(200, headers);
    if (site.refused.delete(name)) {
      res.write(body.subarray(0, body.length >> 1), () => res.destroy());
      return;
    }
    res.end(body);
  });
  await new Promise((resolve) => site.server.listen(0, '127.0.0.1', resolve));
  site.url = `http://127.0.0.1:${site.server.address().port}/`;
  return site;
}

export function chromiumPath() {
  for (const p of [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser'])
    if (p && fs.existsSync(p)) return p;
  return null;
}

// A fresh profile each time: nothing saved by an earlier run leaks in.
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sugar-isles-chromium-'));
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=user-gesture-required',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args, userDataDir: profile,
  });
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

export async function state(page) {
  return page.evaluate(() =>
    typeof Module !== 'undefined' && Module._sugar_debug_state
      ? JSON.parse(Module.UTF8ToString(Module._sugar_debug_state()))
      : null);
}

export async function waitFor(page, what, check, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < until) {
    last = await state(page).catch(() => null);
    if (last && check(last)) return last;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last && { ...last, sprites: undefined })}`);
}

export const onScreen = (name) => (s) => s.screen === name && !s.transition;

// Design coordinates (y up) to the page's CSS pixels, through the canvas's place and the fit.
export async function toPage(page, at) {
  const s = await state(page);
  const rect = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return {
    x: rect.left + ((at.x - s.origin[0]) / s.visible[0]) * rect.width,
    y: rect.top + (1 - (at.y - s.origin[1]) / s.visible[1]) * rect.height,
  };
}

export async function tap(page, at) {
  const p = await toPage(page, at);
  await page.touchscreen.tap(p.x, p.y);
}

export async function drag(page, from, to) {
  const a = await toPage(page, from);
  const b = await toPage(page, to);
  await page.touchscreen.touchStart(a.x, a.y);
  for (let i = 1; i <= 6; ++i)
    await page.touchscreen.touchMove(a.x + ((b.x - a.x) * i) / 6, a.y + ((b.y - a.y) * i) / 6);
  await page.touchscreen.touchEnd();
}

// The board's cell centres, as the game places them (8 x 8 cells of 55 units): where they are
// on the 480 x 800 layout, which stays centred on a screen of any height.
export function cell(s, row, column, gap = 0) {
  const board = 8 * 55;
  return {
    x: s.origin[0] + (s.visible[0] - board) / 2 + column * 55 + 27.5 + (gap * 55) / 2,
    y: s.origin[1] + (s.visible[1] - 800) / 2 + (800 - board) * 0.4 + row * 55 + 27.5,
  };
}

// RGBA of the listed page points in a screenshot, decoded by the browser itself.
export async function pixels(page, points) {
  const png = (await page.screenshot({ encoding: 'base64' }));
  const dpr = await page.evaluate(() => window.devicePixelRatio);
  return page.evaluate(async (b64, pts, scale) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return pts.map(([x, y]) => Array.from(g.getImageData(Math.floor(x * scale), Math.floor(y * scale), 1, 1).data));
  }, png, points, dpr);
}

export const isBlack = (rgba) => rgba[0] < 8 && rgba[1] < 8 && rgba[2] < 8;
