// SPDX-License-Identifier: GPL-2.0-or-later
// A headless Chromium driven over the DevTools protocol, with no library
// between: start it, open a page, send keys, read the canvas, take a
// screenshot, catch downloads.
import { spawn } from 'node:child_process';
import { accessSync, constants, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';

export function findChromium() {
  const wanted = process.env.CHROMIUM || 'chromium';
  const candidates = wanted.includes('/') ? [wanted]
      : (process.env.PATH || '').split(delimiter).map(dir => join(dir, wanted));
  for (const path of candidates) {
    try {
      accessSync(path, constants.X_OK);
      return path;
    } catch {}
  }
  return null;
}

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'kalmo-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                `--user-data-dir=${profile}`, '--remote-debugging-port=0', 'about:blank'];
  // Chromium refuses to start as root with its sandbox; users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const child = spawn(findChromium(), args, {stdio: ['ignore', 'ignore', 'pipe']});
  const url = await new Promise((resolve, reject) => {
    let text = '';
    child.stderr.on('data', chunk => {
      text += chunk;
      const found = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (found) resolve(found[1]);
    });
    child.on('exit', code => reject(new Error(`chromium ended (${code}): ${text}`)));
  });
  const browser = new Browser(new WebSocket(url), child, profile);
  await new Promise(resolve => browser.socket.addEventListener('open', resolve));
  return browser;
}

class Browser {
  constructor(socket, child, profile) {
    Object.assign(this, {socket, child, profile, nextId: 1, waiting: new Map(), listeners: []});
    socket.addEventListener('message', message => {
      const data = JSON.parse(message.data);
      if (data.id && this.waiting.has(data.id)) {
        const {resolve, reject} = this.waiting.get(data.id);
        this.waiting.delete(data.id);
        if (data.error) reject(new Error(JSON.stringify(data.error)));
        else resolve(data.result);
      } else {
        for (const listener of this.listeners) listener(data);
      }
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({id, method, params, sessionId}));
    return new Promise((resolve, reject) => this.waiting.set(id, {resolve, reject}));
  }

  // Resolves with the first event `method` whose parameters pass `test`.
  event(method, test = () => true, timeoutMs = 20000) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no ${method} in ${timeoutMs} ms`)), timeoutMs);
      const listener = data => {
        if (data.method !== method || !test(data.params)) return;
        clearTimeout(timer);
        this.listeners.splice(this.listeners.indexOf(listener), 1);
        resolve(data.params);
      };
      this.listeners.push(listener);
    });
  }

  // A context of its own, as another browser profile: its storage starts empty.
  async newContext() {
    const {browserContextId} = await this.send('Target.createBrowserContext');
    return browserContextId;
  }

  async newPage(browserContextId = undefined) {
    const {targetId} = await this.send('Target.createTarget', {url: 'about:blank', browserContextId});
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(this, sessionId, targetId);
    this.listeners.push(data => {
      if (data.sessionId === sessionId) page.noteConsole(data);
    });
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Log.enable');
    // Headless windows have no focus of their own; the canvas needs it.
    await page.send('Emulation.setFocusEmulationEnabled', {enabled: true});
    return page;
  }

  // Downloads land in `folder`; resolves with the name once one is complete.
  async allowDownloads(folder) {
    await this.send('Browser.setDownloadBehavior',
                    {behavior: 'allow', downloadPath: folder, eventsEnabled: true});
  }

  async close() {
    // Closed by the protocol, Chromium ends its helpers before itself.
    const ended = new Promise(resolve => this.child.once('exit', resolve));
    const killer = setTimeout(() => this.child.kill('SIGKILL'), 5000);
    await this.send('Browser.close').catch(() => {});
    await ended;
    clearTimeout(killer);
    rmSync(this.profile, {recursive: true, force: true, maxRetries: 20, retryDelay: 100});
  }
}

// Key events as a keyboard sends them: code, key, the text a key types.
const kKeys = {
  Space: {code: 'Space', key: ' ', text: ' ', keyCode: 32},
  Enter: {code: 'Enter', key: 'Enter', text: '\r', keyCode: 13},
  Escape: {code: 'Escape', key: 'Escape', keyCode: 27},
  ArrowUp: {code: 'ArrowUp', key: 'ArrowUp', keyCode: 38},
  ArrowDown: {code: 'ArrowDown', key: 'ArrowDown', keyCode: 40},
  ArrowLeft: {code: 'ArrowLeft', key: 'ArrowLeft', keyCode: 37},
  ArrowRight: {code: 'ArrowRight', key: 'ArrowRight', keyCode: 39},
  PageDown: {code: 'PageDown', key: 'PageDown', keyCode: 34},
  F3: {code: 'F3', key: 'F3', keyCode: 114},
};

function keyOf(name) {
  if (kKeys[name]) return kKeys[name];
  if (/^[a-z]$/.test(name)) {
    return {code: 'Key' + name.toUpperCase(), key: name, text: name, keyCode: name.toUpperCase().charCodeAt(0)};
  }
  if (/^[0-9]$/.test(name)) return {code: 'Digit' + name, key: name, text: name, keyCode: name.charCodeAt(0)};
  throw new Error(`no key ${name}`);
}

const kLatestDrawing = "performance.getEntriesByName('picture drawn', 'mark').pop()?.startTime ?? null";

class Page {
  constructor(browser, sessionId, targetId) {
    Object.assign(this, {browser, sessionId, targetId, consoleProblems: []});
  }

  // Every error and warning of the page's console: its own messages, its
  // uncaught exceptions and rejections, the browser's (a file not found).
  noteConsole({method, params}) {
    if (method === 'Runtime.consoleAPICalled' && ['error', 'warning', 'assert'].includes(params.type)) {
      this.consoleProblems.push(`${params.type}: ${params.args.map(a => a.value ?? a.description).join(' ')}`);
    } else if (method === 'Runtime.exceptionThrown') {
      const {text, exception} = params.exceptionDetails;
      this.consoleProblems.push(`${text} ${exception?.description ?? ''}`);
    } else if (method === 'Log.entryAdded' && ['error', 'warning'].includes(params.entry.level)) {
      this.consoleProblems.push(`${params.entry.level}: ${params.entry.text} ${params.entry.url ?? ''}`);
    }
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  async goto(url) {
    const loaded = this.browser.event('Page.loadEventFired');
    await this.send('Page.navigate', {url});
    await loaded;
  }

  async reload() {
    const loaded = this.browser.event('Page.loadEventFired');
    await this.send('Page.reload');
    await loaded;
  }

  async evaluate(expression) {
    const {result, exceptionDetails} = await this.send(
        'Runtime.evaluate', {expression, awaitPromise: true, returnByValue: true});
    if (exceptionDetails) throw new Error(JSON.stringify(exceptionDetails));
    return result.value;
  }

  async press(...names) {
    for (const name of names) {
      const {code, key, text, keyCode} = keyOf(name);
      const common = {code, key, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode};
      await this.send('Input.dispatchKeyEvent', {type: text ? 'keyDown' : 'rawKeyDown', text, ...common});
      await this.send('Input.dispatchKeyEvent', {type: 'keyUp', ...common});
    }
  }

  // The canvas's pixels, RGBA, as a Buffer.
  async canvasPixels() {
    return (await this.drawnCanvas()).pixels;
  }

  // The canvas's pixels and, read in the same moment, the page's time of
  // the drawing that left them (its latest "picture drawn" mark, in ms from
  // the navigation's start; null before any).
  async drawnCanvas() {
    const {base64, drawnAt} = await this.evaluate(`(() => {
      // Read through a copy, so that the page's own canvas stays as it uses it.
      const canvas = document.getElementById('canvas');
      const copy = document.createElement('canvas');
      Object.assign(copy, {width: canvas.width, height: canvas.height});
      const context = copy.getContext('2d', {willReadFrequently: true});
      context.drawImage(canvas, 0, 0);
      const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
      let text = '';
      for (let i = 0; i < data.length; i += 8192)
        text += String.fromCharCode.apply(null, data.subarray(i, i + 8192));
      return {base64: btoa(text), drawnAt: ${kLatestDrawing}};
    })()`);
    return {pixels: Buffer.from(base64, 'base64'), drawnAt};
  }

  // The page's time of its latest drawing, as drawnCanvas gives it.
  latestDrawing() {
    return this.evaluate(kLatestDrawing);
  }

  async screenshot(path) {
    const {data} = await this.send('Page.captureScreenshot', {format: 'png'});
    writeFileSync(path, Buffer.from(data, 'base64'));
  }
}

// Polls `probe` until it returns something truthy.
export async function waitFor(probe, what, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    const value = await probe();
    if (value) return value;
    await new Promise(resolve => setTimeout(resolve, 50));
  }
  throw new Error(`timed out waiting for ${what}`);
}
