// The two pages in headless Chromium, as a player uses them: what the canvas
// shows is compared with the renderer's own frame of the same program after
// the same keys (made by web_expected_frame without a browser).
//   node --experimental-websocket pages_test.mjs <kalmo|catview> <pages URL>
//        <web_expected_frame> <font> <output folder>
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launch, waitFor } from './devtools.mjs';

const [program, baseUrl, expectedFrameTool, font, outputFolder] = process.argv.slice(2);
const kFrameBytes = 736 * 416 * 4;
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
}

// The frames (one per blink phase) that `keys` leave on the screen.
function expectedFrames(keys) {
  const file = join(outputFolder, `expected-${program}-${keys.join('_') || 'start'}.rgba`);
  execFileSync(expectedFrameTool, [program, font, file, ...keys]);
  const bytes = readFileSync(file);
  return [0, 1, 2, 3].map(i => bytes.subarray(i * kFrameBytes, (i + 1) * kFrameBytes));
}

// Waits until the canvas shows what `keys` leave on the screen.
async function expectScreen(page, keys, what, shot) {
  const frames = expectedFrames(keys);
  let shown = null;
  try {
    await waitFor(async () => {
      shown = await page.canvasPixels();
      return frames.some(frame => frame.equals(shown));
    }, what, 10000);
    check(true, what);
  } catch {
    check(false, `${what} (the canvas differs from the renderer's frame)`);
  }
  await page.screenshot(join(outputFolder, `${program}-${shot}.png`));
}

// Bytes of the well (columns 31-50, rows 1-20) on the canvas.
function well(pixels) {
  const rows = [];
  for (let y = 8; y < 8 + 20 * 16; ++y) {
    const start = (y * 736 + 8 + 30 * 9) * 4;
    rows.push(pixels.subarray(start, start + 20 * 9 * 4));
  }
  return Buffer.concat(rows);
}

async function waitForWellChange(page, before, what) {
  try {
    await waitFor(async () => !well(await page.canvasPixels()).equals(before), what, 5000);
    check(true, what);
  } catch {
    check(false, what);
  }
}

async function testKalmo(browser, page) {
  await page.goto(`${baseUrl}/kalmo.html`);
  await expectScreen(page, [], 'kalmo: the title screen', 'title');
  await page.press('Space');
  await expectScreen(page, ['Space'], 'kalmo: the main menu after Space', 'menu');

  await page.press('p', '7');
  await expectScreen(page, ['Space', 'p', '7'], 'kalmo: speed 7 chosen', 'speed');
  // Time for the write-back, as a person takes before reloading.
  await new Promise(resolve => setTimeout(resolve, 1000));
  await page.reload();
  await expectScreen(page, [], 'kalmo: the title again after the reload', 'reloaded');
  await page.press('Space');
  await expectScreen(page, ['Space', 'p', '7', 'reload', 'Space'],
                     'kalmo: speed 7 still set after the reload', 'speed-kept');

  await page.press('Enter', 'Enter');
  let start = null;
  await waitFor(async () => {
    start = well(await page.canvasPixels());
    return !start.equals(well(expectedFrames(['Space'])[0]));
  }, 'the round').catch(() => {});
  await page.screenshot(join(outputFolder, 'kalmo-round.png'));
  const falling = well(await page.canvasPixels());
  await waitForWellChange(page, falling, 'kalmo: the piece falls by itself');
  const beforeLeft = well(await page.canvasPixels());
  await page.press('ArrowLeft');
  await waitForWellChange(page, beforeLeft, 'kalmo: the piece moves with Left');
  await page.screenshot(join(outputFolder, 'kalmo-moved.png'));
}

async function testCatview(browser, page) {
  const downloads = join(outputFolder, 'downloads');
  mkdirSync(downloads, {recursive: true});
  await browser.allowDownloads(downloads);
  await page.goto(`${baseUrl}/catview.html`);
  await expectScreen(page, [], 'catview: the first page', 'start');
  await page.press('ArrowDown');
  await expectScreen(page, ['ArrowDown'], 'catview: one line down', 'down');
  await page.press('PageDown');
  await expectScreen(page, ['ArrowDown', 'PageDown'], 'catview: one page down', 'page-down');
  const search = ['s', 'b', 'e', 's', 't', 'e', 'l', 'l', 'Enter'];
  await page.press(...search);
  await expectScreen(page, ['ArrowDown', 'PageDown', ...search], 'catview: a search', 'search');

  const done = browser.event('Browser.downloadProgress', params => params.state === 'completed');
  await page.press('t');
  await done.then(() => check(existsSync(join(downloads, 'PRODUKTE.TXT')),
                              'catview: T offers PRODUKTE.TXT as a download'),
                  () => check(false, 'catview: T offers PRODUKTE.TXT as a download'));

  // The beeps counted where the page makes its tone.
  await page.evaluate(`(() => {
    window.beeps = 0;
    const make = AudioContext.prototype.createOscillator;
    AudioContext.prototype.createOscillator = function() { window.beeps++; return make.call(this); };
  })()`);
  const before = await page.canvasPixels();
  for (const [key, what] of [['d', 'D (no printer on a page)'], ['m', 'M (a page starts no program)']]) {
    const beeps = await page.evaluate('window.beeps');
    await page.press(key);
    await waitFor(() => page.evaluate(`window.beeps > ${beeps}`), 'the beep')
        .then(() => check(true, `catview: ${what} beeps`), () => check(false, `catview: ${what} beeps`));
  }
  await page.screenshot(join(outputFolder, 'catview-after-d-and-m.png'));
  // Within a blink of the cursor the canvas shows what it showed before.
  await waitFor(async () => (await page.canvasPixels()).equals(before), 'the page as before', 2000)
      .then(() => check(true, 'catview: the page stays as it was after D and M'),
            () => check(false, 'catview: the page stays as it was after D and M'));
  await page.press('Escape');
  await waitFor(() => page.evaluate("document.getElementById('ended').textContent"), 'the ended line')
      .then(text => check(text === 'catview ist beendet.', `catview: the line under the canvas: "${text}"`),
            () => check(false, 'catview: the line under the canvas'));
  await page.screenshot(join(outputFolder, 'catview-ended.png'));
}

const browser = await launch();
try {
  const page = await browser.newPage();
  await (program === 'kalmo' ? testKalmo : testCatview)(browser, page);
  check(page.consoleProblems.length === 0,
        `${program}: nothing in the console (${page.consoleProblems.join('; ') || 'no errors or warnings'})`);
} finally {
  await browser.close();
}
console.log(`${failures === 0 ? 'passed' : `${failures} failed`}`);
process.exit(failures === 0 ? 0 : 1);
