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
