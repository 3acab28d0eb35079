// The browser build in Debian's Chromium, driven by playwright-core, against the page served on
// localhost by python3 -m http.server (as README says to serve it):
//   - the first screen is drawn (and how long it took), the loading bar filled and gone;
//   - clicks at the play button's design point reach the level select, and sound has started;
//     the picture matches the desktop's offscreen picture of the same frame (the browser's
//     recording of the session, replayed by the desktop program);
//   - the background tune loops from its sample-exact WAV, and the mixer turns it (and the
//     jingle) down while a patient speaks and back up after, the game's volumes untouched;
//   - the settings are kept in the browser's storage across a reload;
//   - the autoplayer inside the page finishes the eye patient, and its last frame matches the
//     desktop's replay of the autoplayer's recording; then it plays every patient there is;
//   - no page shows a console error, a failed request or a missing asset.
// Screenshots (browser, desktop, difference) are kept in the output folder.
//
//   node browser_test.mjs --site DIR --native PROGRAM --out DIR --modules DIR --chromium PATH
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const args = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const k of ['site', 'native', 'out', 'modules', 'chromium']) {
  if (!args[k]) {
    console.error(`browser_test: --${k} is missing`);
    process.exit(2);
  }
}
const { chromium } = createRequire(path.join(args.modules, 'package.json'))('playwright-core');
fs.mkdirSync(args.out, { recursive: true });

const DESIGN = { width: 768, height: 1024 };
// The play button's resting point on the main screen, in its layer's coordinates.
const PLAY_BUTTON = { x: 661, y: 108 };
// The first patient's card on the level select, at rest.
const PATIENT_1 = { x: 185, y: 716 };
// The background tune: 32 beats of 0.6 s, baked as a WAV beside the MP3 the game names.
const TUNE = { name: 'PX_080520_BGSFX', seconds: 19.2 };
// Pixels whose colour differs by more than 10 %: at most this share of the picture. The two
// pictures come from the same renderer and the same game state through different GL stacks.
const MAX_DIFFERENT = 0.005;

// --- the server --------------------------------------------------------------------------------
function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', dir],
      { stdio: ['ignore', 'pipe', 'pipe'] });
    const log = fs.createWriteStream(path.join(args.out, 'server.log'));
    server.stderr.pipe(log);
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      const m = /port (\d+)/.exec(text);
      if (m) resolve({ url: `http://127.0.0.1:${m[1]}/`, close: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`the web server stopped (${code}): ${text}`)));
  });
}

// --- pages -------------------------------------------------------------------------------------
const problems = [];

async function open(context, query, label) {
  const page = await context.newPage();
  page.on('console', (m) => {
    const text = m.text();
    if (m.type() === 'error') problems.push(`${label}: console error: ${text}`);
    else if (/missing asset/.test(text)) problems.push(`${label}: ${text}`);
  });
  page.on('pageerror', (e) => problems.push(`${label}: page error: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`${label}: request failed: ${r.url()}`));
  page.on('response', (r) => {
    if (r.status() >= 400) problems.push(`${label}: HTTP ${r.status()} for ${r.url()}`);
  });
  await page.goto(site.url + 'index.html' + query);
  return page;
}

const state = (page) => page.evaluate(() => Module.tcState());
const top = (s) => s.stack[s.stack.length - 1];

async function waitFor(page, what, fn, arg, timeout) {
  try {
    await page.waitForFunction(fn, arg, { timeout, polling: 100 });
  } catch (e) {
    if (e.name !== 'TimeoutError') throw new Error(`waiting for ${what}: ${e.message}`);
    let now = '';
    try { now = JSON.stringify(await state(page)); } catch (_) { /* the game never started */ }
    throw new Error(`${what} did not happen within ${timeout / 1000} s ${now}`);
  }
}

const hasEvent = (n) => window.Module && Module.tcEvents && Module.tcEvents().some((e) => e.name === n);

// --- the desktop's picture of the same frame ----------------------------------------------------
function replayOnDesktop(recording, name) {
  const script = path.join(args.out, `${name}.script`);
  const picture = path.join(args.out, `${name}-desktop.png`);
  fs.writeFileSync(script, recording + `screenshot ${picture}\n`);
  const r = spawnSync(args.native, ['--headless', '--script', script], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`the desktop replay failed (${r.status}): ${r.stderr}`);
  return picture;
}

function compareWithDesktop(browserPng, desktopPng, name) {
  const diff = path.join(args.out, `${name}-difference.png`);
  const r = spawnSync('compare', ['-metric', 'AE', '-fuzz', '10%', browserPng, desktopPng, diff], { encoding: 'utf8' });
  const different = Number.parseFloat(r.stderr);
  if (r.error || Number.isNaN(different)) throw new Error(`ImageMagick's compare failed: ${r.error || r.stderr}`);
  const share = different / (DESIGN.width * DESIGN.height);
  console.log(`  ${name}: ${different} of ${DESIGN.width * DESIGN.height} pixels differ from the desktop's picture`);
  if (share > MAX_DIFFERENT) throw new Error(`${(share * 100).toFixed(2)} % of the pixels differ (see ${diff})`);
}

async function matchesDesktop(page, name) {
  const browserPng = path.join(args.out, `${name}-browser.png`);
  await page.locator('#canvas').screenshot({ path: browserPng });
  const recording = await page.evaluate(() => Module.tcRecording());
  compareWithDesktop(browserPng, replayOnDesktop(recording, name), name);
}

// Presses the main screen's play button with `press(x, y)` (page pixels) until the level select
// is up. The button takes a tap once it has arrived; a tap before that only wobbles it.
async function pressPlay(page, press) {
  await waitFor(page, 'the main screen', (n) => window.Module && Module._tc_state && Module.tcState().stack.includes(n), 'MainScreen', 30000);
  for (let i = 0; i < 60; i++) {
    const s = await state(page);
    if (s.inTransition || top(s) !== 'MainScreen') break;
    const p = await page.evaluate((b) => Module.tcLayerToPage(b.x, b.y), PLAY_BUTTON);
    await press(p.x, p.y);
    await page.waitForTimeout(250);
  }
  await waitFor(page, 'the level select', (n) => { const s = Module.tcState(); return s.stack[s.stack.length - 1] === n && !s.inTransition; }, 'LevelScreen', 20000);
}

// --- the cases ---------------------------------------------------------------------------------
const cases = [];
const test = (name, fn) => cases.push({ name, fn });

test('the first screen is drawn and the loading bar fills and goes', async () => {
  const page = await open(context, '?seed=1', 'first screen');
  await waitFor(page, 'the first frame', hasEvent, 'firstframe', 30000);
  const first = await page.evaluate(() => Module.tcEvents().find((e) => e.name === 'firstframe').ms);
  const bar = await page.evaluate(() => ({
    width: document.getElementById('bar').style.width,
    shown: getComputedStyle(document.getElementById('loading')).display !== 'none',
  }));
  const gl = await page.evaluate(() => {
    const c = document.createElement('canvas').getContext('webgl');
    const info = c && c.getExtension('WEBGL_debug_renderer_info');
    return info ? c.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'unknown';
  });
  console.log(`  first frame drawn ${Math.round(first)} ms after the page opened (WebGL: ${gl})`);
  const sizes = ['tinyclinic.wasm', 'tinyclinic.js', 'assets.data', 'assets.js', 'index.html', 'page.js', 'tinyclinic-autoplay.wasm']
    .map((f) => `${f} ${(fs.statSync(path.join(args.site, f)).size / 1024).toFixed(0)} KiB`);
  console.log(`  sizes: ${sizes.join(', ')}`);
  if (bar.width !== '100%') throw new Error(`the loading bar stopped at ${bar.width || '0'}`);
  if (bar.shown) throw new Error('the loading bar is still shown over the game');

  // A landscape window: the picture keeps its shape in the middle, and the game draws at its size.
  await page.setViewportSize({ width: 1280, height: 800 });
  await waitFor(page, 'the game taking the new size', () => Module.tcState().frameSize[0] === 600, null, 5000);
  const r = await page.evaluate(() => { const b = document.getElementById('canvas').getBoundingClientRect(); return [b.x, b.y, b.width, b.height]; });
  if (r.join() !== '340,0,600,800') throw new Error(`the picture sits at ${r.join()} in a 1280 x 800 window`);
  await page.close();
});

let levelSelectPage = null;
test('clicks at the play button reach the level select, with sound', async () => {
  const page = await open(context, '?seed=1&record=1', 'level select');
  levelSelectPage = page;
  await pressPlay(page, (x, y) => page.mouse.click(x, y));
  await waitFor(page, 'sound after the first touch', () => Module.tcAudio.state() === 'running' && Module.tcAudio.started() > 0, null, 10000);
  const failures = await page.evaluate(() => Module.tcAudio.failures());
  if (failures) throw new Error(`${failures} sounds could not be decoded`);
  // The patients slide in; then the picture settles.
  await page.waitForTimeout(3000);
  await page.evaluate(() => Module.tcHold(true));
  await matchesDesktop(page, 'level-select');
});

test('the music loops without a gap and turns down while a patient speaks', async () => {
  const page = levelSelectPage;
  if (!page) throw new Error('no page from the level select case');
  const sounds = () => page.evaluate(() => Module.tcAudio.sounds());
  const tune = (await sounds()).find((s) => s.path.includes(TUNE.name));
  if (!tune) throw new Error('the background tune is not playing');
  // What loops is the WAV, the mix itself, as long as the tune to the sample. (Chromium's decoder
  // happens to drop the MP3's padding by its encoder header; not every browser's does.)
  const off = tune.frames - TUNE.seconds * tune.rate;
  if (!tune.path.endsWith('.wav') || !tune.loop || Math.abs(off) >= 1) {
    throw new Error(`the tune loops ${tune.path} (${tune.frames} samples at ${tune.rate} Hz, ${off} off its length)`);
  }
  const rules = await page.evaluate(() => JSON.parse(Module.FS.readFile('/assets/audio_mix.json', { encoding: 'utf8' })));
  const musicGain = 10 ** (rules.music_gain_db / 20);

  // Picking a patient plays a jingle, then half a second later the patient's line.
  await page.evaluate(() => Module.tcHold(false));
  const p = await page.evaluate((b) => Module.tcLayerToPage(b.x, b.y), PATIENT_1);
  await page.mouse.click(p.x, p.y);
  const ducked = await page.waitForFunction(([name, gain]) => {
    const all = Module.tcAudio.sounds();
    const music = all.find((s) => s.path.includes(name));
    const under = all.filter((s) => s.ducked < 1);
    return all.some((s) => s.voice && s.playing) && music && Math.abs(music.ducked - gain) < 1e-4 &&
      under.every((s) => Math.abs(s.mix - s.ducked) < 1e-3) && all;
  }, [TUNE.name, musicGain], { timeout: 10000, polling: 20 }).then((h) => h.jsonValue(), (e) => {
    throw new Error(`the music was not turned down to ${musicGain.toFixed(3)} under the voice: ${e.message}`);
  });
  const music = ducked.find((s) => s.path === tune.path);
  if (music.volume !== tune.volume) throw new Error(`the tune's own volume went from ${tune.volume} to ${music.volume}`);
  await waitFor(page, 'the music back up after the voice', (name) => {
    const all = Module.tcAudio.sounds();
    const music = all.find((s) => s.path.includes(name));
    return !all.some((s) => s.voice) && music && music.mix > 0.999;
  }, TUNE.name, 10000);
});

test('taps on a touch screen reach the level select too', async () => {
  const touch = await browser.newContext({ viewport: DESIGN, deviceScaleFactor: 1, hasTouch: true });
  const page = await open(touch, '?seed=4', 'touch');
  await pressPlay(page, (x, y) => page.touchscreen.tap(x, y));
  await touch.close();
});

test('the settings are kept in the browser across a reload', async () => {
  const page = levelSelectPage;
  if (!page) throw new Error('no page from the level select case');
  await waitFor(page, 'a save to the browser\'s storage', () => (Module.tcSaves || 0) > 0, null, 10000);
  await page.reload();
  await waitFor(page, 'the restart', () => window.Module && Array.isArray(Module.tcRestored), null, 30000);
  const kept = await page.evaluate(() => Module.tcRestored);
  if (!kept.some((f) => /tinyclinic\/settings\.json$/.test(f))) throw new Error(`kept after the reload: ${JSON.stringify(kept)}`);
  await page.close();
});

async function autoplay(query, name, timeout) {
  // A context of its own: the run starts from a first launch, whatever the cases above stored.
  const own = await browser.newContext({ viewport: DESIGN, deviceScaleFactor: 1 });
  const page = await open(own, query, name);
  await waitFor(page, `the autoplayer's end (${name})`, hasEvent, 'autoplay', timeout);
  const s = await state(page);
  if (s.autoplay !== 'finished') throw new Error(`the autoplayer ended: ${s.autoplay}`);
  if (s.missingAsset) throw new Error('an asset was missing');
  await matchesDesktop(page, name);
  await own.close();
}

test('the autoplayer in the page finishes the eye patient', async () => {
  await autoplay('?seed=2&autoplay=1&speed=1000&record=1', 'eye-patient', 120000);
});

test('the autoplayer in the page plays every patient there is', async () => {
  await autoplay('?seed=3&autoplay=all&speed=1000&record=1', 'all-patients', 300000);
});

test('no page showed a console error, a failed request or a missing asset', async () => {
  if (problems.length) throw new Error('\n    ' + problems.join('\n    '));
});

// --- run ---------------------------------------------------------------------------------------
const site = await serve(args.site);
const launchArgs = ['--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const browser = await chromium.launch({ executablePath: args.chromium, args: launchArgs });
const context = await browser.newContext({ viewport: DESIGN, deviceScaleFactor: 1 });
let passed = 0;
let failed = 0;
for (const c of cases) {
  try {
    await c.fn();
    console.log(`ok   ${c.name}`);
    passed++;
  } catch (e) {
    console.log(`FAIL ${c.name}: ${e.message}`);
    failed++;
  }
}
await browser.close();
site.close();
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
