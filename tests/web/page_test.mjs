// The browser build played in headless Chromium (tools/web test; CI runs it in tools/test's web pass).
//
//   node tests/web/page_test.mjs --page DIR --game DESKTOP_GAME --out DIR [--modules DIR]
//
// Serves the page on 127.0.0.1 and checks what a player would see: the title as the desktop build draws it,
// sound held until the first key, a level started from the keyboard with its music playing and its world at a
// whole number of screen pixels to an art pixel, the 1-1 replay cleared in the page, the record kept over a
// reload (and whole when the reload comes in the middle of storing it), and a phone-sized page whose touch
// controls take two fingers at once and keep clear of a notch. Screenshots go to --out. A failed check names itself
// and ends the run with exit code 1.
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const options = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, arg, i, all) => (i % 2 ? pairs : [...pairs, [arg.replace(/^--/, ''), all[i + 1]]]), []));
for (const needed of ['page', 'game', 'out']) {
  if (!options[needed]) {
    console.error(`usage: node page_test.mjs --page DIR --game DESKTOP_GAME --out DIR [--modules DIR]`);
    process.exit(2);
  }
}
const modules = options.modules ?? process.env.HEARTLEAP_NODE_MODULES ?? path.join(root, 'build-web/node/node_modules');
const puppeteer = createRequire(path.join(modules, 'x.js'))('puppeteer-core');
const { servePage } = await import(path.join(root, 'tools/web_server.mjs'));
fs.mkdirSync(options.out, { recursive: true });

const seconds = (s) => new Promise((resolve) => setTimeout(resolve, s * 1000));
let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failures++;
  return ok;
}

const server = await servePage(options.page, 0);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  // WebGL from the software rasteriser Chromium ships; no sandbox, as CI runs as root.
  // Sound as a browser on a phone or a desktop allows it: only after a gesture on the page.
  args: ['--no-sandbox', '--disable-dev-shm-usage', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--ignore-gpu-blocklist',
    '--autoplay-policy=document-user-activation-required'],
});

// A page of the game with its events and errors collected; `query` is the game's command line.
async function openGame(context, { width, height, scale = 1, touch = false, query = '' }) {
  const page = await context.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch,
    isLandscape: width > height });
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  page.lines = [];
  page.on('console', (m) => {
    page.lines.push(m.text());
    if (m.type() === 'error') page.errors.push(m.text());
  });
  await page.goto(address + query);
  return page;
}

// Waits for a game event line (a string that starts it, or a pattern); false after `limit` seconds. The
// page logs each event line on its console, which is read here rather than by evaluating script in the
// page: puppeteer evaluates as a user gesture, and that alone would let the page start its sound.
async function waitForEvent(page, expected, limit) {
  const matches = (line) => (expected instanceof RegExp ? expected.test(line) : line.startsWith(expected));
  for (const end = Date.now() + limit * 1000; Date.now() < end; await seconds(0.05)) {
    if (page.lines.some(matches)) return true;
  }
  return false;
}
const events = (page) => page.lines.filter((line) => /^[a-z ]+: /.test(line));
// Frames the page shows per second over `span` seconds (the game steps once per display frame); reported,
// not judged: speed targets live in the benchmarks.
const framesPerSecond = (page, span) => page.evaluate((ms) => new Promise((resolve) => {
  let frames = 0;
  const start = performance.now();
  Module.stepMilliseconds.length = 0;
  const count = (now) => {
    if (now - start < ms) {
      frames++;
      requestAnimationFrame(count);
      return;
    }
    const steps = Module.stepMilliseconds.slice().sort((a, b) => a - b);
    resolve(`${(frames * 1000 / (now - start)).toFixed(1)} frames per second, the game's part of a frame ` +
      `${steps[steps.length >> 1].toFixed(1)} ms (median), ${steps[Math.floor(steps.length * 0.95)].toFixed(1)} ms (95th)`);
  };
  requestAnimationFrame(count);
}), span * 1000);
const readRecord = (page) => page.evaluate(() => {
  try { return Module.FS.readFile('/saves/heartleap/record.txt', { encoding: 'utf8' }); } catch { return null; }
});
// Resolves once the save folder's last change is in the browser's storage.
const storedSaves = (page) => page.evaluate(() => new Promise((resolve) => {
  const saves = Module.heartleapSaves;
  if (!saves.storing && saves.signature() === saves.stored) return resolve(true);
  Module.onSavesStored = () => resolve(true);
  saves.persistIfChanged();
}));

// Share of pixels of two same-sized PNGs that differ clearly (any channel by more than 48 of 255).
async function differingShare(pngA, pngB) {
  const page = await browser.newPage();
  const share = await page.evaluate(async (a, b) => {
    const pixels = async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const g = canvas.getContext('2d');
      g.drawImage(image, 0, 0);
      return g.getImageData(0, 0, image.width, image.height);
    };
    const [x, y] = [await pixels(a), await pixels(b)];
    if (x.width !== y.width || x.height !== y.height) return 1;
    let differing = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      if (Math.abs(x.data[i] - y.data[i]) > 48 || Math.abs(x.data[i + 1] - y.data[i + 1]) > 48 ||
          Math.abs(x.data[i + 2] - y.data[i + 2]) > 48) differing++;
    }
    return differing / (x.width * y.width ? x.width * x.height : 1);
  }, pngA.toString('base64'), pngB.toString('base64'));
  await page.close();
  return share;
}

// The rows of a screenshot the world is drawn in, found down the column at `across` (a share of the width):
// the first and one past the last that is not the letterbox's black.
async function worldRows(png, across) {
  const page = await browser.newPage();
  const rows = await page.evaluate(async (data, share) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const column = g.getImageData(Math.floor(image.width * share), 0, 1, image.height).data;
    const black = (y) => column[4 * y] + column[4 * y + 1] + column[4 * y + 2] < 24;
    let top = 0;
    let bottom = image.height;
    while (top < bottom && black(top)) top++;
    while (bottom > top && black(bottom - 1)) bottom--;
    return { top, bottom, height: image.height };
  }, png.toString('base64'), across);
  await page.close();
  return rows;
}
// The world is drawn at a whole number of screen pixels to each of the 320 rows of art pixels its view is
// tall, the largest that fits, and the rows left over are bars shared above and below.
function checkWholePixels(rows, where) {
  const blocks = Math.floor(rows.height / 320);
  const drawn = rows.bottom - rows.top;
  check(drawn === 320 * blocks && Math.abs(rows.top - (rows.height - drawn) / 2) <= 1,
    `${where}: the world is drawn at ${blocks} screen pixels to an art pixel, the bars shared`,
    `rows ${rows.top} to ${rows.bottom} of ${rows.height}`);
}
// The loudest sample the game's sound gives the page over `span` seconds, and how many blocks it gave:
// SDL's audio node is listened to as it hands each block on.
const loudness = (page, span) => page.evaluate((ms) => new Promise((resolve) => {
  const node = Module.SDL2?.audio?.scriptProcessorNode;
  if (!node) return resolve({ blocks: 0, peak: 0 });
  const play = node.onaudioprocess;
  let blocks = 0;
  let peak = 0;
  node.onaudioprocess = (e) => {
    play(e);
    blocks++;
    for (let c = 0; c < e.outputBuffer.numberOfChannels; c++)
      for (const v of e.outputBuffer.getChannelData(c)) peak = Math.max(peak, Math.abs(v));
  };
  setTimeout(() => { node.onaudioprocess = play; resolve({ blocks, peak }); }, ms);
}), span * 1000);

try {
  // The title, then a level from the keyboard, with sound held back until that first key.
  {
    const context = await browser.createBrowserContext();
    const page = await openGame(context, { width: 1280, height: 720 });
    check(await waitForEvent(page, 'scene loaded: mainmenu', 60), 'the title appears');
    await seconds(3);  // its fade-in
    const title = await page.screenshot({ path: path.join(options.out, 'title.png') });
    const save = fs.mkdtempSync(path.join(os.tmpdir(), 'heartleap-title-'));
    const desktopShot = path.join(options.out, 'title-desktop.png');
    const desktop = spawnSync(options.game, ['--headless', '--frames', '240', '--seed', '1', '--save-dir', save,
      '--screenshot', desktopShot], { env: { ...process.env, HEARTLEAP_ASSETS: path.join(root, 'assets') } });
    fs.rmSync(save, { recursive: true, force: true });
    if (check(desktop.status === 0, 'the desktop build draws its title', desktop.stderr.toString().trim())) {
      // Clouds drift and the runner walks, so a few pixels differ; a blank, shifted or rescaled picture
      // differs nearly everywhere.
      const share = await differingShare(title, fs.readFileSync(desktopShot));
      check(share < 0.1, 'the page\'s title matches the desktop build\'s', `${(100 * share).toFixed(1)}% of pixels differ`);
    }
    const audio = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
    check(await audio() === 'suspended', 'no sound before the first gesture', await audio());
    await page.keyboard.press('Enter');
    await seconds(0.5);
    check(await audio() === 'running', 'sound starts at the first key', await audio());
    check(await waitForEvent(page, 'scene loaded: gamemenuscene', 10), 'Enter opens the level menu');
    await seconds(1.5);
    await page.keyboard.press('Enter');
    check(await waitForEvent(page, 'level started: 1-1', 30), 'Enter starts level 1-1', events(page).join(' | '));
    await seconds(1);
    const level = await page.screenshot({ path: path.join(options.out, 'level.png') });
    checkWholePixels(await worldRows(level, 0.6), 'level 1-1 at 1280x720');
    // The level's music is made from its score as the device asks, on the page's one thread.
    const sound = await loudness(page, 1.5);
    check(sound.blocks > 0 && sound.peak > 0.01, 'the level\'s music plays in the page',
      `${sound.blocks} blocks, peak ${sound.peak.toFixed(3)}`);
    console.log(`figure: level 1-1 at 1280x720: ${await framesPerSecond(page, 3)}`);
    await page.keyboard.press('Escape');
    await seconds(1);
    await page.screenshot({ path: path.join(options.out, 'pause.png') });
    check(page.errors.length === 0, 'no errors on the page', page.errors.join(' | '));
    await context.close();
  }

  // The 1-1 replay clears the level in the page; the record it leaves survives reloads, also one that comes
  // while a save is being stored.
  {
    const context = await browser.createBrowserContext();
    const page = await openGame(context, { width: 640, height: 360, query: '?level=1-1&replay=/content/levels/1-1.run&seed=1' });
    check(await waitForEvent(page, 'level started: 1-1', 60), 'the replay starts 1-1');
    await storedSaves(page);
    const beforeClear = await readRecord(page);
    // The replay takes one game frame per display frame: its 40 s of play take two minutes on a page held
    // to 20 frames a second (two busy cores), so the wait leaves room for a slower machine still.
    const cleared = await waitForEvent(page, /^stage clear: 1-1/, 420);
    check(cleared, 'the replay clears 1-1 in the page', events(page).slice(-3).join(' | '));
    await seconds(2);  // the clear panel saves the record
    await storedSaves(page);
    const afterClear = await readRecord(page);
    check(/\bint\tArcadeLocalCurrentLevel\t2\b/.test(afterClear ?? ''), 'the record says 1-2 is next');

    await page.goto(address);
    check(await waitForEvent(page, 'scene loaded: mainmenu', 60), 'the title appears after a reload');
    const reloaded = await readRecord(page);
    check(reloaded === afterClear, 'the record is the same after a reload');

    // Reloads that come while a save is being stored, after 0 to 40 ms: each time the stored record is the
    // old one or the new one, whole. The two are records the game wrote (at the level's start and after the
    // clear), saved here as the game saves (a temporary file renamed over the record). `?help` reads the
    // storage without starting the game, which would save a record of its own.
    for (const delay of [0, 3, 10, 40]) {
      await page.goto(address + '?help');
      await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, { timeout: 60000 });
      const stored = await readRecord(page);
      const next = stored === afterClear ? beforeClear : afterClear;
      const reloaded = page.waitForNavigation({ timeout: 60000 });
      await page.evaluate((text, ms) => {
        const folder = '/saves/heartleap/';
        Module.FS.writeFile(folder + 'record.txt.tmp', text);
        Module.FS.rename(folder + 'record.txt.tmp', folder + 'record.txt');
        Module.heartleapSaves.persistIfChanged();
        setTimeout(() => location.reload(), ms);
      }, next, delay);
      await reloaded;
      await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, { timeout: 60000 });
      const after = await readRecord(page);
      check(after === stored || after === next, `a reload ${delay} ms into a save keeps the old or the new record`,
        after === next ? 'the new one' : after === stored ? 'the old one' : 'neither');
    }
    check(page.errors.length === 0, 'no errors on the page', page.errors.join(' | '));
    await context.close();
  }

  // A phone held sideways (1080 x 2340 pixels at three device pixels to the page's one): the touch controls,
  // and two fingers on them at once. Holding the right arrow alone runs the runner into the first five coins
  // of 1-1 and no further (a block stands in the way, coins above it); a jump with a second finger while the
  // first still holds takes one of those or more, as the jump's moment puts the runner among them.
  {
    const context = await browser.createBrowserContext();
    const page = await openGame(context, { width: 780, height: 360, scale: 3, touch: true, query: '?level=1-1&seed=1' });
    check(await waitForEvent(page, 'level started: 1-1', 60), 'level 1-1 starts on the phone-sized page');
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(size[0] === 2340 && size[1] === 1080, 'the canvas is the page in device pixels, one to one', size.join('x'));
    const phone = await page.screenshot({ path: path.join(options.out, 'phone.png') });
    checkWholePixels(await worldRows(phone, 0.6), 'level 1-1 at 2340x1080');
    console.log(`figure: level 1-1 at 2340x1080: ${await framesPerSecond(page, 3)}`);

    // Where the phone screenshot shows the controls, in the page's pixels.
    const right = { x: 0.172 * 780, y: 0.833 * 360, id: 1 };
    const jump = { x: 0.916 * 780, y: 0.824 * 360, id: 2 };
    const touch = await page.createCDPSession();
    const fingers = (type, points) => touch.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    await fingers('touchStart', [right]);
    check(await waitForEvent(page, 'coins: 5', 15), 'a finger on the right arrow runs the runner', events(page).slice(-2).join(' | '));
    await fingers('touchStart', [right, jump]);
    // Held until the coins come (any jump from there rises through them), so that a slow machine's long
    // frames cannot take the press and the lift in one frame.
    check(await waitForEvent(page, /^coins: ([6-9]|\d\d)\b/, 10), 'a second finger on the jump button jumps while the first runs',
      events(page).slice(-2).join(' | '));
    await fingers('touchMove', [right]);  // the second finger lifts, the first stays
    await seconds(0.5);
    await fingers('touchEnd', []);
    check(page.errors.length === 0, 'no errors on the page', page.errors.join(' | '));
    await context.close();
  }

  // The same phone with a notch at each end and a home bar, as the page sees them when it reaches under
  // them: the controls move inside what is left, so the right arrow stands one notch further in (44 of the
  // page's pixels, where the left arrow's edge used to be) and a finger there runs the runner.
  {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const screen = await page.createCDPSession();
    await screen.send('Emulation.setSafeAreaInsetsOverride', { insets: { left: 44, right: 44, top: 0, bottom: 21 } });
    page.lines = [];
    page.errors = [];
    page.on('console', (m) => page.lines.push(m.text()));
    page.on('pageerror', (e) => page.errors.push(e.message));
    await page.setViewport({ width: 780, height: 360, deviceScaleFactor: 3, hasTouch: true, isMobile: true, isLandscape: true });
    await page.goto(address + '?level=1-1&seed=1');
    check(await waitForEvent(page, 'level started: 1-1', 60), 'level 1-1 starts on the notched phone-sized page');
    await seconds(0.5);
    await page.screenshot({ path: path.join(options.out, 'phone-notch.png') });
    await screen.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 44 + 0.172 * 780, y: 360 - 21 - 60, id: 1 }] });
    check(await waitForEvent(page, 'coins: 5', 15), 'the right arrow moves in from the notch and runs the runner there',
      events(page).slice(-2).join(' | '));
    await screen.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    check(page.errors.length === 0, 'no errors on the page', page.errors.join(' | '));
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
console.log(failures ? `${failures} check(s) failed; screenshots in ${options.out}` : `all checks passed; screenshots in ${options.out}`);
process.exit(failures ? 1 : 0);
