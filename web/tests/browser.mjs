// The browser edition in a real browser: Debian's chromium, headless, driven by puppeteer-core.
//   node web/tests/browser.mjs SITE_DIR MODULES_DIR CHECK
// SITE_DIR is the built page (build-web/game/site), MODULES_DIR the folder whose node_modules
// holds puppeteer-core (npm ci of this folder's lockfile), CHECK one of the names in `checks`
// below. Each run starts its own server (web/serve.mjs) on a free port of 127.0.0.1 and its own
// browser with an empty profile, and stops both by their process ids. Any error in the page's
// console, or an uncaught one, fails the check.
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync, symlinkSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';

const here = dirname(fileURLToPath(import.meta.url));
const [, , siteArg, modulesArg, checkName] = process.argv;
if (!siteArg || !modulesArg || !checkName) {
  console.error('usage: node browser.mjs SITE_DIR MODULES_DIR CHECK');
  process.exit(2);
}
const site = resolve(siteArg);
const puppeteer = createRequire(join(resolve(modulesArg), 'package.json'))('puppeteer-core');

// --- the browser and the server ---------------------------------------------------------------

function findChromium() {
  if (process.env.LM_CHROMIUM) return process.env.LM_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter))
    for (const name of ['chromium', 'chromium-browser']) {
      const path = join(dir, name);
      if (existsSync(path)) return path;
    }
  throw new Error('no chromium on PATH (install the Debian package chromium, or set LM_CHROMIUM)');
}

// Starts web/serve.mjs on a free port; resolves to {url, stop}.
function startServer(dir) {
  return new Promise((ok, fail) => {
    const child = spawn(process.execPath, [join(here, '..', 'serve.mjs'), dir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    const timer = setTimeout(() => fail(new Error('the server did not say where it listens')), 10000);
    child.on('exit', (code) => fail(new Error(`the server ended at once (exit ${code})`)));
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = out.match(/serving (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (!m) return;
      clearTimeout(timer);
      child.removeAllListeners('exit');
      ok({
        url: m[1],
        stop: () => new Promise((done) => {
          if (child.exitCode !== null) return done();
          child.on('exit', done);
          process.kill(child.pid, 'SIGTERM');
        }),
      });
    });
  });
}

async function launchBrowser(userDataDir) {
  const args = [
    // WebGL without a GPU: SwiftShader, which chromium only uses when told that is intended.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    // This machine has no network: no background connections, no updates, no sign-in.
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--no-default-browser-check',
    // Containers often have a small /dev/shm.
    '--disable-dev-shm-usage',
    // A page kept running behind others would not be throttled on a desktop either.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
  ];
  // Chromium refuses to start as root with its sandbox; a user's run keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir, args,
                            protocolTimeout: 60000 });
}

// --- the page -----------------------------------------------------------------------------------

const consoleErrors = [];
function watch(page) {
  page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
  page.on('pageerror', (e) => consoleErrors.push(String(e)));
  page.on('requestfailed', (r) => consoleErrors.push(`${r.url()}: ${r.failure()?.errorText}`));
  page.on('response', (r) => { if (r.status() >= 400) consoleErrors.push(`${r.url()}: HTTP ${r.status()}`); });
}

async function poll(what, fn, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  let last;
  for (;;) {
    last = await fn();
    if (last) return last;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// The game's JSON picture (docs/automation.md), null before the game runs.
async function state(page) {
  const text = await page.evaluate(() =>
    window.Module && Module.running ? Module.ccall('lm_state_json', 'string', [], []) : null);
  return text && JSON.parse(text);
}

async function waitFor(page, what, test, timeoutMs) {
  return poll(what, async () => { const s = await state(page); return s && test(s) ? s : null; }, timeoutMs);
}

async function openGame(page, url, query = '') {
  await page.goto(url + query, { waitUntil: 'load' });
  await waitFor(page, 'the game to start', () => true, 60000);
}

// Design position (800 x 480, origin lower left) to the page's CSS pixels over the canvas.
async function toPage(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  const s = Math.min(r.width / 800, r.height / 480);
  const mx = (r.width - 800 * s) / 2, my = (r.height - 480 * s) / 2;
  return { x: r.left + mx + x * s, y: r.top + my + (480 - y) * s };
}

// LM_WEB_SHOTS=DIR: the checks that show a screen save it there as PNG (the docs' pictures).
async function keepShot(page, name) {
  if (process.env.LM_WEB_SHOTS) await page.screenshot({ path: join(process.env.LM_WEB_SHOTS, name) });
}

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// A press held for a few frames, as a finger does.
async function click(page, x, y) {
  const p = await toPage(page, x, y);
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  await pause(120);
  await page.mouse.up();
}

async function touch(page, x, y) {
  const p = await toPage(page, x, y);
  await page.touchscreen.touchStart(p.x, p.y);
  await pause(120);
  await page.touchscreen.touchEnd();
}

async function drag(page, from, to) {
  const a = await toPage(page, from.x, from.y), b = await toPage(page, to.x, to.y);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  for (let i = 1; i <= 6; ++i) {
    await pause(40);
    await page.mouse.move(a.x + (b.x - a.x) * i / 6, a.y + (b.y - a.y) * i / 6);
  }
  await pause(80);
  await page.mouse.up();
}

// The title after its intro story (the first start of a session tells it; its skip button is
// at the lower right).
async function toTitle(page, press = click) {
  await waitFor(page, 'the title', (s) => s.scene === 'title');
  await pause(500);
  await press(page, 730, 30);
  await pause(1200);
}

async function toMap(page, press = click) {
  await toTitle(page, press);
  await poll('the map after Play', async () => {
    const s = await state(page);
    if (s.scene === 'map') return s;
    await press(page, 400, 180);  // Play!
    await pause(800);
    return null;
  }, 20000);
  await pause(2500);  // the map scrolls to the hero
}

// Title, map, level 1's button and the Play of its panel; the JSON pictures on the map and in
// the level.
async function startLevelOne(page) {
  await toMap(page);
  const before = await state(page);
  await click(page, 82, 249);
  await pause(1200);
  const after = await poll('level 1', async () => {
    await click(page, 400, 67);  // the panel's Play (once in the level, it only turns a page of its story)
    await pause(1000);
    const s = await state(page);
    return s.scene === 'level' && s.level === 1 ? s : null;
  });
  return { before, after };
}

// The pixels of the canvas as the page shows them, through a screenshot: WebGL keeps no
// drawing buffer to read back.
async function canvasPixels(page) {
  const shot = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (png) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + png;
    await img.decode();
    const b = document.getElementById('canvas').getBoundingClientRect();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const ratio = img.width / window.innerWidth;
    const x0 = Math.round(b.left * ratio), y0 = Math.round(b.top * ratio);
    const w = Math.round(b.width * ratio), h = Math.round(b.height * ratio);
    const data = g.getImageData(x0, y0, w, h).data;
    const colours = new Set();
    let dark = 0, n = 0;
    for (let y = 0; y < h; y += 4)
      for (let x = 0; x < w; x += 4) {
        const i = 4 * (y * w + x);
        colours.add((data[i] >> 3) << 10 | (data[i + 1] >> 3) << 5 | (data[i + 2] >> 3));
        if (data[i] + data[i + 1] + data[i + 2] < 30) ++dark;
        ++n;
      }
    return { width: w, height: h, colours: colours.size, darkShare: dark / n };
  }, shot);
}

// A swap that makes a line of three of one monster, from the board in the JSON picture (plain
// monsters only: skill 1).
function findSwap(s) {
  const at = new Map();
  for (const l of s.lattices)
    if (l.exists && !l.stone && l.obstacle === 0 && l.monster !== null && l.skill === 1) at.set(`${l.x},${l.y}`, l.monster);
  const kind = (x, y, swapped) => swapped.get(`${x},${y}`) ?? at.get(`${x},${y}`);
  const lineAt = (x, y, swapped) => {
    const k = kind(x, y, swapped);
    if (k === undefined) return false;
    const run = (dx, dy) => { let n = 0; while (kind(x + dx * (n + 1), y + dy * (n + 1), swapped) === k) ++n; return n; };
    return run(1, 0) + run(-1, 0) >= 2 || run(0, 1) + run(0, -1) >= 2;
  };
  for (const [key, k] of at) {
    const [x, y] = key.split(',').map(Number);
    for (const [dx, dy, dir] of [[1, 0, 'right'], [0, 1, 'up']]) {
      const other = at.get(`${x + dx},${y + dy}`);
      if (other === undefined || other === k) continue;
      const swapped = new Map([[`${x},${y}`, other], [`${x + dx},${y + dy}`, k]]);
      if (lineAt(x, y, swapped) || lineAt(x + dx, y + dy, swapped)) return { x, y, dx, dy, dir };
    }
  }
  return null;
}
const latticeCentre = (c, r) => ({ x: 220 + 60 * c, y: 60 + 60 * r });

// --- the checks -------------------------------------------------------------------------------

const checks = {
  // The title is drawn: the canvas shows a picture of many colours, not a black or blank page.
  // The canvas is the largest 5:3 rectangle beside the full-screen button, which covers none
  // of it, with a pixel for each CSS pixel.
  async TitleIsDrawn({ page, url }) {
    await openGame(page, url);
    await toTitle(page);
    const px = await canvasPixels(page);
    assert.ok(px.colours > 200, `the title shows a picture (${px.colours} colours)`);
    assert.ok(px.darkShare < 0.2, `the title is not dark (${Math.round(px.darkShare * 100)} % near black)`);
    const g = await page.evaluate(() => {
      const c = document.getElementById('canvas').getBoundingClientRect();
      const b = document.getElementById('fullscreen').getBoundingClientRect();
      return { c: [c.left, c.top, c.right, c.bottom], b: [b.left, b.top, b.right, b.bottom],
               backing: [canvas.width, canvas.height] };
    });
    const [cl, ct, cr, cb] = g.c, [bl, bt, br, bb] = g.b;
    assert.ok(Math.abs((cr - cl) / (cb - ct) - 800 / 480) < 0.01, `the canvas keeps the game's shape (${g.c})`);
    assert.ok(cb - ct >= 540, `the canvas fills the 600 px high window but the button's band (${g.c})`);
    assert.ok(br <= cl || bl >= cr || bb <= ct || bt >= cb, `the button (${g.b}) is off the canvas (${g.c})`);
    assert.deepEqual(g.backing, [Math.round(cr - cl), Math.round(cb - ct)], 'a canvas pixel for each CSS pixel');
    const firstFrame = await page.evaluate(() => Module.firstFrameMs);
    console.log(`first frame ${Math.round(firstFrame)} ms after the navigation started`);
    await keepShot(page, 'web-title.png');
  },

  async PlayOpensTheMap({ page, url }) {
    await openGame(page, url);
    await toMap(page);
    const s = await state(page);
    assert.equal(s.scene, 'map');
    await keepShot(page, 'web-map.png');
  },

  // From the map: level 1's button, then Play on its panel; the level costs stamina.
  async ALevelStarts({ page, url }) {
    await openGame(page, url);
    const { before, after } = await startLevelOne(page);
    assert.ok(after.profile.ALL_TiLi_Num < before.profile.ALL_TiLi_Num, 'the level cost stamina');
  },

  async ASwapScores({ page, url }) {
    await openGame(page, url, '?level=12&seed=7');
    await waitFor(page, 'the board to take touches', (t) => t.scene === 'level' && t.can_touch && t.panel === 'none', 30000);
    await pause(1500);
    const s = await state(page);
    const swap = findSwap(s);
    assert.ok(swap, 'the board has a swap that makes a line');
    await drag(page, latticeCentre(swap.x, swap.y), latticeCentre(swap.x + swap.dx, swap.y + swap.dy));
    // The move is counted once the board has settled.
    await waitFor(page, `a score for the swap ${JSON.stringify(swap)}`,
                  (t) => t.score > s.score && t.moves_left === s.moves_left - 1, 10000);
    await pause(2500);
    await keepShot(page, 'web-level.png');
  },

  // What the game saved is there after a reload (the stamina a level start spent); a fresh
  // browser profile starts with full stamina, so an unsaved one would show more.
  async AReloadFindsTheProfile({ page, url }) {
    await openGame(page, url);
    const { before, after } = await startLevelOne(page);
    const spent = after.profile.ALL_TiLi_Num;
    assert.ok(spent < before.profile.ALL_TiLi_Num);
    await poll('the copy into IndexedDB', () => page.evaluate(() => Module.profileSyncing === false));
    await page.reload({ waitUntil: 'load' });
    const s = await waitFor(page, 'the game after the reload', (t) => t.scene === 'title', 60000);
    assert.equal(s.profile.ALL_TiLi_Num, spent, 'the stamina spent before the reload');
  },

  // A tab that is hidden during a level comes back to the level's pause panel.
  async HidingTheTabPausesTheLevel({ page, url }) {
    await openGame(page, url, '?level=12&seed=7');
    await waitFor(page, 'the board to take touches', (t) => t.can_touch && t.panel === 'none', 30000);
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await pause(500);
    await setHidden(false);
    const s = await waitFor(page, 'the pause panel', (t) => t.panel === 'pause', 5000);
    assert.equal(s.paused, true);
  },

  // At a device pixel ratio of 2 the canvas has twice the pixels, and a finger's tap on Play
  // still lands on Play.
  async TouchAtPixelRatioTwo({ page, url }) {
    await page.setViewport({ width: 1000, height: 600, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    await openGame(page, url);
    const g = await page.evaluate(() => [canvas.width, canvas.height, canvas.getBoundingClientRect().width]);
    assert.equal(g[0], Math.round(2 * g[2]), `the canvas is sharp at ratio 2 (${g})`);
    assert.ok(Math.abs(g[0] / g[1] - 800 / 480) < 0.01);
    await toMap(page, touch);
    assert.equal((await state(page)).scene, 'map');
  },

  // An address asking for what the game cannot do in a page, or does not know, is told in
  // words instead of a game that starts some other way.
  async AnAddressTheGameCannotFollowSaysSo({ page, url }) {
    for (const [query, words] of [['?screenshot=a.png&after=1', /"screenshot", which the game in a browser cannot do/],
                                  ['?level=99', /bad value for --level: "99"/],
                                  ['?colour=red', /unknown option --colour/]]) {
      await page.goto(url + query, { waitUntil: 'load' });
      const said = await poll(`the words for ${query}`, () => page.evaluate(() => {
        const p = document.getElementById('problem');
        return p && p.offsetParent !== null ? p.textContent : '';
      }));
      assert.match(said, words, query);
      assert.equal(await page.evaluate(() => Boolean(Module.running)), false, `${query}: no game runs`);
    }
    consoleErrors.length = 0;  // the game tells its refusals on standard error too
  },

  // A page whose game data cannot be loaded says so in words.
  async AFailedLoadSaysSo({ page, root }) {
    await page.goto(root + 'broken/', { waitUntil: 'load' });
    const words = await poll('the words about the failure', () => page.evaluate(() => {
      const p = document.getElementById('problem');
      return p && p.offsetParent !== null ? p.textContent : '';
    }), 30000);
    assert.match(words, /could not load|stopped/);
    consoleErrors.length = 0;  // the failed download is this check's own doing
  },
};

// --- running one ------------------------------------------------------------------------------

async function main() {
  const check = checks[checkName];
  if (!check) throw new Error(`no check "${checkName}" (there are: ${Object.keys(checks).join(', ')})`);
  const scratch = mkdtempSync(join(tmpdir(), 'lm-web-'));
  // A copy of the site without its data, for the failed load.
  const served = join(scratch, 'site');
  symlinkSync(site, served);
  const broken = join(scratch, 'broken');
  mkdirSync(broken);
  for (const f of ['index.html', 'lattice-monsters.js', 'lattice-monsters.wasm']) symlinkSync(join(site, f), join(broken, f));
  let server, browser;
  try {
    server = await startServer(scratch);
    browser = await launchBrowser(join(scratch, 'chromium'));
    const page = await browser.newPage();
    await page.setViewport({ width: 1000, height: 600 });
    watch(page);
    await check({ page, url: server.url + 'site/', root: server.url });
    assert.deepEqual(consoleErrors, [], 'no error in the console');
    console.log(`${checkName}: passed`);
  } finally {
    if (browser) {
      const proc = browser.process();
      await browser.close().catch(() => { if (proc && proc.exitCode === null) process.kill(proc.pid, 'SIGKILL'); });
    }
    if (server) await server.stop();
    rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((err) => {
  console.error(`${checkName}: FAILED: ${err.stack || err}`);
  if (consoleErrors.length) console.error('console errors:\n  ' + consoleErrors.join('\n  '));
  process.exit(1);
});
