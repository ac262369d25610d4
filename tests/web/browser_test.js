// Plays the web build in headless Chromium as a player would: the title screen, a name typed, a new game,
// a trip north, a save, the page reloaded, the game loaded. Fails on a console error, a page error or a
// failed request; also checks the served folder holds only what a site serves, and the page's loading bar.
// Usage: node browser_test.js URL OUT_DIR SITE_DIR SERVED_LOG [EMPTY_PAGE_URL]
// (SERVED_LOG: serve.py's --log of the site; EMPTY_PAGE_URL: the empty page built with the game's link options,
// whose first frame is timed beside the game's.)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const {playPhone} = require('./phone_play');

const [url, outDir, siteDir, servedLog, emptyUrl] = process.argv.slice(2);
const problems = [];
let current = null;  // the page in play, for a picture when something fails
const figures = {};

function check(ok, what) {
  if (!ok) throw new Error(what);
}

const started = Date.now();
function step(what) {
  console.log(`${((Date.now() - started) / 1000).toFixed(1)} s: ${what}`);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function watch(page, label) {
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`${label}: console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`${label}: page error: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`${label}: request failed: ${r.url()} ${r.failure().errorText}`));
  page.on('response', (r) => {
    if (r.status() >= 400) problems.push(`${label}: HTTP ${r.status()} for ${r.url()}`);
  });
}

// The page's own questions (web_main.cpp): the screen, a game field, where an instance is.
async function ask(page, fn, ...args) {
  return page.evaluate((fn, args) => (typeof ZV === 'undefined' ? '' : ZV.question(fn, args)), fn, args);
}
const screen = (page) => ask(page, 'zv_page_screen');
const field = (page, name) => ask(page, 'zv_page_field', name);

// The modal boxes shown so far: how many, and the last one's kind and text.
async function boxes(page) {
  const b = await ask(page, 'zv_page_boxes');
  const bar = b.indexOf('|');
  return {count: Number(b.slice(0, bar)), last: b.slice(bar + 1)};
}

// Closes, with Enter as a player would, every message box that opened since `seen` boxes; gives the texts.
async function closeMessages(page, seen, settle = 800) {
  const texts = [];
  await sleep(settle);
  for (let b = await boxes(page); b.count > seen; b = await boxes(page)) {
    check(b.last.startsWith('message: '), `an unexpected box: ${b.last}`);
    texts.push(b.last.slice('message: '.length));
    seen += 1;
    await page.keyboard.press('Enter');
    await sleep(600);
  }
  return texts;
}

async function waitFor(what, fn, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error(`gave up waiting for ${what}`);
    await sleep(100);
  }
}

async function waitScreen(page, name, seconds = 60) {
  await waitFor(`the screen ${name}`, async () => (await screen(page)) === name, seconds);
}

// A click where a player would make it: on the middle of the instance, through the page's pointer.
async function click(page, kind, k = 1) {
  const where = await waitFor(`${kind} on ${await screen(page)}`, () => ask(page, 'zv_page_find', kind, k), 10);
  const [x, y, w, h] = where.split(' ').map(Number);
  const box = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return {left: r.left, top: r.top, sx: r.width / 960, sy: r.height / 640};
  });
  const px = box.left + (x + w / 2) * box.sx, py = box.top + (y + h / 2) * box.sy;
  await page.mouse.move(px, py);
  await sleep(120);
  await page.mouse.down();
  await sleep(120);
  await page.mouse.up();
  await sleep(200);
}

// Pixels of what the page shows, read from its canvas: [r, g, b] at each screen point asked.
async function pixels(page, points) {
  return page.evaluate((points) => {
    const ctx = Module.canvas.getContext('2d');
    return points.map(([x, y]) => Array.from(ctx.getImageData(x, y, 1, 1).data.slice(0, 3)));
  }, points);
}

// The picture is no blank page: many colours, the game's night ground, and the neon inks somewhere in `band`.
async function checkPicture(page, label, band, inks) {
  const stats = await page.evaluate((band) => {
    const ctx = Module.canvas.getContext('2d');
    const d = ctx.getImageData(0, 0, 960, 640).data;
    const colours = new Set();
    let dark = 0;
    for (let i = 0; i < d.length; i += 4 * 7) {
      colours.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
      if (d[i] < 90 && d[i + 1] < 70 && d[i + 2] < 140) ++dark;
    }
    const found = {yellow: 0, green: 0};
    const [x1, y1, x2, y2] = band;
    const b = ctx.getImageData(x1, y1, x2 - x1, y2 - y1).data;
    for (let i = 0; i < b.length; i += 4) {
      const r = b[i], g = b[i + 1], bl = b[i + 2];
      if (r > 200 && g > 200 && bl < 90) ++found.yellow;
      if (g > 180 && r < 140 && bl < 140) ++found.green;
    }
    return {colours: colours.size, darkShare: dark / (d.length / (4 * 7)), found};
  }, band);
  check(stats.colours > 200, `${label}: only ${stats.colours} colours, a blank picture?`);
  check(stats.darkShare > 0.3, `${label}: the night-blue ground is missing (${stats.darkShare.toFixed(2)} dark)`);
  for (const ink of inks) check(stats.found[ink] > 20, `${label}: no ${ink} text where it belongs`);
}

// What the game's frames cost the page over three seconds (from its performance timeline), into `figures`.
// With `full`, every frame is drawn in full (as after a resize), not skipped when it repeats the last.
async function frameCosts(page, label, full = false) {
  await page.evaluate((full) => {
    performance.clearMeasures('zorvane frame');
    ZV.measures_kept = 0;
    if (full) ZV.redraw_all = setInterval(() => { ZV.rescaled = true; }, 5);
  }, full);
  await sleep(3000);
  await page.evaluate(() => clearInterval(ZV.redraw_all));
  const costs = await page.evaluate(() =>
    performance.getEntriesByName('zorvane frame').map((e) => e.duration).sort((a, b) => a - b));
  // The frame clock runs (30 a second when the machine keeps up).
  check(costs.length >= 30, `${label}: only ${costs.length} frames in 3 s`);
  figures[`${label}_frames_in_3s`] = costs.length;
  // The browser's clock ticks in tenths of a millisecond here: the mean of many frames sees finer.
  figures[`${label}_frame_ms_mean`] = +(costs.reduce((a, b) => a + b, 0) / costs.length).toFixed(3);
  figures[`${label}_frame_ms_median`] = +costs[Math.floor(costs.length / 2)].toFixed(3);
  figures[`${label}_frame_ms_p95`] = +costs[Math.floor(costs.length * 0.95)].toFixed(3);
}

// What a frame that only clears the game's screen and shows it costs the page (the floor of a frame drawn in
// full): the mean of 60, one per animation frame, in ms.
async function clearCost(page) {
  return page.evaluate(async () => {
    const costs = [];
    const s = ZV.canvases[0], view = Module.canvas, vctx = view.getContext('2d');
    for (let i = 0; i < 60; ++i) {
      await new Promise((r) => requestAnimationFrame(r));
      const t = performance.now();
      s.ctx.save();
      s.ctx.setTransform(s.scale, 0, 0, s.scale, 0, 0);
      s.ctx.fillStyle = 'rgba(0,0,0,1)';
      s.ctx.fillRect(0, 0, s.w, s.h);
      s.ctx.restore();
      vctx.globalCompositeOperation = 'copy';
      vctx.drawImage(s.canvas, 0, 0, s.w * s.scale, s.h * s.scale, 0, 0, view.width, view.height);
      vctx.globalCompositeOperation = 'source-over';
      costs.push(performance.now() - t);
    }
    return +(costs.reduce((a, b) => a + b, 0) / costs.length).toFixed(3);
  });
}

// How loud the page's sound output is (ZV.level, the RMS of Web Audio's last samples): the most heard
// over `ms`.
async function loudest(page, ms) {
  return page.evaluate(async (ms) => {
    let top = 0;
    for (const end = performance.now() + ms; performance.now() < end;) {
      top = Math.max(top, ZV.level());
      await new Promise((r) => setTimeout(r, 40));
    }
    return top;
  }, ms);
}

// The game's music is heard: the page's output carries sound, and the track decoded to the rendered length.
async function checkMusicHeard(page, label) {
  await waitFor(`${label}: music heard`, async () => (await loudest(page, 300)) > 0.01, 20);
  const lengths = await page.evaluate(() => ZV.sounds.filter((s) => s && s.track && s.buffer).map((s) =>
    [s.track.file, s.buffer.length, Math.round(s.track.frames * s.buffer.sampleRate / s.track.rate)]));
  check(lengths.length > 0, `${label}: music heard but no track decoded`);
  for (const [file, got, want] of lengths)
    check(Math.abs(got - want) <= 2, `${label}: ${file} decoded to ${got} samples, rendered ${want}`);
}

async function checkSilent(page, label) {
  await sleep(300);
  const level = await loudest(page, 1500);
  check(level < 1e-4, `${label}: the page still sounds (level ${level.toFixed(4)})`);
}

// The picture in 48 x 32 blocks, each block's mean colour: what any resolution of the same picture shares.
async function blocks(page) {
  return page.evaluate(() => {
    const c = document.createElement('canvas');
    c.width = 960;
    c.height = 640;
    const ctx = c.getContext('2d');
    ctx.imageSmoothingQuality = 'high';
    ctx.drawImage(Module.canvas, 0, 0, 960, 640);
    const d = ctx.getImageData(0, 0, 960, 640).data;
    const out = new Array(48 * 32 * 3).fill(0);
    for (let y = 0; y < 640; ++y)
      for (let x = 0; x < 960; ++x) {
        const i = (y * 960 + x) * 4, b = (Math.floor(y / 20) * 48 + Math.floor(x / 20)) * 3;
        for (let k = 0; k < 3; ++k) out[b + k] += d[i + k] / 400;
      }
    return out;
  });
}

// How much the page's own canvases hold, in megabytes.
async function canvasMegabytes(page) {
  return page.evaluate(() => +(ZV.canvases.reduce((n, e) => n + (e ? e.canvas.width * e.canvas.height * 4 : 0), 0) /
                              1e6).toFixed(1));
}

// What the server sent between two moments (seconds since 1970), from its log: bodies' bytes and responses.
function servedBetween(from, to) {
  let bytes = 0, responses = 0;
  for (const line of fs.readFileSync(servedLog, 'utf8').split('\n')) {
    const [when, size] = line.split(' ');
    if (line && +when >= from && +when <= to) {
      bytes += +size;
      responses += 1;
    }
  }
  return {bytes, responses};
}

// When a page's first frame was shown, in ms after its navigation began: the median of `runs` first visits,
// each in a fresh profile.
async function firstFrame(browser, pageUrl, label, runs = 5) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    current = page;
    watch(page, label);
    await page.setViewport({width: 960, height: 640});
    await page.goto(pageUrl, {waitUntil: 'load'});
    times.push(await waitFor(`${label}: a first frame`, () => page.evaluate(() => ZV.first_frame_ms), 30));
    await context.close();
  }
  times.sort((a, b) => a - b);
  return Math.round(times[Math.floor(runs / 2)]);
}

// Every file under the site folder, relative to it.
function siteFiles(dir, prefix = '') {
  return fs.readdirSync(dir, {withFileTypes: true}).flatMap((e) =>
    e.isDirectory() ? siteFiles(path.join(dir, e.name), prefix + e.name + '/') : [prefix + e.name]);
}

// The site folder is published as it is: only the page's own kinds of file, none of the build's.
function checkSiteFolder() {
  const files = siteFiles(siteDir);
  const served = /\.(html|js|wasm|data|webmanifest|svg|woff2|opus|json)(\.br|\.gz)?$/;
  const strays = files.filter((f) => !served.test(f) || /CMake|compile_commands|\.ninja|Makefile/.test(f));
  check(strays.length === 0, `the site folder holds files that are not served: ${strays.join(' ')}`);
  // Each file beside its compressed copies, which hold exactly its bytes.
  const originals = files.filter((f) => !/\.(br|gz)$/.test(f));
  for (const f of originals) {
    const bytes = fs.readFileSync(path.join(siteDir, f));
    for (const [ext, unpack] of [['.br', zlib.brotliDecompressSync], ['.gz', zlib.gunzipSync]]) {
      check(files.includes(f + ext), `the site folder has no ${f + ext}`);
      check(unpack(fs.readFileSync(path.join(siteDir, f + ext))).equals(bytes), `${f + ext} does not unpack to ${f}`);
    }
  }
  check(files.length === 3 * originals.length, 'a compressed copy of a file that is not there');
  for (const need of ['index.html', 'zorvane.js', 'zorvane.wasm', 'zorvane.data', 'sw.js', 'manifest.webmanifest',
                      'icon.svg', 'music/tracks.json'])
    check(files.includes(need), `the site folder lacks ${need}`);
  figures.site_files = originals.length;
  figures.site_kb = Math.round(originals.reduce((n, f) => n + fs.statSync(path.join(siteDir, f)).size, 0) / 1024);
}

// While the wasm is held back the page shows the name and the bar over the canvas; once it comes, the bar
// fills and the game's first frame takes its place.
async function checkLoading(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  current = page;
  await page.setViewport({width: 960, height: 640});
  watch(page, 'loading');
  await page.setRequestInterception(true);
  let release;
  const held = new Promise((resolve) => {
    page.on('request', (r) => {
      if (r.url().endsWith('/zorvane.wasm')) {
        release = () => r.continue();
        resolve();
      } else {
        r.continue();
      }
    });
  });
  await page.goto(url, {waitUntil: 'domcontentloaded'});
  await held;
  const before = await page.evaluate(() => ({
    shown: getComputedStyle(document.getElementById('loading')).display !== 'none',
    name: document.querySelector('#loading h1').textContent,
    bar: document.querySelector('#bar div').getBoundingClientRect().height,
    value: +document.getElementById('bar').getAttribute('aria-valuenow'),
    frame: ZV.first_frame_ms,
  }));
  check(before.shown && before.name === 'ZORVANE' && before.bar > 0, `no name and bar while loading: ${JSON.stringify(before)}`);
  check(before.value < 100 && before.frame === 0, `the bar is full before the game came: ${JSON.stringify(before)}`);
  await page.screenshot({path: path.join(outDir, 'loading.png')});
  release();
  await waitScreen(page, 'rm_login');
  await waitFor('the first frame', () => page.evaluate(() => ZV.first_frame_ms > 0), 30);
  const after = await page.evaluate(() => ({
    shown: getComputedStyle(document.getElementById('loading')).display !== 'none',
    value: +document.getElementById('bar').getAttribute('aria-valuenow'),
  }));
  check(!after.shown, 'the loading bar still covers the game after its first frame');
  check(after.value === 100, `the bar ended at ${after.value}%`);
  await sleep(1500);  // the title's fade-in
  await page.screenshot({path: path.join(outDir, 'loaded.png')});
  await checkPicture(page, 'title after the bar', [40, 2, 920, 38], ['yellow']);
  await context.close();
}

async function main() {
  fs.mkdirSync(outDir, {recursive: true});
  checkSiteFolder();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zorvane-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    protocolTimeout: 60000,
    userDataDir: profile,
    // Muted, but Web Audio still plays into the page's analyser; sound starts only once the page is
    // touched, as it does for a player.
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--no-first-run', '--mute-audio'],
  });
  try {
    step('the loading bar');
    await checkLoading(browser);
    step('the first frame, beside the empty page\'s');
    figures.first_frame_ms = await firstFrame(browser, url, 'first frame');
    if (emptyUrl) {
      figures.empty_page_first_frame_ms = await firstFrame(browser, emptyUrl, 'empty page');
      figures.first_frame_over_empty = +(figures.first_frame_ms / figures.empty_page_first_frame_ms).toFixed(2);
    }
    const page = await browser.newPage();
    current = page;
    await page.setViewport({width: 960, height: 640});
    watch(page, 'desktop');

    step('loading the page');
    // The title screen, and how long the page took to show it; what came over the wire for it, and how.
    const encodings = {};
    page.on('response', (r) => { encodings[new URL(r.url()).pathname.slice(1)] = r.headers()['content-encoding'] || ''; });
    const visited = Date.now() / 1000;
    await page.goto(url, {waitUntil: 'load'});
    await waitScreen(page, 'rm_login');
    figures.title_ms = Math.round(await page.evaluate(() => performance.now()));
    const shown = await page.evaluate(() => (performance.timeOrigin + ZV.first_frame_ms) / 1000);
    const before = servedBetween(visited, shown);
    figures.first_visit_kb_before_title = Math.round(before.bytes / 1024);
    figures.first_visit_files_before_title = before.responses;
    for (const f of ['', 'zorvane.js', 'zorvane.wasm', 'zorvane.data', 'fonts/DejaVuSans.woff2'])
      check(f in encodings, `the page did not ask for /${f}`);
    for (const f of ['', 'zorvane.js', 'zorvane.wasm', 'zorvane.data'])
      check(encodings[f] === 'br', `/${f} came as ${encodings[f] || 'plain bytes'}, not Brotli`);
    // Nothing makes a sound before the player's first touch or key, not even the means to.
    check(await page.evaluate(() => ZV.audio === null), 'a sound context was made before the player touched the page');
    await sleep(1500);  // the title's fade-in
    await page.screenshot({path: path.join(outDir, 'title.png')});
    await checkPicture(page, 'title', [40, 2, 920, 38], ['yellow']);
    await checkPicture(page, 'title', [60, 86, 440, 118], ['green']);
    const title_blocks = await blocks(page);
    figures.canvas_mb_1x = await canvasMegabytes(page);

    step('title screen');
    // A frame's cost in the page, over a few seconds of the title screen.
    await frameCosts(page, 'title');
    await frameCosts(page, 'title_drawn_in_full', true);
    figures.canvas_clear_ms = await clearCost(page);
    figures.title_drawn_in_full_over_clear = +(figures.title_drawn_in_full_frame_ms_mean / figures.canvas_clear_ms).toFixed(1);
    // The clear left black on the screen: the game shows its frame again.
    await page.evaluate(() => { ZV.rescaled = true; });
    // Nothing sounds yet: the title has no music.
    await checkSilent(page, 'title');

    step('typing a name');
    // A name, typed into the box the name button opens.
    await click(page, 'ui_textbox_Playername');
    await sleep(300);
    check(await page.evaluate(() => ZV.audio !== null && ZV.audio.state === 'running'),
          'the first click made no running sound context');
    for (let i = 0; i < 12; ++i) await page.keyboard.press('Backspace');
    await page.keyboard.type('Webster', {delay: 60});
    await page.keyboard.press('Enter');
    await sleep(300);
    check((await boxes(page)).last.startsWith('text: '), 'the name was not asked in a text box');
    await waitFor('the name Webster', async () => (await field(page, 'player_name')) === 'Webster', 10);

    step('new game');
    // A new game, then north to Humboldt Co. (no encounter can stop the first days' trips).
    let seen = (await boxes(page)).count;
    await click(page, 'But_New_Game');
    // The splash's bong, a sound made by the game, is heard.
    await waitFor('the splash screen', async () => (await screen(page)) !== 'rm_login', 10);
    check((await screen(page)) === 'rm_splash', `a new game opened on ${await screen(page)}`);
    await waitFor('the bong heard', async () => (await loudest(page, 200)) > 0.01, 3);
    await waitScreen(page, 'rm_main_cities');
    // The dealer's opening thought is up with the first picture of Downtown LA, before any click.
    const thoughts = await closeMessages(page, seen);
    check(thoughts.length === 1 && thoughts[0].startsWith('Weed prices in LA'), `Downtown LA said: ${JSON.stringify(thoughts)}`);
    seen += thoughts.length;
    await click(page, 'But_Switch');
    await waitScreen(page, 'rm_main_counties');
    seen += (await closeMessages(page, seen)).length;
    await click(page, 'But_Cnty1');
    await waitFor('arrival in Humboldt Co.', async () => (await field(page, 'cur_cty')) === 'Humboldt Co.', 20);
    // It is thought once a game: the arrival up north says nothing more.
    const arrival = await closeMessages(page, seen, 2600);
    check(arrival.length === 0, `arrival said: ${JSON.stringify(arrival)}`);
    // The town's music plays on up north; the music button silences it and starts it again.
    await checkMusicHeard(page, 'county');
    await click(page, 'But_Music');
    check((await field(page, 'music_on')) === '0', 'the music button did not switch the music off');
    await checkSilent(page, 'music off');
    await click(page, 'But_Music');
    check((await field(page, 'music_on')) === '1', 'the music button did not switch the music on again');
    await checkMusicHeard(page, 'music on again');
    // The ATM has music of its own: the town's tune waits, paused, and goes on from where it stopped.
    const townTune = () => page.evaluate(() => {
      const v = Object.values(ZV.voices).find((v) => v.sound.track && v.sound.track.file === 'game_music.opus');
      return v ? {paused: v.paused, at: ZV.voice_position(v)} : null;
    });
    await click(page, 'But_ATM');
    await waitScreen(page, 'rm_atm');
    await checkMusicHeard(page, 'ATM');
    const waiting = await townTune();
    check(waiting && waiting.paused, `at the ATM the town's tune is ${JSON.stringify(waiting)}, not paused`);
    await sleep(1000);
    check((await townTune()).at === waiting.at, 'time passed for the paused tune');
    await click(page, 'But_Back');
    await waitScreen(page, 'rm_main_counties');
    await sleep(500);
    const back = await townTune();
    check(back && !back.paused && back.at > waiting.at && back.at < waiting.at + 2,
          `back from the ATM the tune went on from ${back && back.at}, paused at ${waiting.at}`);
    await frameCosts(page, 'county');
    await frameCosts(page, 'county_drawn_in_full', true);
    await page.screenshot({path: path.join(outDir, 'county.png')});
    await checkPicture(page, 'county', [0, 0, 960, 640], ['yellow', 'green']);
    const day = await field(page, 'day'), cash = await field(page, 'cash');
    check(day !== '' && cash !== '', 'no day or cash to compare');
    check(Number(cash) < 20000, `the trip cost nothing (cash ${cash})`);

    step('saving');
    // Save; the box that says so is closed with Enter.
    await click(page, 'But_Save');
    await sleep(800);
    await page.screenshot({path: path.join(outDir, 'saved.png')});
    const said = await closeMessages(page, seen);
    check(said.length === 1 && said[0] === 'Save Complete.', `the save said: ${JSON.stringify(said)}`);
    check(await page.evaluate(() => FS.analyzePath('/zorvane/Glob.dat.sav').exists), 'no saved game after Save');

    step('reloading');
    // The page again, as after closing the tab: the save must come back from IndexedDB.
    await page.reload({waitUntil: 'load'});
    await waitScreen(page, 'rm_login');
    await sleep(1000);
    check((await field(page, 'player_name')) === 'Webster', 'the name was not kept');
    await click(page, 'But_Load_Game');
    await waitScreen(page, 'rm_main_counties');
    const loaded = {city: await field(page, 'cur_cty'), day: await field(page, 'day'), cash: await field(page, 'cash')};
    check(loaded.city === 'Humboldt Co.', `loaded in ${loaded.city}`);
    check(loaded.day === day, `loaded on day ${loaded.day}, saved on day ${day}`);
    check(loaded.cash === cash, `loaded with cash ${loaded.cash}, saved with ${cash}`);
    await page.close();

    // A high-DPI screen: the page draws at the device's resolution, and it is the same picture.
    for (const dpr of [2, 3]) {
      step(`device pixel ratio ${dpr}`);
      // A fresh profile, as for the first title: no saved game to change the buttons.
      const context = await browser.createBrowserContext();
      const sharp = await context.newPage();
      current = sharp;
      watch(sharp, `dpr ${dpr}`);
      await sharp.setViewport({width: 960, height: 640, deviceScaleFactor: dpr});
      await sharp.goto(url, {waitUntil: 'load'});
      await waitScreen(sharp, 'rm_login');
      await sleep(1500);
      await sharp.screenshot({path: path.join(outDir, `title-dpr${dpr}.png`)});
      const size = await sharp.evaluate(() => [Module.canvas.width, Module.canvas.height, ZV.canvases[0].canvas.width]);
      check(size[0] === 960 * dpr && size[1] === 640 * dpr, `dpr ${dpr}: the page's canvas is ${size[0]} x ${size[1]}`);
      check(size[2] === 960 * dpr, `dpr ${dpr}: the game draws into ${size[2]} pixels across`);
      const b = await blocks(sharp);
      let worst = 0;
      // Not the quotation under the title bar: a new one is drawn at every visit.
      for (let i = 0; i < b.length; ++i)
        if (Math.floor(i / (48 * 3)) < 2 || Math.floor(i / (48 * 3)) > 3)
          worst = Math.max(worst, Math.abs(b[i] - title_blocks[i]));
      figures[`dpr${dpr}_worst_block_diff`] = +worst.toFixed(1);
      figures[`canvas_mb_${dpr}x`] = await canvasMegabytes(sharp);
      await frameCosts(sharp, `title_dpr${dpr}_drawn_in_full`, true);
      check(worst < 16, `dpr ${dpr}: the picture differs from the 1x one (a block off by ${worst.toFixed(1)})`);
      if (dpr === 2) {
        // A larger window: the game's canvases are made again at 3x and the game draws its frame anew.
        await sharp.setViewport({width: 1440, height: 960, deviceScaleFactor: 2});
        await sleep(800);
        const [across, pending] = await sharp.evaluate(() => [ZV.canvases[0].canvas.width, ZV.rescaled]);
        check(across === 2880 && !pending, `resized: the game draws into ${across} pixels (redraw pending: ${pending})`);
        const r = await blocks(sharp);
        let off = 0;
        for (let i = 0; i < r.length; ++i)
          if (Math.floor(i / (48 * 3)) < 2 || Math.floor(i / (48 * 3)) > 3) off = Math.max(off, Math.abs(r[i] - b[i]));
        check(off < 16, `resized: the picture changed (a block off by ${off.toFixed(1)})`);
        await sharp.screenshot({path: path.join(outDir, 'title-resized.png')});
      }
      await context.close();
    }

    step('phone');
    // A phone: touch only, held sideways, then upright.
    const phone = await browser.newPage();
    current = phone;
    watch(phone, 'phone');
    await phone.emulate({
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
      viewport: {width: 915, height: 412, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true},
    });
    await phone.goto(url, {waitUntil: 'load'});
    await waitScreen(phone, 'rm_login');
    await sleep(1500);
    await phone.screenshot({path: path.join(outDir, 'phone-title.png')});
    // The phone build types the name on the on-screen keyboard, not in a box.
    check((await ask(phone, 'zv_page_find', 'ui_textbox_Playername', 1)) === '', 'a phone got the desktop name box');
    check((await ask(phone, 'zv_page_find', 'ui_editbox', 1)) !== '', 'a phone got no name box for the on-screen keyboard');
    await phone.setViewport({width: 412, height: 915, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    await sleep(500);
    check(await phone.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none'),
          'an upright phone is not asked to turn');
    await phone.screenshot({path: path.join(outDir, 'phone-upright.png')});
    await phone.close();

    step('phone play');
    await playPhone(browser, url, outDir, {ask, screen, field, boxes, waitFor, waitScreen, sleep, check, step, watch,
                                           setCurrent: (p) => { current = p; }});
  } catch (e) {
    if (current) {
      e.message += ` (on ${await screen(current).catch(() => '?')}, last box ${JSON.stringify(await boxes(current).catch(() => '?'))}, files ${await current.evaluate(() => FS.readdir('/zorvane').join(' ')).catch(() => '?')})`;
      await current.screenshot({path: path.join(outDir, 'failure.png')}).catch(() => {});
    }
    throw e;
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  check(problems.length === 0, problems.join('\n'));
}

main().then(() => {
  console.log('web test passed: ' + JSON.stringify(figures));
}).catch((e) => {
  console.error('web test FAILED: ' + e.message);
  if (problems.length) console.error(problems.join('\n'));
  process.exit(1);
});
