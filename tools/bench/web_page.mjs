// SPDX-License-Identifier: GPL-2.0-or-later
// The pages in headless Chromium: time from the navigation's start to the
// first complete screen drawn (the page's own time of the drawing that left
// the renderer's first frame on the canvas), and the CPU that all of
// Chromium's processes use over some seconds while a page waits, beside the
// same for an empty page.
//   node --experimental-websocket web_page.mjs <pages URL> <web_expected_frame> <font> <seconds> <scratch>
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launch, waitFor } from '../../tests/e2e/web/devtools.mjs';

const [baseUrl, expectedFrameTool, font, seconds, scratch] = process.argv.slice(2);
const kClockTicks = 100;  // USER_HZ, the unit of /proc/PID/stat's times

function firstFrame(program) {
  const file = join(scratch, `${program}.rgba`);
  execFileSync(expectedFrameTool, [program, font, file]);
  const bytes = readFileSync(file);
  const size = bytes.length / 4;
  return [0, 1, 2, 3].map(i => bytes.subarray(i * size, (i + 1) * size));
}

// User and system time of `pid` and everything it started, in clock ticks.
function cpuTicks(pid) {
  const children = new Map();
  let total = 0;
  for (const name of readdirSync('/proc').filter(entry => /^\d+$/.test(entry))) {
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push({pid: Number(name), ticks: Number(fields[11]) + Number(fields[12])});
    } catch {}  // ended meanwhile
  }
  const visit = id => {
    for (const child of children.get(id) || []) {
      total += child.ticks;
      visit(child.pid);
    }
  };
  visit(pid);
  const own = readFileSync(`/proc/${pid}/stat`, 'utf8');
  const fields = own.slice(own.lastIndexOf(')') + 2).split(' ');
  return total + Number(fields[11]) + Number(fields[12]);
}

// The browser's own work after its start (once, about half a minute in)
// is past when a figure's window begins, in a browser of its own for each
// figure, so that every window sees the same of it.
const kBrowserSettledMs = 32000;
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// A page left alone: past its start and past its watch for a gamepad's
// first button after the last key.
async function idleCpuPercent(url, prepare = async () => {}) {
  const browser = await launch();
  const launched = Date.now();
  try {
    const page = await browser.newPage();
    await page.goto(url);
    await prepare(page);
    const padWatchMs = await page.evaluate("typeof kPadWatchMs === 'number' ? kPadWatchMs : 0");
    const quietUntil = Math.max(launched + kBrowserSettledMs, Date.now() + padWatchMs + 2000);
    await sleep(quietUntil - Date.now());
    const before = cpuTicks(browser.child.pid);
    await sleep(seconds * 1000);
    const used = cpuTicks(browser.child.pid) - before;
    return (100 * used) / kClockTicks / seconds;
  } finally {
    await browser.close();
  }
}

// Looks at the canvas whenever the page has drawn again, until it shows one
// of `frames`: the time of the drawing that left it there.
async function firstScreenMs(page, frames, what) {
  let looked = null;
  return waitFor(async () => {
    const latest = await page.latestDrawing().catch(() => null);
    if (latest === null || latest === looked) return null;
    const {pixels, drawnAt} = await page.drawnCanvas().catch(() => ({}));
    looked = drawnAt;
    return pixels && frames.some(frame => frame.equals(pixels)) ? drawnAt : null;
  }, what);
}

const figures = {};
const browser = await launch();
try {
  const page = await browser.newPage();
  for (const program of ['kalmo', 'catview']) {
    const frames = firstFrame(program);
    await page.send('Page.navigate', {url: `${baseUrl}/${program}.html`});
    figures[`${program}_first_screen_ms`] = await firstScreenMs(page, frames, `the first screen of ${program}`);
  }
} finally {
  await browser.close();
}
figures.empty_page_cpu_percent = await idleCpuPercent('about:blank');
figures.kalmo_title_cpu_percent = await idleCpuPercent(`${baseUrl}/kalmo.html`);
figures.kalmo_menu_cpu_percent = await idleCpuPercent(`${baseUrl}/kalmo.html`, async page => {
  await sleep(500);
  await page.press('Space');
});
figures.catview_cpu_percent = await idleCpuPercent(`${baseUrl}/catview.html`);
// What a blinking cursor costs this browser at the least: a page that only
// lights and darkens one cell's last scan lines on a desynchronized canvas
// at the cursor's rate.
figures.blink_page_cpu_percent = await idleCpuPercent('data:text/html,' + encodeURIComponent(`
  <canvas width="9" height="16"></canvas><script>
    const cell = document.querySelector('canvas').getContext('2d', {desynchronized: true, alpha: false});
    let lit = false;
    (function blink() {
      lit = !lit;
      cell.fillStyle = lit ? '#aaa' : '#000';
      cell.fillRect(0, 14, 9, 2);
      setTimeout(blink, 8000 / 70);
    })();
  </script>`));
console.log(JSON.stringify(figures));
