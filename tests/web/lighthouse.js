// Scores the served page with Lighthouse's mobile and desktop presets (each run a first visit in a fresh
// profile) and times the game's first drawn frame under the mobile preset's throttling. It prints and fails
// nothing: the scores vary from run to run, and where Lighthouse could not be installed it says so.
// Usage: node lighthouse.js URL LIGHTHOUSE_DIR OUT_DIR [RUNS]   (with several runs, the medians)
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [url, lighthouseDir, outDir, runsArg] = process.argv.slice(2);
const runs = Math.max(1, Number(runsArg) || 1);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const cli = path.join(lighthouseDir || '', 'node_modules', 'lighthouse', 'cli', 'index.js');
const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
const chromeFlags = ['--headless=new', '--disable-dev-shm-usage', '--no-first-run', '--disable-background-networking',
                     '--disable-component-update', '--disable-sync', '--mute-audio'].concat(asRoot ? ['--no-sandbox'] : []);

// Lighthouse's mobile throttling as DevTools applies it (its "devtools" method: slow 4G, a 4x slower CPU)
// and its mobile screen.
const MOBILE = {
  cpu: 4,
  network: {offline: false, latency: 150 * 3.75, download: 1.6 * 1024 * 0.9 * 1024 / 8, upload: 750 * 0.9 * 1024 / 8},
  viewport: {width: 412, height: 823, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true},
  userAgent: 'Mozilla/5.0 (Linux; Android 11; moto g power (2022)) AppleWebKit/537.36 (KHTML, like Gecko) ' +
             'Chrome/156.0.0.0 Mobile Safari/537.36',
};
const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];

const median = (xs) => {
  const s = xs.slice().sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
};

function score(preset, run) {
  const report = path.join(outDir, `lighthouse-${preset}-${run}.json`);
  const args = [cli, url, '--quiet', '--output=json', `--output-path=${report}`, `--chrome-flags=${chromeFlags.join(' ')}`];
  if (preset === 'desktop') args.push('--preset=desktop');
  execFileSync(process.execPath, args, {env: {...process.env, CHROME_PATH: chromium}, stdio: ['ignore', 'ignore', 'pipe'],
                                        timeout: 300000});
  const r = JSON.parse(fs.readFileSync(report, 'utf8'));
  const out = {};
  for (const c of CATEGORIES) out[c] = Math.round((r.categories[c] && r.categories[c].score || 0) * 100);
  out.lcp_ms = Math.round(r.audits['largest-contentful-paint'].numericValue);
  out.tbt_ms = Math.round(r.audits['total-blocking-time'].numericValue);
  return out;
}

// The game's first frame (not the loading bar: the first picture the game itself shows), ms after navigation.
async function throttledFirstFrame() {
  const puppeteer = require('puppeteer-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zorvane-throttled-'));
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, userDataDir: profile,
                                          args: ['--disable-dev-shm-usage', '--no-first-run', '--mute-audio']
                                            .concat(asRoot ? ['--no-sandbox'] : [])});
  try {
    const times = [];
    for (let i = 0; i < runs; ++i) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.emulate({viewport: MOBILE.viewport, userAgent: MOBILE.userAgent});
      await page.emulateCPUThrottling(MOBILE.cpu);
      await page.emulateNetworkConditions(MOBILE.network);
      await page.goto(url, {waitUntil: 'load', timeout: 120000});
      const end = Date.now() + 120000;
      let t = 0;
      while (!(t = await page.evaluate(() => (typeof ZV === 'undefined' ? 0 : ZV.first_frame_ms))) && Date.now() < end)
        await new Promise((r) => setTimeout(r, 100));
      if (!t) throw new Error('no first frame in two minutes');
      times.push(t);
      await context.close();
    }
    return Math.round(median(times));
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

async function main() {
  if (!fs.existsSync(cli)) {
    console.log(`Lighthouse could not run: it is not installed in ${lighthouseDir} (was the npm registry reachable?)`);
    return;
  }
  const scores = {};
  for (const preset of ['mobile', 'desktop']) {
    const each = [];
    for (let run = 1; run <= runs; ++run) {
      try {
        each.push(score(preset, run));
      } catch (e) {
        console.log(`Lighthouse ${preset} run ${run} could not finish: ${String(e.message).split('\n')[0]}`);
      }
    }
    if (!each.length) continue;
    scores[preset] = {};
    for (const k of Object.keys(each[0])) scores[preset][k] = median(each.map((s) => s[k]));
    if (runs > 1) scores[preset].all_performance = each.map((s) => s.performance).join(' ');
  }
  let frame = 'unknown';
  try {
    frame = `${await throttledFirstFrame()} ms`;
  } catch (e) {
    frame = `not measured (${e.message})`;
  }
  const line = (p) => (scores[p] ? CATEGORIES.map((c) => `${c} ${scores[p][c]}`).join(', ') +
                       ` (largest paint ${scores[p].lcp_ms} ms, blocking ${scores[p].tbt_ms} ms` +
                       (scores[p].all_performance ? `, performance in each run: ${scores[p].all_performance}` : '') + ')'
                                  : 'no score');
  console.log(`Lighthouse${runs > 1 ? `, medians of ${runs} runs` : ''}:`);
  console.log(`  mobile:  ${line('mobile')}`);
  console.log(`  desktop: ${line('desktop')}`);
  console.log(`  the game's first drawn frame under the mobile throttling: ${frame}`);
}

main().catch((e) => console.log(`Lighthouse could not run: ${e.message}`));
