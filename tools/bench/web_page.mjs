// SPDX-License-Identifier: GPL-2.0-or-later
// The pages in headless Chromium: time from opening a page to its first
// screen drawn (the canvas showing the renderer's own frame of it), and the
// CPU that all of Chromium's processes use over some seconds while a page
// waits, beside the same for an empty page.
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

async function idleCpuPercent(browser, page, url, prepare) {
  await page.goto(url);
  await prepare();
  // Past the page's start: compiling the program's code goes on for a while.
  await new Promise(resolve => setTimeout(resolve, 3000));
  const before = cpuTicks(browser.child.pid);
  await new Promise(resolve => setTimeout(resolve, seconds * 1000));
  const used = cpuTicks(browser.child.pid) - before;
  return (100 * used) / kClockTicks / seconds;
}

const figures = {};
const browser = await launch();
try {
  const page = await browser.newPage();
  for (const program of ['kalmo', 'catview']) {
    const frames = firstFrame(program);
    const start = Date.now();
    await page.send('Page.navigate', {url: `${baseUrl}/${program}.html`});
    await waitFor(async () => {
      const shown = await page.canvasPixels().catch(() => null);
      return shown && frames.some(frame => frame.equals(shown));
    }, `the first screen of ${program}`);
    figures[`${program}_first_screen_ms`] = Date.now() - start;
  }
  figures.empty_page_cpu_percent = await idleCpuPercent(browser, page, 'about:blank', async () => {});
  figures.kalmo_title_cpu_percent = await idleCpuPercent(browser, page, `${baseUrl}/kalmo.html`, async () => {});
  figures.kalmo_menu_cpu_percent = await idleCpuPercent(browser, page, `${baseUrl}/kalmo.html`, async () => {
    await new Promise(resolve => setTimeout(resolve, 500));
    await page.press('Space');
  });
  figures.catview_cpu_percent = await idleCpuPercent(browser, page, `${baseUrl}/catview.html`, async () => {});
} finally {
  await browser.close();
}
console.log(JSON.stringify(figures));
