// What the browser tests share: Chromium and playwright-core (skipping when
// Chromium is missing) and a server process that speaks JSON lines.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import { createInterface } from 'node:readline';

export const TIMEOUT = 10000;
const SKIP = 77;

export const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
if (!existsSync(chromiumPath)) {
  console.log(`SKIP: no Chromium at ${chromiumPath}`);
  process.exit(SKIP);
}
export const webRoot = process.env.SPLITSLOPE_WEB_ROOT;
const modules = process.env.SPLITSLOPE_NODE_MODULES;
if (!webRoot || !modules) throw new Error('run through ctest (SPLITSLOPE_WEB_ROOT, SPLITSLOPE_NODE_MODULES)');
export const { chromium } = createRequire(`${modules}/`)('playwright-core');

// A game process: its event lines, and commands to it.
export class GameProcess {
  constructor(path, args) {
    this.events = [];
    this.waiters = [];
    this.process = spawn(path, args, { stdio: ['pipe', 'pipe', 'inherit'] });
    createInterface({ input: this.process.stdout }).on('line', (line) => {
      this.events.push(JSON.parse(line));
      for (const waiter of [...this.waiters]) waiter();
    });
  }
  // Resolves with the first event (from index `from` on) that matches.
  waitFor(match, from = 0) {
    return new Promise((resolve, reject) => {
      const check = () => {
        const found = this.events.slice(from).find(match);
        if (!found) return false;
        this.waiters = this.waiters.filter((w) => w !== check);
        clearTimeout(timer);
        resolve(found);
        return true;
      };
      const timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== check);
        reject(new Error('no such event; heard: ' + JSON.stringify(this.events.slice(from))));
      }, TIMEOUT);
      if (!check()) this.waiters.push(check);
    });
  }
  send(command) {
    this.process.stdin.write(JSON.stringify(command) + '\n');
  }
  view(device, view) {
    this.send({ cmd: 'view', device, view });
  }
  stop() {
    this.process.stdin.end();
    return new Promise((resolve) => this.process.on('exit', resolve));
  }
}

// The game executable itself: its log lines (stderr), read as they come.
export class LoggedGame {
  constructor(path, args) {
    this.lines = [];
    this.waiters = [];
    this.process = spawn(path, args, { stdio: ['ignore', 'ignore', 'pipe'] });
    this.exited = new Promise((resolve) => this.process.on('exit', (code, signal) => resolve({ code, signal })));
    createInterface({ input: this.process.stderr }).on('line', (line) => {
      this.lines.push(line);
      for (const waiter of [...this.waiters]) waiter();
    });
  }
  // Resolves with the match of the first log line that matches `pattern`.
  waitForLine(pattern, timeout = TIMEOUT) {
    return new Promise((resolve, reject) => {
      const check = () => {
        for (const line of this.lines) {
          const found = line.match(pattern);
          if (found) {
            this.waiters = this.waiters.filter((w) => w !== check);
            clearTimeout(timer);
            resolve(found);
            return true;
          }
        }
        return false;
      };
      const timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== check);
        reject(new Error(`no log line ${pattern}; heard:\n${this.lines.join('\n')}`));
      }, timeout);
      if (!check()) this.waiters.push(check);
    });
  }
  // Ends the run the way Ctrl+C does; the game still writes its report.
  async stop() {
    if (this.process.exitCode === null && this.process.signalCode === null) this.process.kill('SIGINT');
    return this.exited;
  }
}

// A phone page's view, whether it is shown, and a control on it.
export const view = (page, id) => page.locator(`[data-view="${id}"]`);
export const shows = (page, id, timeout = TIMEOUT) => view(page, id).waitFor({ state: 'visible', timeout });
export const control = (page, id, name) => view(page, id).locator(`[data-control="${name}"]`);

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A finger on `button` (a locator of a shown control): down for `ms`, then up.
export async function holdControl(button, ms, finger = 1) {
  const box = await button.boundingBox();
  if (!box) return;
  const point = { pointerId: finger, pointerType: 'touch', isPrimary: finger === 1, bubbles: true,
    clientX: box.x + box.width / 2, clientY: box.y + box.height / 2 };
  await button.dispatchEvent('pointerdown', point);
  await sleep(ms);
  await button.dispatchEvent('pointerup', point);
}

// A phone: a touch-screen, landscape browser context with its own storage.
export async function openPhoneAt(browser, url, pageErrors, locale = 'en-US') {
  const context = await browser.newContext({
    viewport: { width: 844, height: 390 },
    hasTouch: true,
    isMobile: true,
    locale,
  });
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
  // A refused resource or a policy violation shows up here; a WebSocket that
  // fails while the game restarts is expected, and so is the game's 503 when
  // the page asks why a full game refused it (the browser logs every 503).
  const expected = (text) => text.includes('WebSocket') || text.includes('status of 503 (Service Unavailable)');
  page.on('console', (message) => {
    if (message.type() === 'error' && !expected(message.text())) pageErrors.push(message.text());
  });
  await page.goto(url);
  return { context, page };
}

// Types the name on the first visit's form; resolves with the game's connect event.
export async function joinGame(game, page, typed, nickname = typed.trim()) {
  const from = game.events.length;
  await page.locator('input[name="nickname"]').fill(typed);
  await page.locator('[data-control="join"]').tap();
  return game.waitFor((e) => e.event === 'connect' && e.nickname === nickname, from);
}
