// SPDX-License-Identifier: GPL-2.0-or-later
// The pages as web users expect them, in headless Chromium: what they say
// while loading and when they cannot start, the keys wherever the focus is,
// the picture in device pixels at every ratio, the question before leaving
// a round, a hidden tab's stopped clock, the end and the restart, the keys
// the program keeps from the browser, a phone's keys on screen, a gamepad,
// what screen readers get, and the files kept for offline use.
//   node --experimental-websocket page_features_test.mjs <kalmo|catview>
//        <site URL> <site folder> <web_expected_frame> <font> <output folder>
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { launch, waitFor } from './devtools.mjs';
import { pngPixels } from './png_pixels.mjs';

const [program, baseUrl, siteFolder, expectedFrameTool, font, outputFolder] = process.argv.slice(2);
const kFrame = {width: 736, height: 416};
const kFrameBytes = kFrame.width * kFrame.height * 4;
const pageUrl = `${baseUrl}/${program}.html`;
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
}

async function checkSoon(probe, what, timeoutMs = 10000) {
  const value = await waitFor(probe, what, timeoutMs).catch(() => false);
  check(Boolean(value), what);
  return value;
}

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

function expectedFrames(keys) {
  const file = join(outputFolder, `features-${program}-${keys.join('_') || 'start'}.rgba`);
  execFileSync(expectedFrameTool, [program, font, file, ...keys]);
  const bytes = readFileSync(file);
  return [0, 1, 2, 3].map(i => bytes.subarray(i * kFrameBytes, (i + 1) * kFrameBytes));
}

async function showsFrameOf(page, keys, what) {
  const frames = expectedFrames(keys);
  return checkSoon(async () => {
    const shown = await page.canvasPixels();
    return frames.some(frame => frame.equals(shown));
  }, what);
}

const text = (page, id) => page.evaluate(`document.getElementById('${id}').textContent`);

function consoleIsClean(page, what) {
  check(page.consoleProblems.length === 0,
        `${what}: nothing in the console (${page.consoleProblems.join('; ') || 'no errors or warnings'})`);
  page.consoleProblems.length = 0;
}

// --- Loading and failing -----------------------------------------------------

async function testCannotStart(browser) {
  const page = await browser.newPage();
  // The program file held back: the page says it loads; then refused.
  await page.send('Fetch.enable', {patterns: [{urlPattern: `*${program}.wasm`}]});
  const paused = browser.event('Fetch.requestPaused');
  await page.send('Page.navigate', {url: pageUrl});
  const {requestId} = await paused;
  const loading = await text(page, 'notice');
  check(/geladen|Loading/.test(loading), `${program}: while the program loads the page says "${loading}"`);
  await page.send('Fetch.failRequest', {requestId, errorReason: 'AccessDenied'});
  const refused = await checkSoon(async () => {
    const notice = await text(page, 'notice');
    return notice.includes(`${program}.wasm`) && notice;
  }, `${program}: a refused program file is said in words`);
  console.log(`   "${refused}"`);
  await page.send('Fetch.disable');

  await page.goto(`file://${siteFolder}/${program}.html`);
  const fromFile = await checkSoon(async () => /Webserver|web server/.test(await text(page, 'notice')),
                                   `${program}: opened from a file, the page says it needs a web server`);
  if (fromFile) console.log(`   "${await text(page, 'notice')}"`);

  await page.send('Emulation.setScriptExecutionDisabled', {value: true});
  await page.goto(pageUrl);
  const noScript = await page.evaluate('document.body.innerText');
  check(/JavaScript/.test(noScript), `${program}: without JavaScript the page says it needs it`);
  await page.send('Emulation.setScriptExecutionDisabled', {value: false});
  await page.send('Target.closeTarget', {targetId: page.targetId});
}

// --- The picture in device pixels --------------------------------------------

async function pictureOnScreen(page) {
  const {data} = await page.send('Page.captureScreenshot', {format: 'png'});
  const png = Buffer.from(data, 'base64');
  const shot = {...pngPixels(png), png};
  const box = await page.evaluate(`(() => {
    const r = document.getElementById('picture').getBoundingClientRect();
    return {x: r.x * devicePixelRatio, y: r.y * devicePixelRatio,
            width: r.width * devicePixelRatio, height: r.height * devicePixelRatio};
  })()`);
  return {shot, box};
}

// Device pixels of the picture that differ from the frame scaled by `scale`.
// The part ({x, y, width, height}, in device pixels from the picture's
// corner at (left, top) of the shot) of a picture of `size` that the shot
// holds; without a part, all of the picture that it holds.
function partInShot(shot, left, top, size, part) {
  const wanted = part ?? {x: 0, y: 0, ...size};
  const x = Math.max(wanted.x, -left), y = Math.max(wanted.y, -top);
  const right = Math.min(wanted.x + wanted.width, shot.width - left);
  const bottom = Math.min(wanted.y + wanted.height, shot.height - top);
  return {x, y, width: Math.max(0, right - x), height: Math.max(0, bottom - y)};
}

// Device pixels of the picture (or of its `part`) that differ from the
// frame scaled by `scale`.
function differencesAtWholeMultiple(shot, box, frame, scale, part = null) {
  let differences = 0;
  const left = Math.round(box.x), top = Math.round(box.y);
  const within = partInShot(shot, left, top, {width: kFrame.width * scale, height: kFrame.height * scale}, part);
  for (let y = within.y; y < within.y + within.height; ++y) {
    for (let x = within.x; x < within.x + within.width; ++x) {
      const at = ((top + y) * shot.width + left + x) * 4;
      const from = (Math.floor(y / scale) * kFrame.width + Math.floor(x / scale)) * 4;
      if (shot.rgba[at] !== frame[from] || shot.rgba[at + 1] !== frame[from + 1] ||
          shot.rgba[at + 2] !== frame[from + 2]) {
        differences++;
      }
    }
  }
  return differences;
}

// The frame scaled the same way: to the next whole multiple up by repeating
// pixels, then bilinearly to the picture's device pixels. Returns the share
// of the picture's pixels that differ from it by more than a rounding. The
// browser may round a half pixel of the picture's place either way.
function pictureCorner(shot, box, frame) {
  let best = {unlike: 2};
  for (const dx of [-1, 0, 1]) {
    for (const dy of [-1, 0, 1]) {
      const unlike = unlikeAt(shot, box, frame, Math.round(box.x) + dx, Math.round(box.y) + dy, 7);
      if (unlike < best.unlike) best = {unlike, left: Math.round(box.x) + dx, top: Math.round(box.y) + dy};
    }
  }
  return best;
}

// Over the device pixels `part` of the picture, or all.
function unlikeAt(shot, box, frame, left, top, everyRow, part = null) {
  const width = Math.round(box.width), height = Math.round(box.height);
  const within = partInShot(shot, left, top, {width, height}, part);
  const across = Math.ceil(width / kFrame.width), down = Math.ceil(height / kFrame.height);
  const sample = (bx, by, c) => {
    const x = Math.min(Math.max(bx, 0), kFrame.width * across - 1);
    const y = Math.min(Math.max(by, 0), kFrame.height * down - 1);
    return frame[(Math.floor(y / down) * kFrame.width + Math.floor(x / across)) * 4 + c];
  };
  let unlike = 0, all = 0;
  for (let y = within.y; y < within.y + within.height; y += everyRow) {
    const v = (y + 0.5) * kFrame.height * down / height - 0.5, y0 = Math.floor(v), fy = v - y0;
    for (let x = within.x; x < within.x + within.width; ++x) {
      all++;
      const u = (x + 0.5) * kFrame.width * across / width - 0.5, x0 = Math.floor(u), fx = u - x0;
      const at = ((top + y) * shot.width + left + x) * 4;
      for (let c = 0; c < 3; ++c) {
        const value = (sample(x0, y0, c) * (1 - fx) + sample(x0 + 1, y0, c) * fx) * (1 - fy) +
                      (sample(x0, y0 + 1, c) * (1 - fx) + sample(x0 + 1, y0 + 1, c) * fx) * fy;
        if (Math.abs(shot.rgba[at + c] - value) > 40) {
          unlike++;
          break;
        }
      }
    }
  }
  return all === 0 ? 0 : unlike / all;
}

// The frame's pixels that the cursor's two phases tell apart, or null.
function cursorArea(lit, dark) {
  let left = kFrame.width, right = -1, top = -1, bottom = -1;
  for (let at = 0; at < lit.length; at += 4) {
    if (lit.readUInt32LE(at) === dark.readUInt32LE(at)) continue;
    const x = at / 4 % kFrame.width, y = Math.floor(at / 4 / kFrame.width);
    left = Math.min(left, x);
    right = Math.max(right, x);
    if (top < 0) top = y;
    bottom = y;
  }
  return top < 0 ? null : {x: left, y: top, width: right - left + 1, height: bottom - top + 1};
}

// The device pixels of the cursor's canvas as the page shows them, as a
// shot of their own, and the picture's place in that shot; null while the
// cursor is hidden.
async function cursorOnScreen(page, pictureBox) {
  const rect = await page.evaluate(`(() => {
    const cursor = document.getElementById('cursor');
    const r = cursor.getBoundingClientRect();
    return cursor.hidden ? null : {x: r.x, y: r.y, width: r.width, height: r.height, ratio: devicePixelRatio};
  })()`);
  if (!rect) return null;
  const {ratio, ...clip} = rect;
  const {data} = await page.send('Page.captureScreenshot', {format: 'png', clip: {...clip, scale: 1}});
  return {shot: pngPixels(Buffer.from(data, 'base64')),
          box: {...pictureBox, x: pictureBox.x - clip.x * ratio, y: pictureBox.y - clip.y * ratio}};
}

// The picture in one shot, then the cursor's part of it again until that
// has shown the cursor's other phase as well (ten looks at most): the least
// that `unlike(shot, box, frames)` found against the frames of each phase
// (with either phase of the text).
async function seenInBothPhases(page, frames, unlike) {
  const phases = {lit: [frames[0], frames[2]], dark: [frames[1], frames[3]]};
  const whole = await pictureOnScreen(page);
  const least = {lit: unlike(whole.shot, whole.box, phases.lit), dark: unlike(whole.shot, whole.box, phases.dark)};
  for (let looks = 0; looks < 10 && (least.lit > 0 || least.dark > 0); ++looks) {
    const part = await cursorOnScreen(page, whole.box);
    if (!part) break;
    for (const phase of ['lit', 'dark']) least[phase] = Math.min(least[phase], unlike(part.shot, part.box, phases[phase]));
  }
  return {...least, ...whole};
}

// Device pixels unlike the frames at a whole multiple, the fewest.
const unlikeAtWholeMultiple = scale => (shot, box, frames) =>
  Math.min(...frames.map(frame => differencesAtWholeMultiple(shot, box, frame, scale)));

// In the 4:3 mode: around the cursor, the share of device pixels unlike the
// frames smoothed so.
const unlikeAroundCursor = (area, corner, box) => (shot, shotBox, frames) => {
  if (!area) return 0;
  const right = box.width / kFrame.width, below = box.height / kFrame.height;
  const part = {x: Math.floor((area.x - 2) * right), y: Math.floor((area.y - 2) * below),
                width: Math.ceil((area.width + 4) * right), height: Math.ceil((area.height + 4) * below)};
  const left = corner.left + Math.round(shotBox.x - box.x), top = corner.top + Math.round(shotBox.y - box.y);
  return Math.min(...frames.map(frame => unlikeAt(shot, shotBox, frame, left, top, 1, part)));
};

async function testDevicePixels(browser) {
  const page = await browser.newPage();
  await page.goto(pageUrl);
  await showsFrameOf(page, [], `${program}: the first screen`);
  // The screen in each of its blink phases.
  const frames = expectedFrames([]);
  const area = cursorArea(frames[0], frames[1]);
  const sizes = [[800, 600], [1280, 800], [1366, 768], [1920, 1080]];
  for (const aspect of ['square', '4:3']) {
    await page.evaluate(`localStorage.setItem('picture-aspect', '${aspect}')`);
    await page.reload();
    await showsFrameOf(page, [], `${program}: the first screen again (${aspect})`);
    for (const ratio of [1, 1.25, 1.5, 2]) {
      for (const [width, height] of sizes) {
        await page.send('Emulation.setDeviceMetricsOverride',
                        {width, height, deviceScaleFactor: ratio, mobile: false});
        // Two frames of the browser: the picture placed and drawn.
        await page.evaluate('new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))');
        await sleep(300);
        const what = `${program}: ${aspect} at ${width}x${height}, ratio ${ratio}`;
        const name = `${program}-${aspect.replace(':', 'x')}-${width}x${height}-${ratio}.png`;
        if (aspect === 'square') {
          // The largest whole multiple of the frame beside what is under it.
          const below = await page.evaluate("document.getElementById('below').offsetHeight");
          const scale = Math.floor(Math.min(width * ratio / kFrame.width,
                                            (height - below - 1) * ratio / kFrame.height));
          const {box} = await pictureOnScreen(page);
          const shownScale = Math.round(box.width) / kFrame.width;
          const exact = Number.isInteger(shownScale) && shownScale === Math.max(1, scale) &&
                        Math.round(box.height) === kFrame.height * shownScale;
          const seen = exact ? await seenInBothPhases(page, frames, unlikeAtWholeMultiple(shownScale)) : null;
          if (seen) writeFileSync(join(outputFolder, name), seen.shot.png);
          check(exact && seen.lit === 0 && seen.dark === 0,
                `${what}: ${Math.round(box.width)}x${Math.round(box.height)} device pixels, ` +
                `${shownScale} times the frame, ${seen?.lit} and ${seen?.dark} pixels differ ` +
                'with the cursor lit and dark');
        } else {
          const {shot, box} = await pictureOnScreen(page);
          const wanted = kFrame.height * 1.35 / kFrame.width;
          const shape = Math.abs(box.height / box.width - wanted) < 2 / box.width;
          const fills = box.width >= width * ratio - 2 || box.y + box.height >= height * ratio - 200 * ratio;
          const corner = pictureCorner(shot, box, frames[0]);
          const unlike = Math.min(...frames.map(frame => unlikeAt(shot, box, frame, corner.left, corner.top, 1)));
          const seen = await seenInBothPhases(page, frames, unlikeAroundCursor(area, corner, box));
          writeFileSync(join(outputFolder, name), seen.shot.png);
          check(shape && fills && unlike < 0.01 && seen.lit === 0 && seen.dark === 0,
                `${what}: ${Math.round(box.width)}x${Math.round(box.height)}, the 4:3 shape ${shape}, ` +
                `fills ${fills}, ${(unlike * 100).toFixed(2)} % of the pixels unlike the frame scaled so, ` +
                `around the cursor lit ${(seen.lit * 100).toFixed(2)} % and dark ${(seen.dark * 100).toFixed(2)} %`);
        }
      }
    }
  }
  await page.send('Emulation.clearDeviceMetricsOverride');
  await page.screenshot(join(outputFolder, `${program}-features-last-size.png`));
  consoleIsClean(page, `${program} in every size`);
  await page.send('Target.closeTarget', {targetId: page.targetId});
}

// --- The cursor -------------------------------------------------------------

// The page lays the machine's cursor over the picture and blinks it there:
// it stands where the machine has it and in its shape, follows it, is gone
// while the machine hides it, and changes its phase at the VGA's rate. At
// one to one, so that the shots compare exactly.
const kCursorSteps = {
  catview: [{keys: [], what: 'on the status line'}, {keys: ['s'], what: 'after the search prompt'},
            {keys: ['s', 'b', 'e'], what: 'two letters on'}],
  kalmo: [{keys: [], what: 'hidden on the title'}, {keys: ['Space', 'q'], what: 'back on the last screen'}],
};

// The phase the cursor's cell shows now: 'lit', 'dark' or neither (null).
async function cursorPhaseShown(page, area, lit, dark) {
  const left = await page.evaluate("document.getElementById('picture').getBoundingClientRect().x");
  const clip = {x: left + area.x, y: area.y, width: area.width, height: area.height, scale: 1};
  const {data} = await page.send('Page.captureScreenshot', {format: 'png', clip});
  const {rgba} = pngPixels(Buffer.from(data, 'base64'));
  const shows = frame => {
    for (let y = 0; y < area.height; ++y) {
      for (let x = 0; x < area.width; ++x) {
        const at = (y * area.width + x) * 4, from = ((area.y + y) * kFrame.width + area.x + x) * 4;
        if (rgba[at] !== frame[from] || rgba[at + 1] !== frame[from + 1] || rgba[at + 2] !== frame[from + 2]) {
          return false;
        }
      }
    }
    return true;
  };
  return shows(lit) ? 'lit' : shows(dark) ? 'dark' : null;
}

async function testCursor(browser) {
  const page = await browser.newPage();
  await page.send('Emulation.setDeviceMetricsOverride', {width: 1280, height: 800, deviceScaleFactor: 1, mobile: false});
  await page.goto(pageUrl);
  await page.evaluate("localStorage.setItem('picture-aspect', 'square')");
  await page.reload();
  let pressed = [];
  let shownArea = null, frames = null;
  for (const {keys, what} of kCursorSteps[program]) {
    await page.press(...keys.slice(pressed.length));
    pressed = keys;
    frames = expectedFrames(keys);
    await showsFrameOf(page, keys, `${program}: the screen with the cursor ${what}`);
    const area = cursorArea(frames[0], frames[1]);
    const seen = await seenInBothPhases(page, frames, unlikeAtWholeMultiple(1));
    check(seen.lit === 0 && seen.dark === 0,
          `${program}: the cursor ${what} (${area ? `${area.width}x${area.height} at ${area.x},${area.y}` : 'none'}): ` +
          `${seen.lit} and ${seen.dark} pixels unlike the frame with it lit and dark`);
    if (area) shownArea = area;
  }
  writeFileSync(join(outputFolder, `${program}-cursor.png`), (await pictureOnScreen(page)).shot.png);
  // Its phases over two seconds: 70/16 Hz is 17.5 changes. Shots that come
  // late miss some; none may show more, or anything but its two phases.
  const changes = [];
  let last = null, strange = 0;
  for (const until = Date.now() + 2000; Date.now() < until;) {
    const phase = await cursorPhaseShown(page, shownArea, frames[0], frames[1]);
    if (phase === null) strange++;
    else if (last !== null && phase !== last) changes.push(phase);
    last = phase ?? last;
  }
  check(strange === 0 && changes.length >= 6 && changes.length <= 19,
        `${program}: the cursor blinks: ${changes.length} changes of its phase in 2 s, ${strange} shots in neither`);
  await page.evaluate("localStorage.removeItem('picture-aspect')");
  await page.send('Emulation.clearDeviceMetricsOverride');
  consoleIsClean(page, `${program} with its cursor`);
  await page.send('Target.closeTarget', {targetId: page.targetId});
}

// --- kalmo ------------------------------------------------------------------

function well(pixels) {
  const rows = [];
  for (let y = 8; y < 8 + 20 * 16; ++y) {
    const start = (y * 736 + 8 + 30 * 9) * 4;
    rows.push(pixels.subarray(start, start + 20 * 9 * 4));
  }
  return Buffer.concat(rows);
}

async function wellChanges(page, withinMs) {
  const before = well(await page.canvasPixels());
  return waitFor(async () => !well(await page.canvasPixels()).equals(before), 'the well', withinMs)
      .then(() => true, () => false);
}

async function setHidden(page, hidden) {
  await page.evaluate(`(() => {
    Object.defineProperty(document, 'hidden', {value: ${hidden}, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: '${hidden ? 'hidden' : 'visible'}', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
}

async function testKalmo(browser) {
  const page = await browser.newPage();
  await page.goto(pageUrl);
  await showsFrameOf(page, [], 'kalmo: the title screen');
  // A click beside the picture leaves the keys with the program.
  for (const type of ['mousePressed', 'mouseReleased']) {
    await page.send('Input.dispatchMouseEvent', {type, x: 3, y: 590, button: 'left', clickCount: 1});
  }
  await page.press('Space');
  await showsFrameOf(page, ['Space'], 'kalmo: after a click beside the picture, Space still opens the menu');
  await page.evaluate("window.dispatchEvent(new Event('blur'))");
  const away = await text(page, 'notice');
  check(/keyboard/.test(away), `kalmo: without the keyboard the page says "${away}"`);
  await page.evaluate("window.dispatchEvent(new Event('focus'))");
  check(await text(page, 'notice') === '', 'kalmo: with the keyboard back, the line is gone');
  check(await page.evaluate("document.getElementById('picture').getAttribute('aria-label')") ===
            'The screen of kalmo', 'kalmo: the picture has a name');

  // No question in the menu; one in a round.
  let asked = null;
  const dialogs = data => {
    if (data.method === 'Page.javascriptDialogOpening') asked = data.params.type;
  };
  browser.listeners.push(dialogs);
  await page.reload();
  check(asked === null, 'kalmo: leaving the menu asks nothing');
  await showsFrameOf(page, [], 'kalmo: the title after the reload');
  await page.press('Space');
  await showsFrameOf(page, ['Space'], 'kalmo: the menu after the reload');
  await page.press('Enter', 'Enter');
  check(await wellChanges(page, 8000), 'kalmo: a round runs');
  page.send('Page.navigate', {url: 'about:blank'}).catch(() => {});
  await checkSoon(() => asked === 'beforeunload', 'kalmo: leaving a round asks first', 5000);
  await page.send('Page.handleJavaScriptDialog', {accept: false}).catch(() => {});
  browser.listeners.splice(browser.listeners.indexOf(dialogs), 1);
  check(await page.evaluate('location.pathname') === '/kalmo.html', 'kalmo: the round stays when one stays');

  // Hidden, the round stands still; shown again, it goes on.
  check(await wellChanges(page, 8000), 'kalmo: the piece falls while the page is seen');
  await setHidden(page, true);
  await sleep(300);
  check(!(await wellChanges(page, 3000)), 'kalmo: nothing moves for 3 s while the tab is hidden');
  await setHidden(page, false);
  check(await wellChanges(page, 8000), 'kalmo: the round goes on when the tab is seen again');
  await page.screenshot(join(outputFolder, 'kalmo-features-round.png'));

  // The end, and a start again; leaving the round is agreed to.
  const agree = data => {
    if (data.method === 'Page.javascriptDialogOpening') page.send('Page.handleJavaScriptDialog', {accept: true});
  };
  browser.listeners.push(agree);
  await page.reload();
  browser.listeners.splice(browser.listeners.indexOf(agree), 1);
  await showsFrameOf(page, [], 'kalmo: the title once more');
  await page.press('Space', 'q');
  const ended = await checkSoon(async () => await text(page, 'ended'), 'kalmo: the end line');
  check(ended === 'kalmo has ended.', `kalmo: the end line says "${ended}"`);
  check(await page.evaluate("!document.getElementById('restart').hidden && " +
                            "document.activeElement.id === 'restart'"),
        'kalmo: a button to start again, with the focus');
  await page.screenshot(join(outputFolder, 'kalmo-features-ended.png'));
  consoleIsClean(page, 'kalmo after its end');
  const loaded = browser.event('Page.loadEventFired');
  await page.press('Enter');
  await loaded;
  await showsFrameOf(page, [], 'kalmo: the button starts it again');
  consoleIsClean(page, 'kalmo');

  // Offline: the kept files start the page without the network.
  await page.send('Network.enable');
  await page.send('Network.emulateNetworkConditions',
                  {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  await page.reload();
  await showsFrameOf(page, [], 'kalmo: offline, the page starts from its kept files');
  await page.send('Network.emulateNetworkConditions',
                  {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  page.consoleProblems.length = 0;  // the refused network is the browser's to report
  await page.send('Target.closeTarget', {targetId: page.targetId});
}

// --- catview ------------------------------------------------------------------

const lineOf = async page => Number(/Zle:(\d{4})/.exec(await text(page, 'screen-text'))?.[1]);

async function installPad(page) {
  await page.evaluate(`(() => {
    window.pad = {index: 0, connected: true, axes: [0, 0, 0, 0],
                  buttons: Array.from({length: 17}, () => ({pressed: false, value: 0}))};
    window.padLooks = 0;
    navigator.getGamepads = () => { window.padLooks++; return window.pad.connected ? [window.pad] : []; };
    window.dispatchEvent(new Event('gamepadconnected'));
  })()`);
}

// Listening for a pad makes the browser look for pads all the time: the
// page listens while someone has just used it, not while it waits alone.
async function testPadWatch(browser) {
  const page = await browser.newPage(await browser.newContext());
  await page.send('Page.addScriptToEvaluateOnNewDocument', {source: `
    const listeners = new Set();
    const {addEventListener: add, removeEventListener: remove} = EventTarget.prototype;
    EventTarget.prototype.addEventListener = function (type, listener, ...rest) {
      if (this === window && type === 'gamepadconnected') listeners.add(listener);
      return add.call(this, type, listener, ...rest);
    };
    EventTarget.prototype.removeEventListener = function (type, listener, ...rest) {
      if (this === window && type === 'gamepadconnected') listeners.delete(listener);
      return remove.call(this, type, listener, ...rest);
    };
    window.listensForPads = () => listeners.size > 0;`});
  await page.goto(pageUrl);
  await showsFrameOf(page, [], `${program}: the first screen, for the watch for pads`);
  check(await page.evaluate('listensForPads()'), `${program}: listens for a pad once opened`);
  await sleep(await page.evaluate('kPadWatchMs') + 1000);
  check(!(await page.evaluate('listensForPads()')), `${program}: left alone, no longer listens for a pad`);
  await page.press('ArrowDown');
  check(await page.evaluate('listensForPads()'), `${program}: a key, and it listens for a pad again`);
  consoleIsClean(page, `${program} watching for pads`);
  await page.send('Target.closeTarget', {targetId: page.targetId});
}

async function testCatview(browser) {
  const page = await browser.newPage();
  await page.goto(pageUrl);
  await showsFrameOf(page, [], 'catview: the first page');
  check(await page.evaluate('document.documentElement.lang') === 'de', 'catview: the page is German');
  const mirrored = await text(page, 'screen-text');
  check(mirrored.includes('Produktinformationen') && mirrored.includes('Zle:0001'),
        'catview: the page\'s text is there for screen readers');
  check(await page.evaluate("document.getElementById('ended').getAttribute('aria-live')") === 'polite',
        'catview: the end line is announced');
  // The program's letters with Ctrl stay the program's; Ctrl+R the browser's.
  const kept = code => page.evaluate(`!document.dispatchEvent(new KeyboardEvent('keydown',
      {code: '${code}', key: '${code.slice(3).toLowerCase()}', ctrlKey: true, bubbles: true, cancelable: true}))`);
  check(await kept('KeyI') && await kept('KeyM'), 'catview: Ctrl+I and Ctrl+M are kept from the browser');
  check(!(await kept('KeyR')), 'catview: Ctrl+R stays the browser\'s');
  await page.press('Escape');  // the contents list, if Ctrl+I opened one
  await page.goto(pageUrl);
  await showsFrameOf(page, [], 'catview: the first page again');

  // A gamepad scrolls; the page stops looking once it is gone.
  await installPad(page);
  const press = async (button, ms) => {
    await page.evaluate(`window.pad.buttons[${button}].pressed = true`);
    await sleep(ms);
    await page.evaluate(`window.pad.buttons[${button}].pressed = false`);
    await sleep(200);
  };
  await press(13, 100);
  await checkSoon(async () => await lineOf(page) === 2, 'catview: the pad\'s down moves one line');
  await press(13, 1300);
  const held = await lineOf(page);
  check(held >= 6, `catview: the pad's down held repeats (line ${held})`);
  await press(5, 100);
  await checkSoon(async () => await lineOf(page) > held + 10, 'catview: the right shoulder pages down');
  await page.evaluate('window.pad.connected = false');
  await sleep(300);
  const looks = await page.evaluate('window.padLooks');
  await sleep(500);
  check(await page.evaluate('window.padLooks') === looks, 'catview: no pad, no polling');

  // The end in catview's own words.
  await page.press('Escape');
  const ended = await checkSoon(async () => await text(page, 'ended'), 'catview: the end line');
  check(ended === 'catview ist beendet.', `catview: the end line says "${ended}"`);
  consoleIsClean(page, 'catview');
  await page.send('Target.closeTarget', {targetId: page.targetId});
}

// A phone: the picture fits its width, and its keys are on screen.
async function testPhone(browser) {
  const page = await browser.newPage();
  await page.send('Emulation.setDeviceMetricsOverride', {width: 390, height: 844, deviceScaleFactor: 3, mobile: true});
  await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  await page.goto(pageUrl);
  await showsFrameOf(page, [], `${program} on a phone: the first screen`);
  const width = await page.evaluate("document.getElementById('picture').getBoundingClientRect().width");
  check(Math.abs(width - 390) < 1, `${program} on a phone: the picture is the phone's width (${width})`);
  const keys = await page.evaluate(`[...document.querySelectorAll('#touch-keys button')].map(b => {
    const r = b.getBoundingClientRect();
    return {code: b.dataset.code, x: r.x + r.width / 2, y: r.y + r.height / 2, w: r.width, h: r.height};
  })`);
  check(keys.length > 0 && keys.every(k => k.w >= 44 && k.h >= 44),
        `${program} on a phone: ${keys.map(k => k.code).join(' ')} on screen, each at least 44 px`);
  await page.screenshot(join(outputFolder, `${program}-phone.png`));
  const tap = async (code, ms = 50) => {
    const {x, y} = keys.find(k => k.code === code);
    await page.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
    await sleep(ms);
    await page.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await sleep(150);
  };
  if (program === 'catview') {
    await tap('ArrowDown');
    await checkSoon(async () => await lineOf(page) === 2, 'catview on a phone: a tap on ↓ moves one line');
    await tap('ArrowDown', 1300);
    const held = await lineOf(page);
    check(held >= 6, `catview on a phone: ↓ held repeats (line ${held})`);
    await page.reload();
    await showsFrameOf(page, [], 'catview on a phone: the first page again');
    await tap('KeyS');
    await page.evaluate("document.getElementById('typing').focus()");
    await page.send('Input.insertText', {text: 'bestell'});
    await page.press('Enter');
    await showsFrameOf(page, ['s', 'b', 'e', 's', 't', 'e', 'l', 'l', 'Enter'],
                       'catview on a phone: S and a search typed into the field');
  } else {
    await tap('Space');
    await showsFrameOf(page, ['Space'], 'kalmo on a phone: a tap on Space opens the menu');
    await tap('ArrowDown');
    await tap('ArrowUp');
    await showsFrameOf(page, ['Space'], 'kalmo on a phone: ↓ and ↑ move through the menu and back');
    await page.evaluate("document.getElementById('typing').focus()");
    await page.send('Input.insertText', {text: 'p'});
    await page.send('Input.insertText', {text: '7'});
    await showsFrameOf(page, ['Space', 'p', '7'], 'kalmo on a phone: letters typed into the field reach the menu');
  }
  await page.screenshot(join(outputFolder, `${program}-phone-after.png`));
  consoleIsClean(page, `${program} on a phone`);
  await page.send('Target.closeTarget', {targetId: page.targetId});
}

const browser = await launch();
try {
  await testCannotStart(browser);
  await (program === 'kalmo' ? testKalmo : testCatview)(browser);
  if (program === 'catview') await testPadWatch(browser);
  await testPhone(browser);
  await testDevicePixels(browser);
  await testCursor(browser);
} finally {
  await browser.close();
}
console.log(`${failures === 0 ? 'passed' : `${failures} failed`}`);
process.exit(failures === 0 ? 0 : 1);
