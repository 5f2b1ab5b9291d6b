// SPDX-License-Identifier: GPL-2.0-or-later
// The two pages in headless Chromium, as a player uses them: what the canvas
// shows is compared with the renderer's own frame of the same program after
// the same keys (made by web_expected_frame without a browser), or read back
// as text where a round makes it unpredictable. For kalmo also a browser that
// refuses to keep the files, and two tabs that save at the same time.
//   node --experimental-websocket pages_test.mjs <kalmo|catview> <pages URL>
//        <web_expected_frame> <font> <output folder>
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { screenText, loadGlyphs } from './canvas_text.mjs';
import { launch, waitFor } from './devtools.mjs';

const [program, baseUrl, expectedFrameTool, font, outputFolder] = process.argv.slice(2);
const kFrameBytes = 736 * 416 * 4;
const glyphs = loadGlyphs(font);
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

// Bytes of `rows` rows of the well (columns 31-50) from row `first` on the canvas.
function wellRows(pixels, first, rows) {
  const lines = [];
  for (let y = 8 + (first - 1) * 16; y < 8 + (first - 1 + rows) * 16; ++y) {
    const start = (y * 736 + 8 + 30 * 9) * 4;
    lines.push(pixels.subarray(start, start + 20 * 9 * 4));
  }
  return Buffer.concat(lines);
}
const well = pixels => wellRows(pixels, 1, 20);
// Where the game's menus stand over the well: rows 11 to 13.
const menuBox = pixels => wellRows(pixels, 11, 3);

// Waits until the menu box shows what `keys` leave in it.
async function waitForMenu(page, keys, what) {
  const boxes = expectedFrames(keys).map(menuBox);
  return waitFor(async () => {
    const shown = menuBox(await page.canvasPixels());
    return boxes.some(box => box.equals(shown));
  }, what, 5000).then(() => true, () => false);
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

  // "r" 100 and 300 ms after the abort key, both in the wait after play: the
  // flush after it drops them, and the round-end menu stays.
  const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
  const toPause = ['Space', 'Enter', 'Enter', 'later', 'Escape', 'later'];
  const toRoundEnd = [...toPause, 'a', 'later'];
  await page.press('Escape');
  check(await waitForMenu(page, toPause, 'the pause menu'), 'kalmo: Escape pauses the round');
  await page.press('a');
  await sleep(100);
  await page.press('r');
  await sleep(200);
  await page.press('r');
  await sleep(1000);
  check(await waitForMenu(page, toRoundEnd, 'the round-end menu'),
        'kalmo: r typed into the wait after play keeps the round-end menu');
  await page.screenshot(join(outputFolder, 'kalmo-round-end.png'));
  await page.press('n');
  const roundEnd = menuBox(expectedFrames(toRoundEnd)[0]);
  await waitFor(async () => !menuBox(await page.canvasPixels()).equals(roundEnd), 'the next round')
      .catch(() => check(false, 'kalmo: n starts the next round'));

  const falling = well(await page.canvasPixels());
  await waitForWellChange(page, falling, 'kalmo: the piece falls by itself');
  const beforeLeft = well(await page.canvasPixels());
  await page.press('ArrowLeft');
  await waitForWellChange(page, beforeLeft, 'kalmo: the piece moves with Left');
  await page.screenshot(join(outputFolder, 'kalmo-moved.png'));
}

// --- The files kept in the browser -------------------------------------

const kStorageNotice = 'Settings and highscores cannot be kept in this browser.';
const kRecordBytes = 68, kTableRecords = 50;

async function screenHas(page, text) {
  return screenText(await page.canvasPixels(), glyphs).some(row => row.includes(text));
}

async function waitForText(page, text, what, timeoutMs = 20000) {
  return waitFor(() => screenHas(page, text), what, timeoutMs).then(() => true, () => false);
}

// From the main menu: speed and garbage 14, so that a round ends in seconds.
async function chooseFastRounds(page) {
  for (const setting of ['p', 'g']) await page.press(setting, ...Array(14).fill('ArrowUp'), 'Enter');
}

// Whether the page shows the machine's cursor over the picture.
const cursorShown = page => page.evaluate("!document.getElementById('cursor').hidden");

// From the main menu: a round of `players` (1, or 2 in one well) played to
// its end, `name` typed for each player; true when the round-end menu came.
// The cursor stands in the name field while one is typed, and is gone after.
async function playToHighscore(page, players, name) {
  await page.press('s', String(players), ...(players > 1 ? ['c'] : []));
  if (!await waitForText(page, 'new highscore', 'the highscore prompt', 60000)) return false;
  check(await waitFor(() => cursorShown(page), 'the cursor', 5000).catch(() => false),
        'kalmo: the cursor is shown in the name field');
  for (let player = 0; player < players; ++player) await page.press(...name, 'Enter');
  const ended = await waitForText(page, 'return to main menu', 'the round-end menu');
  check(!(await cursorShown(page)), 'kalmo: the cursor is hidden again after the names');
  return ended;
}

// What the page's storage holds, read in a page of the same context and
// origin that nothing was done to and that runs no program (the server's
// listing): the names in each score table and the settings file.
async function storedFiles(browser, context = undefined) {
  const reader = await browser.newPage(context);
  await reader.goto(`${baseUrl}/`);
  const files = await reader.evaluate(`new Promise(resolve => {
    const request = indexedDB.open('/kalmo');
    request.onerror = () => resolve({});
    request.onsuccess = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve({});
      const files = db.transaction('FILE_DATA').objectStore('FILE_DATA');
      const found = {};
      for (const name of ['KALMO.DAT', 'KALMO.SCR']) {
        files.get('/kalmo/' + name).onsuccess = event => {
          const record = event.target.result;
          if (record) found[name] = btoa(String.fromCharCode(...record.contents));
        };
      }
      files.transaction.oncomplete = () => resolve(found);
    };
  })`);
  await browser.send('Target.closeTarget', {targetId: reader.targetId});
  const settings = files['KALMO.DAT'] ? Buffer.from(files['KALMO.DAT'], 'base64') : null;
  const scores = files['KALMO.SCR'] ? Buffer.from(files['KALMO.SCR'], 'base64') : Buffer.alloc(0);
  const tables = [1, 2, 3, 4].map(table => {
    const names = [];
    for (let r = 0; r < kTableRecords; ++r) {
      const at = ((table - 1) * kTableRecords + r) * kRecordBytes;
      if (at + kRecordBytes > scores.length || scores.readInt32LE(at) <= 0) continue;
      names.push(scores.subarray(at + 8, at + 60).toString('latin1').trim());
    }
    return names;
  });
  return {settings, tables};
}

// A browser that refuses to keep the files, each way we know of, each in a
// browser of its own: the program plays on through a round to its
// highscore, and the line under the canvas says so exactly when something
// could not be kept. A quota of 52000 bytes once let the start be kept and
// hung the highscore's save; how far it reaches now is the browser's affair.
const kRefusals = [
  {what: 'a quota of 4000 bytes', quota: 4000, refuses: true},
  {what: 'a quota of 52000 bytes', quota: 52000},
  {what: 'indexedDB.open throwing', script:
     "IDBFactory.prototype.open = function() { throw new DOMException('refused', 'SecurityError'); };",
   refuses: true},
  {what: 'no indexedDB', script:
     "Object.defineProperty(window, 'indexedDB', {value: undefined, configurable: true});",
   refuses: true},
];

async function testRefusedStorage() {
  const origin = new URL(baseUrl).origin;
  for (const refusal of kRefusals) {
    const browser = await launch();
    try {
      const page = await browser.newPage();
      if (refusal.quota) await page.send('Storage.overrideQuotaForOrigin', {origin, quotaSize: refusal.quota});
      if (refusal.script) await page.send('Page.addScriptToEvaluateOnNewDocument', {source: refusal.script});
      await page.goto(`${baseUrl}/kalmo.html`);
      await expectScreen(page, [], `kalmo, ${refusal.what}: the title screen`, 'refused-title');
      await page.press('Space');
      await chooseFastRounds(page);
      check(await playToHighscore(page, 1, ['a', 'n', 'n']),
            `kalmo, ${refusal.what}: the round-end menu after a highscore name`);
      const notice = await page.evaluate("document.getElementById('storage')?.textContent ?? ''");
      const kept = (await storedFiles(browser)).tables[0].includes('ann');
      check(notice === (kept ? '' : kStorageNotice) && (refusal.refuses === undefined || kept !== refusal.refuses),
            `kalmo, ${refusal.what}: ${kept ? 'the highscore kept' : 'nothing kept'}, notice "${notice}"`);
      // Kept or not, the viewer shows the entry once.
      await page.press('r', 'v');
      await waitForText(page, 'ann', 'the entry in the viewer', 5000);
      const shown = screenText(await page.canvasPixels(), glyphs).filter(row => row.includes('ann')).length;
      check(shown === 1, `kalmo, ${refusal.what}: the viewer shows the entry once (${shown} times)`);
    } finally {
      await browser.close();
    }
  }
}

// Two tabs of the page, both open before either saves; the first saves,
// then the second, whose memory knows nothing of the first's save.
const kTwoTabs = [
  {what: 'settings / score',
   first: page => page.press('u'), second: page => playToHighscore(page, 1, ['b', 'o', 'b']),
   stored: ({settings, tables}) => settings?.[34] === 1 && settings?.[32] === 14 && tables[0].includes('bob')},
  {what: 'table 1 / table 2',
   first: page => playToHighscore(page, 1, ['a', 'n', 'n']),
   second: page => playToHighscore(page, 2, ['b', 'o', 'b']),
   stored: ({tables}) => tables[0].includes('ann') && tables[1].some(name => name.includes('bob'))},
  {what: 'table 1 / table 1',
   first: page => playToHighscore(page, 1, ['a', 'n', 'n']),
   second: page => playToHighscore(page, 1, ['b', 'o', 'b']),
   stored: ({tables}) => tables[0].includes('ann') && tables[0].includes('bob'),
   // The first tab's viewer shows what the second saved, as a shared disk would.
   firstSees: 'bob'},
];

async function testTwoTabs(browser) {
  for (const row of kTwoTabs) {
    const context = await browser.newContext();
    const setUp = await browser.newPage(context);
    await setUp.goto(`${baseUrl}/kalmo.html`);
    await expectScreen(setUp, [], 'kalmo: the title screen before two tabs', 'tabs-title');
    await setUp.press('Space');
    await chooseFastRounds(setUp);
    const tabs = [await browser.newPage(context), await browser.newPage(context)];
    for (const tab of tabs) {
      await tab.goto(`${baseUrl}/kalmo.html`);
      await expectScreen(tab, [], 'kalmo: the title screen in a tab', 'tabs-title');
      await tab.press('Space');
    }
    await row.first(tabs[0]);
    // The first tab's save is complete once it is stored.
    await new Promise(resolve => setTimeout(resolve, 500));
    await row.second(tabs[1]);
    await new Promise(resolve => setTimeout(resolve, 500));
    const stored = await storedFiles(browser, context);
    check(row.stored(stored), `kalmo, two tabs, ${row.what}: both saves stored ` +
          `(settings ${stored.settings?.subarray(32).join(',')}; tables ${JSON.stringify(stored.tables)})`);
    if (row.firstSees) {
      await tabs[0].press('r', 'v');
      check(await waitForText(tabs[0], row.firstSees, 'the other tab\'s entry', 5000),
            `kalmo, two tabs, ${row.what}: the first tab's viewer shows ${row.firstSees}`);
    }
    await browser.send('Target.disposeBrowserContext', {browserContextId: context});
  }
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
  if (program === 'kalmo') {
    await testRefusedStorage();
    await testTwoTabs(browser);
  }
} finally {
  await browser.close();
}
console.log(`${failures === 0 ? 'passed' : `${failures} failed`}`);
process.exit(failures === 0 ? 0 : 1);
